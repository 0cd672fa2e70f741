/*
 * Checks how table rows are turned into typed records by matching headers to the properties a
 * record type lists. The fixture installs a loader that splits text held in a map, so a test
 * writes its table under a path and then loads that path. It also collects error log entries,
 * which separates problems that are only logged from those that throw. The loader and the log
 * listener are global state, set before each fixture test and removed after it.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "foundation/data/CSVUtil.h"
#include "foundation/runtime/Errors.h"
#include "foundation/text/Culture.h"
#include "platform/engine/Log.h"

namespace {

struct Cat {
  int id = 0;
  std::string name;
  float speed = 0;
  bool rare = false;
  double weight = -1;  // a property type the reader does not support
  // Binds header names to members. The table is a function-local static, built on first use and
  // shared by later calls.
  static const Korvi::FieldTable<Cat>& Fields() {
    static const Korvi::FieldTable<Cat> t{Korvi::Property("id", &Cat::id), Korvi::Property("name", &Cat::name),
                                          Korvi::Property("speed", &Cat::speed), Korvi::Property("rare", &Cat::rare),
                                          Korvi::Property("weight", &Cat::weight)};
    return t;
  }
};

// Splits text the way the table loader does: line feeds become carriage
// returns, carriage returns are trimmed from both ends, rows split at every
// carriage return and fields at every comma.
CSVTable Split(std::string text) {
  for (auto& ch : text)
    if (ch == '\n') ch = '\r';
  while (!text.empty() && text.front() == '\r') text.erase(0, 1);
  while (!text.empty() && text.back() == '\r') text.pop_back();
  auto split = [](const std::string& s, char sep) {
    // Starting with one empty field means n separators give n + 1 fields, and empty text still
    // gives one. That is why lines[0] below exists even for an empty file.
    std::vector<std::string> out(1);
    for (char ch : s) {
      if (ch == sep)
        out.emplace_back();
      else
        out.back() += ch;
    }
    return out;
  };
  const auto lines = split(text, '\r');
  CSVTable t;
  t.m_headers = split(lines[0], ',');
  for (std::size_t i = 1; i < lines.size(); ++i) {
    const auto fields = split(lines[i], ',');
    CSVRecord r;
    // A row shorter than the header throws from at(), while fields beyond the last header are
    // ignored.
    for (std::size_t h = 0; h < t.m_headers.size(); ++h) r.SetField(t.m_headers[h], fields.at(h));
    t.m_records.push_back(std::move(r));
  }
  return t;
}

class CSVUtilLoad : public ::testing::Test {
 protected:
  void SetUp() override {
    // The loader looks the path up at each call, so a test can change the text between loads. A
    // path that was never filled in throws from at().
    CSVUtil::SetTableLoader([this](const std::string& path) { return Split(files.at(path)); });
    listener = engine::Log::AddListener([this](const engine::LogEntry& e) {
      if (e.type == engine::LogType::Error) errors.push_back(e.message);
    });
  }
  void TearDown() override {
    // Both callbacks capture this, so they must be gone before the fixture object is destroyed.
    engine::Log::RemoveListener(listener);
    CSVUtil::SetTableLoader(nullptr);
  }
  std::map<std::string, std::string> files;
  std::vector<std::string> errors;
  int listener = 0;
};

TEST_F(CSVUtilLoad, FillsMatchingPropertiesAndIgnoresUnknownHeadersSilently) {
  files["Table/Cats"] = "id,name,speed,color\n1,Nabi,1.5,red\n2,,-0.25,blue\n";
  const auto cats = CSVUtil::Load<Cat>("Table/Cats");
  ASSERT_EQ(cats.size(), 2u);
  EXPECT_EQ(cats[0].id, 1);
  EXPECT_EQ(cats[0].name, "Nabi");
  EXPECT_FLOAT_EQ(cats[0].speed, 1.5f);
  EXPECT_EQ(cats[1].name, "");  // the empty text stays empty
  EXPECT_FLOAT_EQ(cats[1].speed, -0.25f);
  // The color column matches no property and must leave no error behind.
  EXPECT_TRUE(errors.empty());
}

TEST_F(CSVUtilLoad, UnsupportedPropertyTypeIsLoggedAndTheOtherColumnsStillSet) {
  files["t"] = "weight,id\n2.5,7";
  const auto cats = CSVUtil::Load<Cat>("t");
  ASSERT_EQ(cats.size(), 1u);
  // The column is skipped, so the member keeps its initial -1 and does not become 2.5.
  EXPECT_EQ(cats[0].weight, -1);
  EXPECT_EQ(cats[0].id, 7);
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_EQ(errors[0], "Invalid type - System.Double");
}

TEST_F(CSVUtilLoad, BooleanColumnsAcceptTrueAndFalseInAnyCase) {
  files["t"] = "rare\ntrue\nFALSE\nTrue\n";
  const auto cats = CSVUtil::Load<Cat>("t");
  ASSERT_EQ(cats.size(), 3u);
  EXPECT_TRUE(cats[0].rare);
  EXPECT_FALSE(cats[1].rare);
  EXPECT_TRUE(cats[2].rare);
  files["bad"] = "rare\nyes";
  // A word other than true or false throws and does not read as false.
  EXPECT_THROW(CSVUtil::Load<Cat>("bad"), Korvi::FormatError);
}

TEST_F(CSVUtilLoad, ARepeatedHeaderTakesTheFirstColumn) {
  files["t"] = "name,name\nfirst,second";
  EXPECT_EQ(CSVUtil::Load<Cat>("t").at(0).name, "first");
}

TEST_F(CSVUtilLoad, BadFieldsAbortTheWholeLoad) {
  struct Case {
    const char* text;
    Korvi::ErrorKind kind;
  };
  // In the first case row 1 is valid, yet the bad row 2 still makes the whole call throw. The
  // value 3000000000 is well formed but above the int limit of 2147483647, so its kind is Overflow
  // and not Format.
  for (const auto& c :
       {Case{"id\n1\nx", Korvi::ErrorKind::Format}, Case{"id\n1.5", Korvi::ErrorKind::Format},
        Case{"id\n3000000000", Korvi::ErrorKind::Overflow}, Case{"speed\nfast", Korvi::ErrorKind::Format}}) {
    files["t"] = c.text;
    try {
      CSVUtil::Load<Cat>("t");
      ADD_FAILURE() << c.text;
    } catch (const std::exception& e) {
      // KindOf maps the caught exception to its kind, so one handler can check every case.
      EXPECT_EQ(Korvi::KindOf(e), c.kind) << c.text;
    }
  }
}

TEST_F(CSVUtilLoad, FloatsParseTheSameUnderADecimalCommaLocale) {
  files["t"] = "speed\n2.5";
  Korvi::ScopedCulture german("de-DE");
  EXPECT_FLOAT_EQ(CSVUtil::Load<Cat>("t").at(0).speed, 2.5f);
}

// This test does not use the fixture, because its SetUp would install a loader.
TEST(CSVUtilNoLoader, LoadWithoutAnInstalledLoaderReadsAnEmptyTable) {
  CSVUtil::SetTableLoader(nullptr);
  EXPECT_TRUE(CSVUtil::Load<Cat>("x").empty());
}

}  // namespace
