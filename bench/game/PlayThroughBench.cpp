// The whole game on the software renderer, as a first play-through meets it:
// start-up to an interactive title against the local backend, then a second
// of each main screen, counting from the frame that asks for it: the lobby,
// the stage list, the first stage with a block dragged to and fro, and the
// clear popup's opening act. Each screen reports its median and worst frame
// as ratios to the 16.7 ms budget (`<screen>_median`, `<screen>_worst`), the
// start-up its heaviest frame and all its frames together; `worst_ratio`,
// the worst frame of all the screens, stays under 0.5. The same figures of
// the frames' processor time (`<screen>_cpu_median`, `worst_cpu_ratio`) tell
// the work apart from waits for the disk or for a busy machine.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <string>
#include <vector>

#include "bench/BenchUtil.h"
#include "bench/game/GameBench.h"
#include "game/manager/GameManager.h"
#include "puzzle/tables/TableLevelPack.h"
#include "puzzle/tables/TablePuzzle.h"
#include "shell/run/GlobalData.h"

namespace {

constexpr int kFramesPerScreen = 60;

// The median and the heaviest of one screen's frame times as budget ratios, under `name`.
double Report(benchmark::State& state, const std::string& name, std::vector<double> seconds) {
  std::sort(seconds.begin(), seconds.end());
  state.counters[name + "_median"] = seconds[seconds.size() / 2] / bench::kFrameBudgetSeconds;
  state.counters[name + "_worst"] = seconds.back() / bench::kFrameBudgetSeconds;
  return seconds.back();
}

void BM_FirstPlayThrough(benchmark::State& state) {
  for (auto _ : state) {
    bench::OnlineGame online("cushion-play-through-bench");
    bench::OnlineGame::BootTimes boot;
    if (!online.BootToTitle(boot)) {
      state.SkipWithError("the title was not reached");
      return;
    }
    GameManager* manager = GameManager::instance();
    double total = boot.work, worst = 0, worstCpu = 0;
    // `enter` asks for the screen; `each` runs before every frame of it.
    auto screen = [&](const std::string& name, const std::function<bool()>& enter, const std::function<void()>& each) {
      if (!enter()) return false;
      std::vector<double> seconds, cpu;
      for (int i = 0; i < kFramesPerScreen; ++i) {
        if (each) each();
        seconds.push_back(online.Step());
        cpu.push_back(online.game.lastCpuSeconds());
      }
      for (double s : seconds) total += s;
      worst = std::max(worst, Report(state, name, std::move(seconds)));
      worstCpu = std::max(worstCpu, Report(state, name + "_cpu", std::move(cpu)));
      return true;
    };
    const int level = 1;
    const int firstStage = TablePuzzle::instance()->GetStartPuzzleID(TableLevelPack::instance()->GetLevelPack(level));
    bench::BlockDrag drag;
    bool actEnded = false;
    const bool played = screen(
                            "lobby", [&] { return manager->GetCurSceneType() == Korvi::SceneType::title; }, nullptr) &&
                        screen(
                            "stage_list",
                            [&] {
                              GlobalData::CurLevelID = level;
                              manager->ChangeTo(Korvi::SceneType::SelectStage);
                              return true;
                            },
                            nullptr) &&
                        manager->GetCurSceneType() == Korvi::SceneType::SelectStage &&
                        screen(
                            "stage",
                            [&] {
                              if (!online.game.EnterStage(firstStage)) return false;
                              return drag.Press();
                            },
                            [&] { drag.Move(); }) &&
                        screen(
                            "clear_popup",
                            [&] {
                              drag.Release();
                              online.Step();
                              return bench::OpenClearPopup(actEnded);
                            },
                            nullptr);
    if (!played) {
      state.SkipWithError("the play-through did not reach every screen");
      return;
    }
    state.counters["startup_max_frame_ratio"] = boot.heaviest / bench::kFrameBudgetSeconds;
    state.counters["startup_total_ratio"] = boot.work / bench::kFrameBudgetSeconds;
    state.counters["startup_max_frame_cpu_ratio"] = boot.heaviestCpu / bench::kFrameBudgetSeconds;
    state.counters["worst_ratio"] = worst / bench::kFrameBudgetSeconds;
    state.counters["worst_cpu_ratio"] = worstCpu / bench::kFrameBudgetSeconds;
    state.SetIterationTime(total);
  }
}
BENCHMARK(BM_FirstPlayThrough)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(1);

}  // namespace

BENCHMARK_MAIN();
