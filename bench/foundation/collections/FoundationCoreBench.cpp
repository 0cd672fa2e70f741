// The list helpers the board solver runs for every candidate board, the "N0"
// text the counting labels write every frame, and a CSV table load. Each
// benchmark also reports allocations per call (counted by the replaced global
// operator new), so a helper that should not allocate shows it.

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "bench/BenchUtil.h"
#include "bench/CountingAllocator.h"
#include "foundation/collections/ListUtil.h"
#include "foundation/data/CSVUtil.h"
#include "foundation/text/NumberFormatter.h"

namespace {

// Stands in for the puzzle core's block: four small fields compared by cell.
struct Block {
  int row, col, length;
  bool horizontal;
  int type;
  // Two blocks that differ only in type compare equal, since type takes no part in the comparison.
  friend bool operator==(const Block& a, const Block& b) {
    return a.row == b.row && a.col == b.col && a.length == b.length && a.horizontal == b.horizontal;
  }
};

std::vector<Block> SixteenBlocks() {
  std::vector<Block> blocks;
  // The fields follow from the index alone, so each benchmark gets the same list. Index 7 gives
  // row 1, column 35 % 6 = 5, length 3, not horizontal, type 0. Cells repeat every six entries, so
  // blocks 0, 6 and 12 compare equal although only the first has type 1.
  for (int i = 0; i < 16; ++i) blocks.push_back({i % 6, (i * 5) % 6, 2 + i % 2, i % 3 == 0, i == 0 ? 1 : 0});
  return blocks;
}

// Runs `body` and reports the allocations each call made.
template <class F>
void Measure(benchmark::State& state, F&& body) {
  long long calls = 0;
  // Created after the caller has built its inputs and right before the loop, so that set-up stays
  // out of the count that is reported over the calls.
  const bench::AllocationCount allocations;
  for (auto _ : state) {
    body();
    ++calls;
  }
  allocations.Report(state, "allocs_per_call", calls);
  bench::ReportFrameRatio(state);
}

void BM_ListUtilAll(benchmark::State& state) {
  const auto blocks = SixteenBlocks();
  Measure(state, [&] {
    // Lengths are 2 or 3, so the test holds for all sixteen blocks and no early failure can cut
    // the scan short.
    bool r = ListUtil::All(blocks, [](const Block& b) { return b.length >= 2; });
    benchmark::DoNotOptimize(r);
  });
}
BENCHMARK(BM_ListUtilAll);

void BM_ListUtilSelect(benchmark::State& state) {
  const auto blocks = SixteenBlocks();
  Measure(state, [&] {
    // Numbers the cells of a six-wide board row by row: row 1, column 5 gives 11.
    auto r = ListUtil::Select(blocks, [](const Block& b) { return b.row * 6 + b.col; });
    benchmark::DoNotOptimize(r.data());
  });
}
BENCHMARK(BM_ListUtilSelect);

void BM_ListUtilTakeWhile(benchmark::State& state) {
  const auto blocks = SixteenBlocks();
  Measure(state, [&] {
    // Rows start 0, 1, 2, 3, 4, 5, so the run ends at index 5 with five blocks taken, even though
    // index 6 is back at row 0.
    auto r = ListUtil::TakeWhile(blocks, [](const Block& b) { return b.row < 5; });
    benchmark::DoNotOptimize(r.data());
  });
}
BENCHMARK(BM_ListUtilTakeWhile);

void BM_ListUtilRange(benchmark::State& state) {
  Measure(state, [&] {
    auto a = ListUtil::Range(1, 4);
    auto b = ListUtil::ReverseRange(4, 4);
    benchmark::DoNotOptimize(a.data());
    benchmark::DoNotOptimize(b.data());
  });
}
BENCHMARK(BM_ListUtilRange);

void BM_LazyReverseRange(benchmark::State& state) {
  Measure(state, [&] {
    int sum = 0;
    // Summing makes the loop use each value; the range is consumed in place and no list is kept.
    for (int x : Extensions::ReverseRange(4, 4)) sum += x;
    benchmark::DoNotOptimize(sum);
  });
}
BENCHMARK(BM_LazyReverseRange);

void BM_ExceptElement(benchmark::State& state) {
  const auto blocks = SixteenBlocks();
  Measure(state, [&] {
    auto r = Extensions::ExceptElement(blocks, 7);
    benchmark::DoNotOptimize(r.data());
  });
}
BENCHMARK(BM_ExceptElement);

void BM_ReplaceElement(benchmark::State& state) {
  const auto blocks = SixteenBlocks();
  const Block moved{3, 3, 2, true, 0};
  Measure(state, [&] {
    auto r = Extensions::ReplaceElement(blocks, 7, moved);
    benchmark::DoNotOptimize(r.data());
  });
}
BENCHMARK(BM_ReplaceElement);

void BM_FormatN0(benchmark::State& state) {
  std::int64_t v = 1234567;
  Measure(state, [&] {
    // The value grows with each call, so no two calls format the same number; the first gives
    // 1,234,567.
    auto s = Korvi::NumberFormatter::Format(v++, "N0", Korvi::Culture::Invariant());
    benchmark::DoNotOptimize(s.data());
  });
}
BENCHMARK(BM_FormatN0);

void BM_AppendN0IntoReusedBuffer(benchmark::State& state) {
  std::string buffer;
  // Reserved outside the measured body. The longest 64-bit value takes 26 characters with its sign
  // and commas, so 64 leaves room and appending the text need not grow the buffer.
  buffer.reserve(64);
  std::int64_t v = 1234567;
  Measure(state, [&] {
    // Empties the text but keeps the capacity; without it each number would be added to the last
    // and the buffer would have to grow.
    buffer.clear();
    Korvi::NumberFormatter::AppendN0(buffer, v++, Korvi::Culture::Invariant());
    benchmark::DoNotOptimize(buffer.data());
  });
}
BENCHMARK(BM_AppendN0IntoReusedBuffer);

struct Row {
  int id = 0;
  std::string name;
  float speed = 0;
  bool rare = false;
  int level = 0;
  static const Korvi::FieldTable<Row>& Fields() {
    // Built once, on the first call, and shared by later ones. The names must match the headers of
    // the table that the benchmark fills.
    static const Korvi::FieldTable<Row> t{Korvi::Property("id", &Row::id), Korvi::Property("name", &Row::name),
                                          Korvi::Property("speed", &Row::speed), Korvi::Property("rare", &Row::rare),
                                          Korvi::Property("level", &Row::level)};
    return t;
  }
};

void BM_CSVUtilLoad1000Rows(benchmark::State& state) {
  CSVTable table;
  table.m_headers = {"id", "name", "speed", "rare", "level"};
  for (int i = 0; i < 1000; ++i) {
    CSVRecord r;
    r.SetField("id", std::to_string(i));
    r.SetField("name", "Cat_" + std::to_string(i));
    r.SetField("speed", std::to_string(i % 10) + ".5");
    // Both spellings of a bool occur, so the read meets a capitalised and a lower-case word.
    r.SetField("rare", i % 7 == 0 ? "True" : "false");
    r.SetField("level", std::to_string(i % 30));
    table.m_records.push_back(std::move(r));
  }
  // The loader's own split is the puzzle core's; this measures the typed read.
  CSVUtil::SetTableLoader([&](const std::string&) { return table; });
  Measure(state, [&] {
    auto rows = CSVUtil::Load<Row>("Table/Bench");
    benchmark::DoNotOptimize(rows.data());
  });
  // The loader refers to the local table, so it has to be removed before this function returns and
  // the table is destroyed.
  CSVUtil::SetTableLoader(nullptr);
}
BENCHMARK(BM_CSVUtilLoad1000Rows);

}  // namespace

BENCHMARK_MAIN();
