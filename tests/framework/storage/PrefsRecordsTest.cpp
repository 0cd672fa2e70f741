/*
 * Fixes the byte layouts of the compound records that the preference store keeps as base64 text,
 * and how it reads records that do not fit them. A record starts with a type byte; numeric arrays
 * follow it with fixed-width data, flags with a count and packed bits, and text lists with one
 * length per item, the joined items standing after a bar. Tests write through Prefs and inspect
 * the raw text through PrefsHost, or store broken text through Prefs so that its tag is valid and
 * the decoder itself is reached. Failed reads must log one error line and return an empty or
 * default result without throwing.
 */
#include <gtest/gtest.h>

#include <functional>

#include "tests/support/EngineFixture.h"

#include "foundation/runtime/Errors.h"
#include "framework/storage/EncryptedPlayerPrefs.h"
#include "framework/storage/PrefsHost.h"
#include "platform/crypto/Base64.h"
#include "platform/engine/Log.h"

namespace Korvi {
namespace {

using Prefs = EncryptedPlayerPrefs;
using Bytes = std::vector<std::uint8_t>;

// Collects error lines for the duration of a test.
class ErrorLines {
 public:
  ErrorLines() {
    // The listener captures this, so the object must stay where it was built until the destructor
    // removes the listener.
    id_ = engine::Log::AddListener([this](const engine::LogEntry& e) {
      if (e.type == engine::LogType::Error) lines.push_back(e.message);
    });
  }
  ~ErrorLines() { engine::Log::RemoveListener(id_); }
  std::vector<std::string> lines;

 private:
  int id_;
};

class PrefsRecordsTest : public EngineTest {
 protected:
  // Decodes the whole stored text, so it suits only records without a bar part; the text lists
  // have to be cut at the bar first.
  static Bytes RecordBytes(const char* key) { return engine::Base64::Decode(PrefsHost::GetString(key)); }
};

TEST_F(PrefsRecordsTest, StringListLayouts) {
  Prefs::SetStringList("empty", {});
  // Type byte 3 with no lengths, and a bar with nothing behind it: an empty list is still a stored
  // record, unlike a missing key.
  EXPECT_EQ(PrefsHost::GetString("empty"), engine::Base64::Encode(Bytes{3}) + "|");
  EXPECT_TRUE(Prefs::GetStringList("empty").empty());

  Prefs::SetStringList("ids", {"ab", "", "c|d|e"});
  const std::string stored = PrefsHost::GetString("ids");
  // The lengths 2, 0 and 5 cut the joined text "abc|d|e" back into its items. Only the first bar
  // is a separator, because base64 has none, so items may hold bars or be empty.
  EXPECT_EQ(stored, engine::Base64::Encode(Bytes{3, 2, 0, 5}) + "|abc|d|e");
  EXPECT_EQ(Prefs::GetStringList("ids"), (std::vector<std::string>{"ab", "", "c|d|e"}));
}

TEST_F(PrefsRecordsTest, StringListCountsLengthsInUtf16Units) {
  // "é" is one unit, the emoji two.
  Prefs::SetStringList("u", {"\xc3\xa9", "\xf0\x9f\x90\xb1x"});
  std::string stored = PrefsHost::GetString("u");
  // After the type byte come 1 for the accented letter and 3 for the emoji's two units plus "x".
  // In UTF-8 bytes the lengths would be 2 and 5.
  EXPECT_EQ(engine::Base64::Decode(stored.substr(0, stored.find('|'))), (Bytes{3, 1, 3}));
  EXPECT_EQ(Prefs::GetStringList("u"), (std::vector<std::string>{"\xc3\xa9", "\xf0\x9f\x90\xb1x"}));
}

TEST_F(PrefsRecordsTest, OverlongItemIsRefusedAndNothingWritten) {
  Prefs::SetStringList("ids", {"keep"});
  // A length is one byte, so 255 is the limit. The check has to finish before the write: "ok" is
  // acceptable on its own, yet the old list must survive the call.
  EXPECT_THROW(Prefs::SetStringList("ids", {"ok", std::string(256, 'x')}), ArgumentOutOfRangeError);
  EXPECT_EQ(Prefs::GetStringList("ids"), (std::vector<std::string>{"keep"}));
  Prefs::SetStringList("ids", {std::string(255, 'y')});
  EXPECT_EQ(Prefs::GetStringList("ids")[0].size(), 255u);
}

TEST_F(PrefsRecordsTest, MissingListStoresTheDefault) {
  EXPECT_EQ(Prefs::GetStringList("l", std::vector<std::string>{"1.2"}), (std::vector<std::string>{"1.2"}));
  EXPECT_TRUE(Prefs::HasKey("l"));
  // The arguments are the fill value and the size: three sevens are returned and also stored, so
  // the second read needs no default.
  EXPECT_EQ(Prefs::GetIntArray("n", 7, 3), (std::vector<int>{7, 7, 7}));
  EXPECT_EQ(Prefs::GetIntArray("n"), (std::vector<int>{7, 7, 7}));
}

TEST_F(PrefsRecordsTest, FixedWidthLayouts) {
  Prefs::SetVector2Array("v", {{1, 2}, {3, 4}, {5, 6}});
  Bytes v = RecordBytes("v");
  // One type byte plus three vectors of two 4-byte floats: 1 + 3 * 2 * 4 = 25.
  ASSERT_EQ(v.size(), 25u);
  EXPECT_EQ(v[0], 4);
  EXPECT_EQ((Bytes(v.begin() + 1, v.begin() + 5)), (Bytes{0x00, 0x00, 0x80, 0x3f}));  // 1.0f little-endian
  auto back = Prefs::GetVector2Array("v");
  ASSERT_EQ(back.size(), 3u);
  EXPECT_EQ(back[2].x, 5);
  EXPECT_EQ(back[2].y, 6);

  Prefs::SetIntArray("i", {-1, 258});
  // Type byte 1, then four bytes per number, lowest first: -1 is all ones, and 258 is 0x0102,
  // stored as 02 01 00 00.
  EXPECT_EQ(RecordBytes("i"), (Bytes{1, 0xff, 0xff, 0xff, 0xff, 0x02, 0x01, 0x00, 0x00}));
  EXPECT_EQ(Prefs::GetIntArray("i"), (std::vector<int>{-1, 258}));
}

TEST_F(PrefsRecordsTest, BitRecordLayout) {
  std::vector<bool> flags{true, false, true, true, false, false, false, false, false, true};
  Prefs::SetBoolArray("b", flags);
  // The count 10 takes four bytes, and flag i sits in bit i % 8 of byte i / 8. Flags 0, 2 and 3
  // give 1 + 4 + 8 = 0x0d, and flag 9 gives bit 1 of the second byte, 0x02.
  EXPECT_EQ(RecordBytes("b"), (Bytes{2, 10, 0, 0, 0, 0x0d, 0x02}));
  EXPECT_EQ(Prefs::GetBoolArray("b"), flags);
}

TEST_F(PrefsRecordsTest, CorruptAndMismatchedRecordsLogAndReadEmpty) {
  ErrorLines errors;
  // The type byte is right for vectors, but three data bytes are no multiple of the eight that one
  // vector takes.
  Prefs::SetString("bad", engine::Base64::Encode(Bytes{4, 1, 2, 3}));
  EXPECT_TRUE(Prefs::GetVector2Array("bad").empty());
  Prefs::SetFloatArray("floats", {1.0f});
  // The record itself is intact; its type byte says float, so an int read refuses it with a
  // message of its own.
  EXPECT_TRUE(Prefs::GetIntArray("floats").empty());
  Prefs::SetStringList("list", {"a"});
  // The new text is a well-formed list holding "b", so only the tag makes this read fail.
  PrefsHost::SetString("list", "AwE=|b");  // tampered: the tag no longer verifies
  EXPECT_TRUE(Prefs::GetStringList("list").empty());
  // Comparing the whole list also proves that a failure logs exactly one line and that the lines
  // come in call order.
  EXPECT_EQ(errors.lines, (std::vector<std::string>{
                              "[KORVI::EncryptedPlayerPrefs] GetArray<T>:: Corrupt preference file for bad",
                              "[KORVI::EncryptedPlayerPrefs] GetArray<T>:: floats is not a Int32 array",
                              "[KORVI::EncryptedPlayerPrefs] GetStringArray:: Corrupt preference file for list",
                          }));
}

// Records that pass their tag but were edited into a layout that does not decode.
TEST_F(PrefsRecordsTest, BrokenLayoutsBehindAValidTagLogAndReadAsEmptyOrDefault) {
  ErrorLines errors;
  const std::string prefix = "[KORVI::EncryptedPlayerPrefs] ";
  // The cases break different stages: the base64 text, a flag count that is negative, list items
  // whose lengths fit but whose text does not parse, and single dates or spans that do not parse.
  // Readers given a default must return it, the others an empty array.
  struct Case {
    const char* stored;
    std::function<bool()> readsEmpty;
    const char* line;
  } cases[] = {
      {"not*base64", [] { return Prefs::GetIntArray("k").empty(); }, "GetArray<T>:: Corrupt preference file for k"},
      {"AQ=",
       [] {
         return Prefs::GetVector2("k", {7, 7}).x == 7;
       },
       "GetArray<T>:: Corrupt preference file for k"},
      {"%%%%", [] { return Prefs::GetBoolArray("k").empty(); }, "GetBoolArray:: Corrupt preference file for k"},
      // A flag count of -1.
      {"Av////8=", [] { return Prefs::GetBoolArray("k").empty(); }, "GetBoolArray:: Corrupt preference file for k"},
      {"A@==|ab", [] { return Prefs::GetStringList("k").empty(); }, "GetStringArray:: Corrupt preference file for k"},
      // One date item of four characters that is not a date.
      {"CAQ=|soon", [] { return Prefs::GetDateTimeArray("k").empty(); },
       "GetDateTimeArray:: Corrupt preference file for k"},
      {"CQU=|later", [] { return Prefs::GetTimeSpanArray("k").empty(); },
       "GetTimeSpanArray:: Corrupt preference file for k"},
      {"yesterday", [] { return Prefs::GetDateTime("k", DateTime(5)).Ticks() == 5; },
       "GetDateTime:: Corrupt preference file for k"},
      {"99999999.00:00:00", [] { return Prefs::GetTimeSpan("k", TimeSpan(5)).Ticks() == 5; },
       "GetTimeSpan:: Corrupt preference file for k"},
  };
  for (const Case& c : cases) {
    // One listener serves the whole loop, so lines from the previous case must go before the exact
    // comparison below.
    errors.lines.clear();
    Prefs::SetString("k", c.stored);  // a valid tag over the broken text
    // Starts as false so that a reader that throws also fails the next check instead of leaving an
    // old result.
    bool empty = false;
    EXPECT_NO_THROW(empty = c.readsEmpty()) << c.stored;
    EXPECT_TRUE(empty) << c.stored;
    EXPECT_EQ(errors.lines, std::vector<std::string>{prefix + c.line}) << c.stored;
    EXPECT_EQ(PrefsHost::GetString("k"), c.stored) << "a failed read repairs nothing";
  }
}

TEST_F(PrefsRecordsTest, FlagCountIsCappedByTheBytesPresent) {
  // Eight characters: type 2, a count of 2^31 - 1 and one byte of flags.
  Prefs::SetString("b", engine::Base64::Encode(Bytes{2, 0xff, 0xff, 0xff, 0x7f, 0x05}));
  EXPECT_EQ(PrefsHost::GetString("b").size(), 8u);
  // The single flag byte can hold only eight flags, so the huge count is cut to 8 and no memory is
  // reserved for it. 0x05 has bits 0 and 2 set.
  EXPECT_EQ(Prefs::GetBoolArray("b"), (std::vector<bool>{true, false, true, false, false, false, false, false}));
  // A count below the bits present still cuts the trailing ones.
  Prefs::SetString("b", engine::Base64::Encode(Bytes{2, 3, 0, 0, 0, 0xff}));
  // Here the count is the smaller limit: three flags are taken from 0xff and the other five bits
  // ignored.
  EXPECT_EQ(Prefs::GetBoolArray("b"), (std::vector<bool>{true, true, true}));
}

TEST_F(PrefsRecordsTest, UniqueAddsWriteOnlyNewElements) {
  Prefs::SetIntList("l", {1, 2});
  // With true as the last argument an element already in the list is not added again; with false
  // it is, as the double 3 below shows. Both forms return the resulting list.
  EXPECT_EQ(Prefs::AddIntList("l", 2, true), (std::vector<int>{1, 2}));
  EXPECT_EQ(Prefs::AddIntList("l", 3, true), (std::vector<int>{1, 2, 3}));
  EXPECT_EQ(Prefs::AddIntList("l", 3, false), (std::vector<int>{1, 2, 3, 3}));
  EXPECT_EQ(Prefs::GetIntList("l"), (std::vector<int>{1, 2, 3, 3}));
  // Adding to a key that does not exist starts from an empty list.
  EXPECT_EQ(Prefs::AddStringList("s", "1.5", true), (std::vector<std::string>{"1.5"}));
  EXPECT_EQ(Prefs::AddBoolList("f", true), (std::vector<bool>{true}));
}

TEST_F(PrefsRecordsTest, ScalarCompounds) {
  // A missing quaternion reads as the identity, with w at 1, not as all zeros.
  EXPECT_EQ(Prefs::GetQuaternion("q").w, 1.0f);
  Prefs::SetColor("c", {0.1f, 0.2f, 0.3f, 0.4f});
  EXPECT_EQ(Prefs::GetColor("c").b, 0.3f);
  Prefs::SetFloatArray("short", {1, 2});
  // Two stored floats are too few for a vector of three, so the whole default is returned and not
  // a mix of 1, 2 and 9.
  engine::Vector3 d = Prefs::GetVector3("short", {9, 9, 9});
  EXPECT_EQ(d.x, 9);
  DateTime when(2026, 12, 18, 9, 5, 3, DateTimeKind::Utc, 77);
  Prefs::SetDateTime("when", when);
  EXPECT_EQ(Prefs::GetDateTime("when").Ticks(), when.Ticks());
  EXPECT_EQ(Prefs::GetDateTime("when").Kind(), DateTimeKind::Utc);
  // The first read finds nothing and stores its default, which the second read, given none, must
  // then return.
  EXPECT_EQ(Prefs::GetTimeSpan("span", TimeSpan::FromSeconds(90)).Ticks(), TimeSpan::FromSeconds(90).Ticks());
  EXPECT_EQ(Prefs::GetTimeSpan("span").Ticks(), TimeSpan::FromSeconds(90).Ticks());
  Prefs::SetDateTimeArray("dates", {when, DateTime(0)});
  EXPECT_EQ(Prefs::GetDateTimeArray("dates")[0].Ticks(), when.Ticks());
  // The negative item checks that the sign survives the text form of a span.
  Prefs::SetTimeSpanArray("spans", {TimeSpan::FromDays(2), -TimeSpan::FromSeconds(1)});
  EXPECT_EQ(Prefs::GetTimeSpanArray("spans")[1].Ticks(), -TimeSpan::TicksPerSecond);
}

TEST_F(PrefsRecordsTest, ValueTypeClassifier) {
  Prefs::SetFloat("f", 1.25f);
  Prefs::SetInt("i", 3);
  Prefs::SetBool("b", true);
  Prefs::SetString("s", "x|y");
  Prefs::SetStringList("sl", {"a"});
  Prefs::SetVector3("v", {1, 2, 3});
  Prefs::SetDateTime("d", DateTime(2026, 1, 1));
  Prefs::SetColorArray("ca", {engine::Color(1, 1, 1, 1)});
  struct Case {
    const char* key;
    Prefs::ValueType type;
  } cases[] = {
      {"f", Prefs::ValueType::Float},  {"i", Prefs::ValueType::Int},          {"b", Prefs::ValueType::Int},
      {"s", Prefs::ValueType::String}, {"sl", Prefs::ValueType::StringArray}, {"v", Prefs::ValueType::FloatArray},
      {"d", Prefs::ValueType::String}, {"ca", Prefs::ValueType::ColorArray},  {"nothing", Prefs::ValueType::Unknown}};
  for (const auto& c : cases) {
    // The host keeps these three as numbers, so their text is spelled out here; the others are
    // read back as strings. Wrapping one side in std::string makes the comparison one of
    // characters, not of pointers.
    std::string stored = PrefsHost::HasKey(c.key) ? (c.key == std::string("f")   ? "1.25"
                                                     : c.key == std::string("i") ? "3"
                                                     : c.key == std::string("b") ? "1"
                                                                                 : PrefsHost::GetString(c.key))
                                                  : "";
    EXPECT_EQ(Prefs::GetValueType(c.key, stored), c.type) << c.key;
  }
}

}  // namespace
}  // namespace Korvi
