// An atlas whose image was prefetched (decoded on a thread of its own) loads as
// the same atlas, with the same pixels, as one read in the Load itself, and an
// image the prefetch cannot decode is reported as that Load reports it, from
// the main thread.

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/engine/Log.h"
#include "platform/render/SpriteAtlas.h"
#include "platform/render/Texture2D.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

class AtlasPrefetchTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const char* was = std::getenv("CUSHION_ASSETS_DIR");
    assets_ = was ? was : "";
    root_ = fs::temp_directory_path() / ("cushion-prefetch-" + std::to_string(::getpid()));
    fs::create_directories(root_ / "Resources/Atlas");
    setenv("CUSHION_ASSETS_DIR", root_.c_str(), 1);
    SpriteAtlas::ClearCache();

    // 3 x 2, every pixel its own colour; the sprite is the top row.
    Texture2D image(3, 2);
    for (int y = 0; y < 2; ++y)
      for (int x = 0; x < 3; ++x) image.SetPixel32(x, y, Color32(static_cast<std::uint8_t>(40 * x), 90, static_cast<std::uint8_t>(200 * y), 255));
    const std::vector<std::uint8_t> png = image.EncodeToPNG();
    const std::string index = R"({"name": "%", "sprites": [{"name": "top", "x": 0, "y": 0, "w": 3, "h": 1}]})";
    for (const char* name : {"Whole", "Cut", "NoImage"}) {
      std::string json = index;
      json.replace(json.find('%'), 1, name);
      std::ofstream(root_ / "Resources/Atlas" / (std::string(name) + ".json")) << json;
    }
    std::ofstream(root_ / "Resources/Atlas/Whole.png", std::ios::binary)
        .write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
    std::ofstream(root_ / "Resources/Atlas/Cut.png", std::ios::binary)
        .write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size() / 2));
    listener_ = Log::AddListener([this](const LogEntry& e) { lines.push_back(e.message); });
  }
  void TearDown() override {
    Log::RemoveListener(listener_);
    SpriteAtlas::ClearCache();
    if (assets_.empty())
      unsetenv("CUSHION_ASSETS_DIR");
    else
      setenv("CUSHION_ASSETS_DIR", assets_.c_str(), 1);
    std::error_code ec;
    fs::remove_all(root_, ec);
  }

  std::vector<std::string> lines;

 private:
  fs::path root_;
  std::string assets_;
  int listener_ = 0;
};

TEST_F(AtlasPrefetchTest, APrefetchedAtlasLoadsAndReportsAsOneReadInItsLoad) {
  struct Case {
    const char* atlas;
    bool loads;
  } const cases[] = {{"Atlas/Whole", true}, {"Atlas/Cut", false}, {"Atlas/NoImage", false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.atlas);
    lines.clear();
    const std::shared_ptr<SpriteAtlas> read = SpriteAtlas::Load(c.atlas);
    const std::vector<std::string> readReport = lines;
    SpriteAtlas::ClearCache();

    lines.clear();
    SpriteAtlas::Prefetch(c.atlas);
    SpriteAtlas::Prefetch(c.atlas);  // a second prefetch of the same atlas adds nothing
    const std::shared_ptr<SpriteAtlas> prefetched = SpriteAtlas::Load(c.atlas);
    EXPECT_EQ(lines, readReport) << "the same lines, written by the Load";
    ASSERT_EQ(prefetched != nullptr, c.loads);
    ASSERT_EQ(read != nullptr, c.loads);
    if (c.loads) {
      EXPECT_EQ(prefetched->name, read->name);
      EXPECT_EQ(prefetched->texture->GetPixels32(), read->texture->GetPixels32());
      ASSERT_NE(prefetched->GetSprite("top"), nullptr);
      EXPECT_EQ(prefetched->GetSprite("top")->rect, read->GetSprite("top")->rect);
      EXPECT_EQ(prefetched->GetSprite("top")->texture, prefetched->texture);
      EXPECT_EQ(SpriteAtlas::Load(c.atlas), prefetched) << "later loads share it";
    } else {
      EXPECT_FALSE(readReport.empty()) << "a broken atlas is reported";
    }
    SpriteAtlas::ClearCache();
  }
}

TEST_F(AtlasPrefetchTest, AClearedCacheDropsThePrefetchAndTheNextLoadReadsTheFilesAgain) {
  SpriteAtlas::Prefetch("Atlas/Whole");
  SpriteAtlas::ClearCache();  // waits for the decode, then forgets it
  fs::remove(fs::path(std::getenv("CUSHION_ASSETS_DIR")) / "Resources/Atlas/Whole.png");
  EXPECT_EQ(SpriteAtlas::Load("Atlas/Whole"), nullptr) << "read from the files as they are now";
  SpriteAtlas::Prefetch("../Atlas/Whole");  // outside the resources: nothing starts
  EXPECT_EQ(SpriteAtlas::Load("../Atlas/Whole"), nullptr);
}

}  // namespace
}  // namespace engine
