/*
 * Pins down how CSV text becomes rows of string fields, from one line up to whole files. Single
 * lines cover quoting and empty fields, whole texts cover line breaks, and file tests add the
 * delimiter estimated from the extension. The synchronous and asynchronous loaders must return
 * equal rows.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>

#include "foundation/data/CSVParser.h"
#include "foundation/runtime/Errors.h"

using namespace Korvi;
using Fields = std::vector<std::string>;

TEST(CSVParser, ParseLineQuotesAndEmptyFields) {
  struct Case {
    const char* line;
    Fields fields;
  };
  // A comma closes the field before it, and nothing is added for an empty end of line: "a,b,"
  // gives two fields and "," gives one empty field.
  const Case cases[] = {
      {R"(a,"b,c",,"d""e")", {"a", "b,c", "", "d\"e"}},
      {"a,b,", {"a", "b"}},
      {R"("")", {"\""}},
      {"", {}},
      {",", {""}},
      {" a , b", {" a ", " b"}},
      {R"("x"y,z)", {"x", "y", "z"}},  // text right after a closing quote starts a new field
      {R"(a""b)", {"a\"b"}},
  };
  for (const auto& c : cases) EXPECT_EQ(CSVParser::ParseLine(c.line), c.fields) << c.line;
}

TEST(CSVParser, ParseMakesEveryLineBreakCrLf) {
  // The final carriage return also becomes a full line break, so an empty third row follows it.
  const auto rows = CSVParser::Parse("a,b\nc\r", Delimiter::Comma);
  ASSERT_EQ(rows.size(), 3u);
  EXPECT_EQ(rows[0], (Fields{"a", "b"}));
  EXPECT_EQ(rows[1], (Fields{"c"}));
  EXPECT_TRUE(rows[2].empty());
  EXPECT_EQ(CSVParser::ConvertToCrlf("a\rb\nc\r\nd"), "a\r\nb\r\nc\r\nd");
  EXPECT_EQ(CSVParser::Parse("a\tb", Delimiter::Tab)[0], (Fields{"a\tb"}));  // fields split at commas only
  EXPECT_THROW(CSVParser::LoadFromString("a", Delimiter::Auto), GeneralError);
}

TEST(CSVParser, DelimiterByExtension) {
  EXPECT_EQ(CSVParser::EstimateDelimiter("data.TSV"), Delimiter::Tab);
  EXPECT_EQ(CSVParser::EstimateDelimiter("dir/data.csv"), Delimiter::Comma);
  try {
    CSVParser::EstimateDelimiter("data.txt");
    ADD_FAILURE();
  } catch (const GeneralError& e) {
    EXPECT_STREQ(e.what(), "Delimiter estimation failed. Unknown Extension: .txt");
  }
  EXPECT_EQ(DelimiterExtensions::ToChar(Delimiter::Tab), '\t');
  EXPECT_THROW(DelimiterExtensions::ToChar(Delimiter::Auto), GeneralError);
  // A value outside the enum raises a different error from Auto, which is a known member without a
  // character.
  EXPECT_THROW(DelimiterExtensions::ToChar(static_cast<Delimiter>(7)), ArgumentOutOfRangeError);
}

TEST(CSVParser, LoadsFilesSynchronouslyAndAsynchronously) {
  // The process id keeps test runs going on at the same time out of each other's directory.
  const auto dir = std::filesystem::temp_directory_path() / ("csvparser_" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  const auto file = dir / "t.csv";
  // The temporary stream is destroyed at the end of this statement, which flushes and closes the
  // file before it is read.
  std::ofstream(file) << "id,name\n1,\"a,b\"\n";
  const auto rows = CSVParser::LoadFromFile(file);
  ASSERT_EQ(rows.size(), 3u);
  EXPECT_EQ(rows[1], (Fields{"1", "a,b"}));
  EXPECT_EQ(CSVParser::LoadFromFileAsync(file).get(), rows);
  auto missing = CSVParser::LoadFromFileAsync(dir / "missing.csv");
  // The asynchronous load reports a missing file through the future, so the error appears at
  // get().
  EXPECT_THROW(missing.get(), GeneralError);
  EXPECT_THROW(CSVParser::LoadFromFile(dir / "t.txt"), GeneralError);
  std::filesystem::remove_all(dir);
}
