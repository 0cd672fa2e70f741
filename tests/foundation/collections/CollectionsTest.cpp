/*
 * Checks the collection helpers by calling each with small literal inputs and comparing the whole
 * result, including what happens on empty, null, negative and out-of-range input. Helpers that
 * draw random numbers are fed from a script, either through the global source that the fixture
 * swaps in or through a generator passed by the test, so a shuffle or sample has one exact
 * outcome. Scripted values must be queued before the call that draws them. Several tests change
 * one list step by step, so their later expectations depend on the earlier calls.
 */
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <optional>
#include <string>

#include "foundation/collections/ArrayExtension.h"
#include "foundation/collections/DictionaryExtension.h"
#include "foundation/collections/KorviListUtil.h"
#include "foundation/collections/ListExtension.h"
#include "foundation/collections/ListUtil.h"
#include "foundation/math/RandomSource.h"
#include "platform/engine/Log.h"

using Korvi::ArrayExtension;
using Korvi::DictionaryExtension;
using Korvi::ListExtension;

namespace {

// A block as the board solver sees it: equal when the cells match, whatever the type.
struct Block {
  int row, col, length;
  bool horizontal;
  int type;
  // Except finds its matches through this operator, so adding type to the comparison would change
  // which blocks it removes.
  friend bool operator==(const Block& a, const Block& b) {
    return a.row == b.row && a.col == b.col && a.length == b.length && a.horizontal == b.horizontal;
  }
};

// Puts a scripted source in the global slot for the length of one test. The test shares ownership
// of it, so it can queue ints and floats beforehand and read the recorded ranges afterwards.
class ScriptedGlobalRandom : public ::testing::Test {
 protected:
  void SetUp() override {
    source = std::make_shared<Korvi::ScriptedRandomSource>();
    Korvi::GlobalRandom::SetSource(source);
  }
  // The slot is global, so without this reset the script of one test would stay in place for the
  // tests that follow.
  void TearDown() override { Korvi::GlobalRandom::SetSource(nullptr); }
  std::shared_ptr<Korvi::ScriptedRandomSource> source;
};

}  // namespace

TEST(ListExtensionGet, WrapsIndexesAndRejectsBelowMinusCount) {
  const std::vector<int> five{0, 1, 2, 3, 4};
  struct Case {
    int index;
    int expected;
  };
  // Indexes wrap in both directions: with five elements, 7 becomes 7 - 5 = 2 and -3 becomes -3 + 5
  // = 2. The lowest index accepted is -5, which lands on 0.
  for (auto c : {Case{7, 2}, Case{-1, 4}, Case{-5, 0}, Case{5, 0}, Case{0, 0}, Case{-3, 2}}) {
    EXPECT_EQ(ListExtension::Get(five, c.index), c.expected) << c.index;
  }
  // One step below -count is refused rather than wrapped again, and an empty list has no valid
  // index, not even 0. The smallest int is tried because negating it overflows.
  EXPECT_THROW(ListExtension::Get(five, -6), Korvi::OutOfRangeError);
  EXPECT_THROW(ListExtension::Get(std::vector<int>{}, 0), Korvi::OutOfRangeError);
  EXPECT_THROW(ListExtension::Get(five, std::numeric_limits<int>::min()), Korvi::OutOfRangeError);
}

TEST_F(ScriptedGlobalRandom, ShuffleDrawsOncePerSlotButTheLast) {
  std::vector<int> one{1};
  ListExtension::Shuffle(one);
  EXPECT_TRUE(source->rangeCalls.empty());
  std::vector<int> three{1, 2, 3};
  // Slot 0 draws 2, which swaps 1 and 3 to give 3, 2, 1. Slot 1 then draws 1 and swaps with
  // itself. Each recorded range starts at the slot being filled, so slots already filled are not
  // touched again.
  source->ints = {2, 1};
  ListExtension::Shuffle(three);
  ASSERT_EQ(source->rangeCalls.size(), 2u);
  EXPECT_EQ(source->rangeCalls[0], (std::pair<int, int>{0, 3}));
  EXPECT_EQ(source->rangeCalls[1], (std::pair<int, int>{1, 3}));
  EXPECT_EQ(three, (std::vector<int>{3, 2, 1}));
}

TEST_F(ScriptedGlobalRandom, SampleSortsByOneKeyPerElementStably) {
  const std::vector<char> list{'a', 'b', 'c', 'd'};
  // The keys belong to a, b, c, d in order. Sorted they run 0.1, 0.5, 0.5, 0.9, and the tie keeps
  // a before c. Asking for 10 of 4 elements gives all four instead of failing.
  source->floats = {0.5f, 0.1f, 0.5f, 0.9f};
  EXPECT_EQ(ListExtension::Sample(list, 10), (std::vector<char>{'b', 'a', 'c', 'd'}));
  source->floats = {0.5f, 0.1f, 0.5f, 0.9f};
  EXPECT_TRUE(ListExtension::Sample(list, 0).empty());
  // The scripted int is used as the index, so 3 picks the fourth element. An empty list gives the
  // default value of its type, here 0, and does not throw.
  source->ints = {3};
  EXPECT_EQ(ListExtension::Choice(list), 'd');
  EXPECT_EQ(ListExtension::Choice(std::vector<int>{}), 0);
}

TEST(ListExtensionSeeded, ShuffleSampleAndChoiceDrawFromTheCallersGenerator) {
  Korvi::ScriptedSeededRandom rnd;
  std::vector<int> v{1, 2, 3};
  // The first swap turns 1, 2, 3 into 2, 1, 3 and the second gives 2, 3, 1.
  rnd.ints = {1, 2};
  ListExtension::Shuffle(v, rnd);  // k=0 draws j=1, k=1 draws j=2
  EXPECT_EQ(v, (std::vector<int>{2, 3, 1}));
  // These are sort keys, not indexes: b has 10, c has 20 and a has 30, so the two lowest are b and
  // c.
  rnd.ints = {30, 10, 20};
  EXPECT_EQ(ListExtension::Sample(std::vector<char>{'a', 'b', 'c'}, rnd, 2), (std::vector<char>{'b', 'c'}));
  rnd.ints = {2};
  EXPECT_EQ(ListExtension::Choice(std::vector<char>{'a', 'b', 'c'}, rnd), 'c');
  // Clone sets a flag that a plain copy would leave false, which lets the test tell that the list
  // helper called it on the elements.
  struct Cell {
    int v;
    bool cloned = false;
    Cell Clone() const { return {v, true}; }
  };
  const auto copies = ListExtension::Clone(std::vector<Cell>{{1}, {2}});
  ASSERT_EQ(copies.size(), 2u);
  EXPECT_TRUE(copies[0].cloned && copies[1].cloned);
  EXPECT_EQ(copies[1].v, 2);
}

TEST(ListExtensionMisc, SwapJoinSpliceAndForEach) {
  std::vector<int> v{1, 2, 3, 4, 5};
  // Swap does not wrap as Get does: an index equal to the count or below zero leaves the list as
  // it was.
  ListExtension::Swap(v, 0, 5);
  ListExtension::Swap(v, -1, 0);
  EXPECT_EQ(v, (std::vector<int>{1, 2, 3, 4, 5}));
  // The list is now 5, 2, 3, 4, 1, and the Splice checks further down rely on that order.
  ListExtension::Swap(v, 0, 4);
  EXPECT_EQ(v.front(), 5);
  EXPECT_EQ(ListExtension::Join(std::vector<int>{1, -2, 3}, ", "), "1, -2, 3");
  EXPECT_EQ(ListExtension::Join(std::vector<float>{0.5f, 1.0f / 3}, ";"), "0.5;0.3333333");
  EXPECT_EQ(ListExtension::Join(std::vector<int>{}, ","), "");
  EXPECT_EQ(ListExtension::Join(std::vector<char>{'a', 'b'}, "-"), "a-b");
  std::vector<std::shared_ptr<int>> withNull{std::make_shared<int>(1), nullptr};
  // A null element is an error here, while the Join of ArrayExtension writes nothing between the
  // separators for a missing value.
  EXPECT_THROW(ListExtension::Join(withNull, ","), Korvi::NullReferenceError);
  // A negative start is clamped to 0, not counted from the end, which would have given 3, 4. A
  // length past the end is cut short. The source list keeps its elements, since index 4 still
  // holds 1 on the next call.
  EXPECT_EQ(ListExtension::Splice(v, -3, 2), (std::vector<int>{5, 2}));
  EXPECT_EQ(ListExtension::Splice(v, 4, 9), (std::vector<int>{1}));
  EXPECT_TRUE(ListExtension::Splice(v, 1, 0).empty());
  // An action that appends sees the appended elements; the walk reads the count each step.
  std::vector<int> grow{1, 2};
  std::vector<int> seen;
  ListExtension::ForEach(grow, [&](int x) {
    seen.push_back(x);
    // 1 appends 3 and 2 appends 4. The condition stops 3 and 4 from appending more, without which
    // the walk would not end.
    if (x < 3) grow.push_back(x + 2);
  });
  EXPECT_EQ(seen, (std::vector<int>{1, 2, 3, 4}));
  // Empty text counts as 0 and surrounding spaces are ignored, but text that is no number throws.
  EXPECT_EQ(ListExtension::ToIntArray(std::vector<std::string>{"1", "", " -3 "}), (std::vector<int>{1, 0, -3}));
  EXPECT_THROW(ListExtension::ToFloatArray(std::vector<std::string>{"x"}), Korvi::FormatError);
}

TEST(ListExtensionStatistics, MedianRuleVarianceAndEmptyInputs) {
  EXPECT_FLOAT_EQ(ListExtension::Median({4, 1, 3, 2}), 2);  // lower middle, not averaged
  EXPECT_FLOAT_EQ(ListExtension::Median({3, 1, 2}), 2);
  EXPECT_FLOAT_EQ(ListExtension::Median({5, 1, 4, 2, 3}), 2);  // the rounding rule picks below the middle
  // The results fit an index of half the count, rounded half to even, minus one. Five elements
  // give 2 - 1 = 1, the second lowest, while one element or none gives -1, which is out of range.
  EXPECT_THROW(ListExtension::Median({7}), Korvi::OutOfRangeError);
  EXPECT_THROW(ListExtension::Median({}), Korvi::OutOfRangeError);
  // The divisor is the count minus one: the mean is 3, the squared distances add up to 2, and 2 /
  // 1 = 2. A single value therefore divides zero by zero and gives NaN.
  EXPECT_FLOAT_EQ(ListExtension::Variance({2, 4}), 2);
  EXPECT_FLOAT_EQ(ListExtension::StdDev({2, 4}), std::sqrt(2.0f));
  EXPECT_TRUE(std::isnan(ListExtension::Variance({3})));
  EXPECT_TRUE(std::isnan(ListExtension::Mean({})));
}

TEST(ArrayExtension, JoinConcatIndexOfAndSimilarTo) {
  EXPECT_EQ(ArrayExtension::Join(std::vector<std::optional<std::string>>{"a", std::nullopt, "b"}, ","), "a,,b");
  EXPECT_EQ(ArrayExtension::Join(std::vector<std::optional<std::string>>{}, ","), "");
  auto first = std::make_shared<std::vector<int>>(std::vector<int>{1, 2});
  // With nothing to add, the caller gets its own array back, so a later change through either
  // pointer shows in both. Otherwise a new array is built and the first stays unchanged.
  EXPECT_EQ(ArrayExtension::Concat(first, {}), first);  // the same object
  auto both = ArrayExtension::Concat(first, {3});
  EXPECT_NE(both, first);
  EXPECT_EQ(*both, (std::vector<int>{1, 2, 3}));
  EXPECT_EQ(*first, (std::vector<int>{1, 2}));
  const std::vector<int> a{5, 6, 5};
  // The last two arguments are the start and the number of elements to look at, where -1 means up
  // to the end. Starting at 1 with a count of 1 sees only the 6. A count that runs past the end,
  // such as 3 from index 1, throws.
  EXPECT_EQ(ArrayExtension::IndexOf(a, 5, 0, -1), 0);
  EXPECT_EQ(ArrayExtension::IndexOf(a, 5, 1, -1), 2);
  EXPECT_EQ(ArrayExtension::IndexOf(a, 5, 1, 1), -1);
  EXPECT_EQ(ArrayExtension::IndexOf(a, 9, 0, -1), -1);
  EXPECT_THROW(ArrayExtension::IndexOf(a, 5, 4, -1), Korvi::ArgumentOutOfRangeError);
  EXPECT_THROW(ArrayExtension::IndexOf(a, 5, 1, 3), Korvi::ArgumentOutOfRangeError);
  // The search runs backwards from the start, so from index 1 it passes the 6 and finds the 5 at
  // index 0, unless the count of 1 stops it first.
  EXPECT_EQ(ArrayExtension::LastIndexOf(a, 5, 2, -1), 2);
  EXPECT_EQ(ArrayExtension::LastIndexOf(a, 5, 1, -1), 0);
  EXPECT_EQ(ArrayExtension::LastIndexOf(a, 5, 1, 1), -1);
  // Order and repeats do not matter, only which values occur.
  EXPECT_TRUE(ArrayExtension::SimilarTo(std::vector<int>{1, 1, 2}, std::vector<int>{2, 1}));
  EXPECT_FALSE(ArrayExtension::SimilarTo(std::vector<int>{1, 2}, std::vector<int>{1}));
  EXPECT_EQ(ArrayExtension::Add(std::vector<int>{1}, 2), (std::vector<int>{1, 2}));
}

TEST(ArrayExtension, SmallInPlaceAndLookupHelpers) {
  std::vector<int> v{1, 2, 3};
  EXPECT_TRUE(ListExtension::Has(v, 2));
  EXPECT_FALSE(ListExtension::Has(std::vector<int>{}, 2));
  // The address comparison shows that the list is changed in place and returned by reference, not
  // copied. The index must already exist: 3 does not append.
  EXPECT_EQ(&ListExtension::With(v, 1, 9), &v);
  EXPECT_EQ(v[1], 9);
  EXPECT_THROW(ListExtension::With(v, 3, 0), Korvi::OutOfRangeError);
  EXPECT_TRUE(ArrayExtension::Contains(v, 9));
  EXPECT_EQ(ArrayExtension::FirstOrNull(std::vector<std::string>{}), "");
  EXPECT_EQ(ArrayExtension::FirstOrNull(v), 1);
  ArrayExtension::Fill(v, 4);
  EXPECT_EQ(v, (std::vector<int>{4, 4, 4}));
  const std::vector<int>* none = nullptr;
  EXPECT_TRUE(ListExtension::IsNullOrEmpty(none));
  EXPECT_FALSE(ArrayExtension::IsNullOrEmpty(v));
}

TEST(ArrayExtensionGrids, RotationsFlipsAndExpansion) {
  using Grid = std::vector<std::vector<int>>;
  const Grid g{{1, 2}, {3, 4}};
  const Grid r90{{3, 1}, {4, 2}};
  const Grid r270{{2, 4}, {1, 3}};
  std::vector<std::string> errors;
  // The listener holds a reference to the local list of errors, so it has to be removed before the
  // test returns. The checks in the loop do not leave the test when they fail, so the removal is
  // still reached.
  const int id = engine::Log::AddListener([&](const engine::LogEntry& e) { errors.push_back(e.message); });
  struct Case {
    int deg;
    Grid expected;
  };
  // Whole turns are taken off first, so 450 acts as 90, and -90 equals 270. An angle of 45 gives
  // the grid back unchanged and logs the one error expected below.
  const Case cases[] = {{90, r90}, {450, r90}, {-90, r270}, {270, r270}, {180, {{4, 3}, {2, 1}}},
                        {0, g},    {-810, g},  {45, g}};
  for (const auto& c : cases) EXPECT_EQ(ArrayExtension::Rotate(g, c.deg), c.expected) << c.deg;
  engine::Log::RemoveListener(id);
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_EQ(errors[0], "Invalid input `deg=45`; degrees must be a multiple of 90");
  EXPECT_EQ(ArrayExtension::FlipH(g), (Grid{{2, 1}, {4, 3}}));
  EXPECT_EQ(ArrayExtension::FlipV(g), (Grid{{3, 4}, {1, 2}}));
  // Rotate90 takes square grids only; two rows of three are refused.
  EXPECT_THROW(ArrayExtension::Rotate90(Grid{{1, 2, 3}, {4, 5, 6}}), Korvi::ArgumentError);
  // One cell of zeros is added on every side, so a 1 by 1 grid becomes 3 by 3.
  EXPECT_EQ(ArrayExtension::ExpandArray2D(Grid{{7}}, 1, 0), (Grid{{0, 0, 0}, {0, 7, 0}, {0, 0, 0}}));
}

TEST(DictionaryExtension, HasAndGetWithDefaults) {
  // Has asks for a usable value, not just a key: empty text and null count as absent, while the
  // text 0 and the number 0 count as present.
  std::map<std::string, std::optional<std::string>> m{{"empty", ""}, {"zero", "0"}, {"null", std::nullopt}};
  EXPECT_FALSE(DictionaryExtension::Has(m, std::string("empty")));
  EXPECT_TRUE(DictionaryExtension::Has(m, std::string("zero")));
  EXPECT_FALSE(DictionaryExtension::Has(m, std::string("null")));
  EXPECT_FALSE(DictionaryExtension::Has(m, std::string("missing")));
  EXPECT_EQ(DictionaryExtension::Get(m, std::string("missing"), std::optional<std::string>("d")), "d");
  // The default stands in for a missing key only. A key stored with null gives that null back.
  EXPECT_EQ(DictionaryExtension::Get(m, std::string("null"), std::optional<std::string>("d")), std::nullopt);
  const std::map<std::string, int>* none = nullptr;
  EXPECT_EQ(DictionaryExtension::Get(none, std::string("k"), 5), 5);
  EXPECT_TRUE(DictionaryExtension::IsNullOrEmpty(none));
  std::map<std::string, int> ints{{"a", 0}};
  EXPECT_TRUE(DictionaryExtension::Has(ints, std::string("a")));
}

TEST(ListUtil, SolverHelpers) {
  int calls = 0;
  EXPECT_TRUE(ListUtil::All(std::vector<int>{}, [&](int) {
    ++calls;
    return false;
  }));
  EXPECT_EQ(calls, 0);
  EXPECT_FALSE(ListUtil::All(std::vector<int>{5, 1, 1}, [&](int x) {
    ++calls;
    return x < 3;
  }));
  // The counter is still 0 after the empty list, and 5 fails at once, so the predicate runs a
  // single time in both calls together.
  EXPECT_EQ(calls, 1);
  // Taking stops at the 5, so the 1 after it is left out although it passes the test. Where would
  // have kept it.
  EXPECT_EQ(ListUtil::TakeWhile(std::vector<int>{1, 2, 5, 1}, [](int x) { return x < 3; }), (std::vector<int>{1, 2}));
  EXPECT_EQ(ListUtil::Select(std::vector<int>{1, 2}, [](int x) { return x * 1.5; }), (std::vector<double>{1.5, 3.0}));
  EXPECT_EQ(ListUtil::Where(std::vector<int>{1, 2, 3, 4}, [](int x) { return x % 2 == 0; }), (std::vector<int>{2, 4}));
  EXPECT_EQ(ListUtil::Range(5, 3), (std::vector<int>{5, 6, 7}));
  // The second argument is a count, not an end value: three numbers going down from 5. A zero or
  // negative count gives an empty list.
  EXPECT_EQ(ListUtil::ReverseRange(5, 3), (std::vector<int>{5, 4, 3}));
  EXPECT_TRUE(ListUtil::Range(5, 0).empty());
  EXPECT_TRUE(ListUtil::ReverseRange(5, -2).empty());
  std::vector<int> lazy;
  for (int x : Extensions::ReverseRange(2, 4)) lazy.push_back(x);
  EXPECT_EQ(lazy, (std::vector<int>{2, 1, 0, -1}));
}

TEST(ListUtil, ExceptRemovesEveryOccurrenceAndComparesBlocksWithoutType) {
  EXPECT_EQ(ListUtil::Except(std::vector<int>{1, 2, 2, 3}, std::vector<int>{2}), (std::vector<int>{1, 3}));
  EXPECT_EQ(ListUtil::Except(std::vector<int>{1, 2}, std::vector<int>{}), (std::vector<int>{1, 2}));
  // The obstacle and the fixed block share cells but have types 0 and 2. They still compare equal,
  // so the obstacle is removed and only the player, type 1, remains.
  const Block player{2, 0, 2, true, 1}, obstacle{0, 3, 3, false, 0}, fixedSameCell{0, 3, 3, false, 2};
  const auto left = ListUtil::Except(std::vector<Block>{player, obstacle}, std::vector<Block>{fixedSameCell});
  ASSERT_EQ(left.size(), 1u);
  EXPECT_EQ(left[0].type, 1);
}

TEST(Extensions, ExceptAndReplaceElementCopy) {
  const std::vector<char> abc{'a', 'b', 'c'};
  EXPECT_EQ(Extensions::ExceptElement(abc, 0), (std::vector<char>{'b', 'c'}));
  EXPECT_EQ(Extensions::ExceptElement(abc, 2), (std::vector<char>{'a', 'b'}));
  EXPECT_EQ(Extensions::ExceptElement(abc, 1), (std::vector<char>{'a', 'c'}));
  EXPECT_THROW(Extensions::ExceptElement(abc, 3), Korvi::ArgumentError);
  EXPECT_THROW(Extensions::ExceptElement(abc, -1), Korvi::ArgumentError);
  EXPECT_EQ(Extensions::ReplaceElement(abc, 1, 'x'), (std::vector<char>{'a', 'x', 'c'}));
  // Both helpers return new lists, so the source is intact after all the calls above.
  EXPECT_EQ(abc, (std::vector<char>{'a', 'b', 'c'}));
  EXPECT_THROW(Extensions::ReplaceElement(abc, 3, 'x'), Korvi::OutOfRangeError);
}

TEST(KorviListUtil, GridsSplitsSequencesAndSpirals) {
  // The width comes first: 3, 2 makes two rows of three.
  const auto grid = Korvi::ListUtil::CreateArray2D(3, 2, 'v');
  ASSERT_EQ(grid.size(), 2u);
  EXPECT_EQ(grid[0].size(), 3u);
  struct Split {
    int length, value;
    std::vector<int> parts;
  };
  // Each part is the rest divided by the slots left, rounded up: 10 / 3 gives 4, then 6 / 2 gives
  // 3, then 3. For -7 this gives -2, -2, -3. The parts always add up to the value, also for
  // 33554433, which a float cannot hold exactly.
  for (const auto& c : {Split{3, 10, {4, 3, 3}}, Split{3, -7, {-2, -2, -3}}, Split{3, 2, {1, 1, 0}},
                        Split{3, 33554433, {11184811, 11184811, 11184811}}, Split{0, 5, {}}}) {
    EXPECT_EQ(Korvi::ListUtil::SplitValues(c.length, c.value), c.parts) << c.value;
  }
  EXPECT_THROW(Korvi::ListUtil::SplitValues(-1, 5), Korvi::ArgumentError);
  const std::vector<int> except{2};
  EXPECT_EQ(Korvi::ListUtil::NumericArray(5, 0, 1, nullptr), (std::vector<int>{0, 1, 2, 3, 4}));
  // The count applies before the exclusion: four numbers down from 3 are 3, 2, 1, 0, and dropping
  // 2 leaves three. A null exclusion list drops nothing.
  EXPECT_EQ(Korvi::ListUtil::NumericArray(4, 3, -1, &except), (std::vector<int>{3, 1, 0}));
  EXPECT_EQ(Korvi::ListUtil::NumericList(3, 1, 0, &except), (std::vector<int>{1}));
  using P = engine::Vector2Int;
  EXPECT_EQ(Korvi::ListUtil::CreateSpiralPoints(1, 1), (std::vector<P>{{0, 0}}));
  EXPECT_EQ(Korvi::ListUtil::CreateSpiralPoints(2, 2), (std::vector<P>{{0, 0}, {1, 0}, {1, 1}, {0, 1}}));
  // The points lie around the origin. An even width cannot be centred, so four columns run from -1
  // to 2, one further on the positive side, while three rows run from -1 to 1.
  const auto four = Korvi::ListUtil::CreateSpiralPoints(4, 3);
  EXPECT_EQ(four.size(), 12u);
  for (const auto& p : four) {
    EXPECT_TRUE(p.x >= -1 && p.x <= 2 && p.y >= -1 && p.y <= 1) << p.x << "," << p.y;
  }
}
