/*
 * Checks the StringOp builder and the StringUtil helpers by exact result text and error type. Each
 * + and edit call changes the builder itself, so the steps of a test build on one another.
 * Builders from small() stand alone, while i() hands out one shared builder that is emptied on
 * every call.
 */
#include <gtest/gtest.h>

#include <thread>

#include "foundation/runtime/Errors.h"
#include "foundation/text/StringOp.h"
#include "foundation/text/StringUtil.h"
#include "platform/engine/Log.h"

using namespace Korvi;

TEST(StringOp, AppendsAndEditsInPlace) {
  StringOp b = StringOp::small();
  // The + operator appends to b itself, so its result can be dropped; a null char pointer adds
  // nothing.
  b + "ab" + 1 + true + 'c' + 2.5f + static_cast<const char*>(nullptr);
  EXPECT_EQ(b.ToString(), "ab1Truec2.5");
  b.Remove(0, 2);
  EXPECT_EQ(std::string(b), "1Truec2.5");
  // The text is nine characters here, so ten from position 5 would run past the end; the failed
  // call leaves the text as it was.
  EXPECT_THROW(b.Remove(5, 10), ArgumentOutOfRangeError);
  b.Replace("True", "-");
  EXPECT_EQ(b.ToString(), "1-c2.5");
  EXPECT_THROW(b.Replace("", "x"), ArgumentError);
  StringOp u = StringOp::small();
  (u + "aB1").ToUpper();
  EXPECT_EQ(u.ToString(), "AB1");
  StringOp big = StringOp::large();
  big.Clear();
  EXPECT_EQ(big.Length(), 0);
  EXPECT_LT(big.Capacity(), 1024);
}

TEST(StringOp, TrimsKeepAllWhiteSpaceTexts) {
  struct Case {
    const char* in;
    const char* trim;
    const char* end;
    const char* start;
  };
  // A text of nothing but white space comes back untouched, not empty. The U+0085 literals are
  // split because a hex escape takes in every hex digit after it, and the letter a would be one.
  const Case cases[] = {
      {"ab  ", "ab", "ab", "ab  "},
      {"  ab", "ab", "  ab", "ab"},
      {"   ", "   ", "   ", "   "},
      {"", "", "", ""},
      {"  a  ", "a", "  a", "a  "},
      {"\xC2\x85"
       "a\t",
       "a",
       "\xC2\x85"
       "a",
       "a\t"},  // next line (U+0085) counts as white space
  };
  for (const auto& c : cases) {
    StringOp a = StringOp::small(), e = StringOp::small(), s = StringOp::small();
    a + c.in;
    e + c.in;
    s + c.in;
    EXPECT_EQ(a.Trim().ToString(), c.trim) << c.in;
    EXPECT_EQ(e.TrimEnd().ToString(), c.end) << c.in;
    EXPECT_EQ(s.TrimStart().ToString(), c.start) << c.in;
  }
}

TEST(StringOp, SharedBuilderEmptiesOnEveryReadAndOtherThreadsGetTheirOwn) {
  StringOp& shared = StringOp::i();
  shared + "ab";
  EXPECT_EQ(StringOp::i().ToString(), "");
  EXPECT_EQ(&StringOp::i(), &shared);
  StringOp first = StringOp::small(), second = StringOp::small();  // each read makes another
  first + "x";
  EXPECT_EQ(second.ToString(), "");
  std::vector<std::string> errors;
  const int id = engine::Log::AddListener([&](const engine::LogEntry& e) { errors.push_back(e.message); });
  const StringOp* other = nullptr;
  // The join comes before errors and other are read, so no lock is needed; other is only compared,
  // as its thread has ended.
  std::thread([&] { other = &StringOp::i(); }).join();
  engine::Log::RemoveListener(id);
  EXPECT_NE(other, &shared);
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_EQ(errors[0], "Execute from another thread.");
}

TEST(StringUtil, FormatConcatJoinAndCombine) {
  EXPECT_EQ(StringUtil::Format("{0}-{1}", 1, "x"), "1-x");
  EXPECT_EQ(StringUtil::Format("{0}", std::vector<Value>{}), "");
  EXPECT_EQ(StringUtil::Format("", std::vector<Value>{Value(1)}), "");
  EXPECT_THROW(StringUtil::Format("{1}", 1), FormatError);
  EXPECT_EQ(StringUtil::Concat({"a", std::nullopt, "b"}), "ab");
  EXPECT_EQ(StringUtil::ConcatObjects({Value(1), Value(), Value("z")}), "1z");
  // Concat over Values refuses the null that ConcatObjects skips.
  EXPECT_THROW(StringUtil::Concat(std::vector<Value>{Value(1), Value()}), NullReferenceError);
  EXPECT_EQ(StringUtil::Join(", ", std::vector<std::string>{"a", "b", "c"}), "a, b, c");
  EXPECT_EQ(StringUtil::Join(", ", std::vector<std::string>{"a"}), "a");
  EXPECT_EQ(StringUtil::Join(", ", std::vector<std::string>{}), "");
  EXPECT_EQ(StringUtil::Join(",", std::vector<Value>{Value(1), Value(), Value(2)}), "1,,2");
  struct Case {
    std::vector<std::optional<std::string>> in;
    const char* out;
  };
  // A slash goes in only once there is text before it: a leading empty part adds none, while an
  // empty part in the middle gives a//b.
  for (const auto& c : {Case{{"", "a", "b"}, "a/b"}, Case{{"a", "", "b"}, "a//b"}, Case{{"a/", "b"}, "a//b"},
                        Case{{std::nullopt, "x"}, "x"}, Case{{}, ""}}) {
    EXPECT_EQ(StringUtil::Combine(c.in), c.out);
  }
}
