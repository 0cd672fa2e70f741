/*
 * Checks the rank lookup and both searches against one fixed layer order. Include tests write
 * small source trees into a temporary folder and scan them, while the link test feeds its lines
 * through a string stream. Findings are compared as described text, so the wording, the file or
 * target and both layers are tested together. Allowed cases are mixed in with an empty
 * expectation, so a false report makes the comparison fail as well.
 */
#include "tests/layering/LayerCheck.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

namespace fs = std::filesystem;
using layering::LayerOrder;

namespace {

// Ranks run from platform at 0 through online at 3 and game at 4 to tools and testing at 5, app at
// 6, and tests and bench at 7.
const LayerOrder kOrder =
    LayerOrder::Parse({"platform", "foundation", "shell", "online", "game", "tools+testing", "app", "tests+bench"});

// A fresh source tree in a temporary folder, one file per call of Write.
class SourceTree : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (fs::temp_directory_path() / "cushion-layers-XXXXXX").string();
    // mkdtemp creates the folder and writes its final name over the X's in the buffer, so root may
    // be taken from pattern only afterwards.
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    root = pattern;
  }
  void TearDown() override { fs::remove_all(root); }
  void Write(const std::string& path, const std::string& text) {
    // An ofstream does not create missing folders, so the parents are made first.
    fs::create_directories((root / path).parent_path());
    // The temporary stream closes at the end of the statement, so the text is on disk before a
    // scan reads it.
    std::ofstream(root / path) << text;
  }
  std::vector<std::string> Found() {
    std::vector<std::string> lines;
    for (const auto& f : layering::FindUpwardIncludes(root, kOrder).found) lines.push_back(layering::Describe(f));
    return lines;
  }
  fs::path root;
};

TEST(LayerOrderTest, RanksFoldersBottomFirstWithSharedRanks) {
  EXPECT_EQ(kOrder.RankOf("platform"), 0);
  EXPECT_EQ(kOrder.RankOf("online"), 3);
  EXPECT_EQ(kOrder.RankOf("tools"), kOrder.RankOf("testing"));
  EXPECT_LT(kOrder.RankOf("testing"), kOrder.RankOf("app"));
  // A folder in no rank gives -1, which is what lets includes of outside libraries through.
  EXPECT_EQ(kOrder.RankOf("nlohmann"), -1);
}

TEST_F(SourceTree, EachWayOfReachingUpIsNamedWithFileLineAndBothLayers) {
  struct Case {
    const char* file;
    const char* text;
    const char* expected;  // "" when the include is allowed
  } cases[] = {
      {"shell/a/ByFolder.cpp", "#include \"online/sync/Sync.h\"\n",
       "shell/a/ByFolder.cpp:1: shell includes online (online/sync/Sync.h), a layer above it"},
      {"platform/b/Angled.h", "#pragma once\n\n  #  include <foundation/text/T.h>\n",
       "platform/b/Angled.h:3: platform includes foundation (foundation/text/T.h), a layer above it"},
      {"shell/c/Relative.cpp", "#include \"../../online/sync/Sync.h\"\n",
       "shell/c/Relative.cpp:1: shell includes online (../../online/sync/Sync.h), a layer above it"},
      {"testing/d/Program.cpp", "#include \"app/Main.h\"\n",
       "testing/d/Program.cpp:1: testing includes app (app/Main.h), a layer above it"},
      {"foundation/e/Test.cpp", "#include \"tests/support/EngineFixture.h\"\n",
       "foundation/e/Test.cpp:1: foundation includes tests (tests/support/EngineFixture.h), a layer above it"},
      // Allowed: own and lower layers, equal ranks, the top folders, outside libraries, comments.
      {"online/f/Down.cpp", "#include \"online/f/Down.h\"\n#include \"shell/g/X.h\"\n#include <platform/h.h>\n", ""},
      {"tools/g/Tool.cpp", "#include \"testing/backend/Server.h\"\n#include \"game/x.h\"\n", ""},
      {"tests/h/AnyTest.cpp", "#include \"app/Main.h\"\n#include \"game/x.h\"\n", ""},
      {"shell/i/Libraries.cpp", "#include <nlohmann/json.hpp>\n#include \"Beside.h\"\n#include <vector>\n", ""},
      {"shell/j/Comment.cpp", "// #include \"online/sync/Sync.h\"\n/* #include \"game/x.h\" */\n", ""},
      {"build/k/Generated.cpp", "#include \"game/x.h\"\n", ""},  // not a layer: not scanned
  };
  // The relative case needs this file to exist: only then is "../../online/sync/Sync.h" resolved
  // from shell/c to online. Otherwise its first folder would be ".." and nothing would be
  // reported.
  Write("online/sync/Sync.h", "#pragma once\n");
  for (const auto& c : cases) Write(c.file, c.text);

  std::vector<std::string> expected;
  for (const auto& c : cases)
    if (*c.expected) expected.push_back(c.expected);
  std::vector<std::string> found = Found();
  // The scan goes layer by layer from the bottom, so platform's finding comes before shell's,
  // unlike in the cases. Sorting both sides takes the order out of the comparison.
  std::sort(expected.begin(), expected.end());
  std::sort(found.begin(), found.end());
  EXPECT_EQ(found, expected);
}

TEST_F(SourceTree, ARelativeIncludeIsJudgedByWhereItLeads) {
  // "online/x.h" beside the includer is its own layer's file, not the online layer's.
  Write("shell/a/online/Local.h", "#pragma once\n");
  // Local.h lies in shell/a/online, so the include resolves to shell, its own layer. Were it
  // missing, the first folder would read as online, rank 3 above shell's 2, and be reported.
  Write("shell/a/User.cpp", "#include \"online/Local.h\"\n");
  // A path that climbs out of the tree leads to no layer.
  Write("shell/b/Outside.cpp", "#include \"../../../elsewhere/X.h\"\n");
  EXPECT_TRUE(Found().empty());
  // The header and the two .cpp files all count, which shows that the empty result came from files
  // that were scanned.
  EXPECT_EQ(layering::FindUpwardIncludes(root, kOrder).filesChecked, 3);
}

TEST(LinkCheckTest, UpwardLinksAndSdlAbovePlatformAreNamedWithTheTargetAndBothSides) {
  struct Case {
    const char* line;      // as the build writes it: folder, target, linked, kind, where
    const char* expected;  // "" when the link is allowed
  } cases[] = {
      {"shell/core\tshell\tonline\ttarget\tonline", "shell (shell) links online (online), a layer above it"},
      {"testing/backend\tcushion_backend\tcushion_app\ttarget\tapp",
       "testing (cushion_backend) links app (cushion_app), a layer above it"},
      {"foundation\tfoundation_core\tPkgConfig::FRAMEWORK_SDL2\texternal\t",
       "foundation (foundation_core) links SDL (PkgConfig::FRAMEWORK_SDL2), outside platform"},
      // An imported target is judged by what it links too, whatever its name.
      {"app\tcushion_app\tPkgConfig::WINDOW\texternal\t/usr/lib/libSDL2.so",
       "app (cushion_app) links SDL (PkgConfig::WINDOW), outside platform"},
      // Allowed: lower and equal layers, SDL inside platform, other libraries, the top folders, no layer.
      {"game\tgame\tui\ttarget\tui", ""},
      {"tools/atlas\tatlas_baker\tcushion_backend\ttarget\ttesting/backend", ""},
      {"platform/render\tplatform_render\tPkgConfig::SDL2\texternal\t/usr/lib/libSDL2.so", ""},
      {"shell\tshell\tBoost::boost\texternal\t", ""},
      {"tests/app\ttest_app\tcushion_app\ttarget\tapp", ""},
      {"\tsomething\tgame\ttarget\tgame", ""},
      {"a line without fields", ""},
  };
  // All lines go through one stream and are reported in the order read, so the expected texts need
  // no sorting here.
  std::stringstream links;
  std::vector<std::string> expected;
  for (const auto& c : cases) {
    links << c.line << "\n";
    if (*c.expected) expected.push_back(c.expected);
  }
  const auto report = layering::FindUpwardLinks(links, kOrder, "platform");
  std::vector<std::string> found;
  for (const auto& f : report.found) found.push_back(layering::Describe(f, "platform"));
  EXPECT_EQ(found, expected);
  // Of the eleven lines two are not counted: the one whose folder is empty, which has no rank, and
  // the one without tabs, which has a single field.
  EXPECT_EQ(report.linksChecked, 9);
}

}  // namespace
