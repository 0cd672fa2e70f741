#pragma once
// The program itself launched as a player launches it, headless, against the
// local backend on loopback, and stepped a frame at a time through its control
// hook (which runs frames back to back, as a headless run does), so that the
// whole start-up is seen from the outside: from the process's start to the
// first frame of the title that takes input, on the wall clock and on the
// child's processor clock.

#include <sys/types.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "bench/HeadlessEngine.h"
#include "bench/LocalBackend.h"
#include "platform/engine/Application.h"
#include "platform/engine/Runtime.h"
#include "tests/support/ChildProgram.h"

namespace bench {

/// One launch, in seconds from the process's start.
struct LaunchTimes {
  double ready = -1;        // the program answers its first line: everything before frame 0
  double firstTitle = -1;   // the first frame that shows the title view
  double interactive = -1;  // the first frame of the title that takes input
  double cpu = 0;           // the child's processor time, all its threads, at `interactive`
  double heaviestFrame = 0; // the longest single frame on the wall clock
};

/// A data folder of a player who signed in through the games service in an earlier launch,
/// the local backend serving it, and the shipped assets but for the backend's address.
class ProgramLaunch {
 public:
  ProgramLaunch() {
    namespace fs = std::filesystem;
    // The engine only to read the game's settings for the backend; the child has its own.
    dir_ = StartHeadlessEngine(clock_, "cushion-launch-bench");
    data_ = dir_ + "/data";
    fs::create_directories(data_);
    server_ = StartLocalBackend(data_ + "/backend");  // where the settings look for its certificate
    const fs::path shipped = engine::Application::assetsPath();
    const fs::path settings = "Resources/Settings/GameServiceSettings.json";
    MirrorBut(shipped, dir_ + "/assets", settings);
    std::ifstream in(shipped / settings);
    nlohmann::ordered_json json = nlohmann::ordered_json::parse(in);
    json["apiHost"] = server_->BaseUrl();
    std::ofstream(dir_ + "/assets/" + settings.string(), std::ios::trunc) << json.dump(2);
  }
  ~ProgramLaunch() {
    server_->Stop();
    engine::Engine::Shutdown();
    std::error_code ec;
    std::filesystem::remove_all(dir_, ec);
  }
  ProgramLaunch(const ProgramLaunch&) = delete;
  ProgramLaunch& operator=(const ProgramLaunch&) = delete;

  /// The first launch: the login popup answered with the games service. False when the
  /// title never took input.
  bool SignIn() {
    LaunchTimes ignored;
    return Launch(ignored, true);
  }

  /// Launches the program, steps it until the title takes input (at most `maxFrames`
  /// frames) and quits it. False when the title never took input.
  bool Launch(LaunchTimes& times, bool answerLogin = false, int maxFrames = 6000) {
    using Clock = std::chrono::steady_clock;
    const auto began = Clock::now();
    auto since = [began] { return std::chrono::duration<double>(Clock::now() - began).count(); };
    ChildProgram child({Program(), "--headless", "--control"},
                       {"CUSHION_DATA_DIR=" + data_, "CUSHION_ASSETS_DIR=" + dir_ + "/assets",
                        "SDL_VIDEODRIVER=dummy", "SDL_AUDIODRIVER=dummy"},
                       dir_ + "/launch.log");
    if (!child.running() || !Ask(child, "state").is_object()) return false;
    times.ready = since();
    bool done = false;
    for (int frame = 0; frame < maxFrames && !done; ++frame) {
      const auto start = Clock::now();
      if (!Ask(child, "frames 1").is_object()) return false;
      times.heaviestFrame = std::max(times.heaviestFrame, std::chrono::duration<double>(Clock::now() - start).count());
      const nlohmann::json state = Ask(child, "state");
      if (!state.is_object()) return false;
      const bool title = state.value("scene", "") == "title";
      if (title && times.firstTitle < 0) times.firstTitle = since();
      const nlohmann::json popups = state.value("popups", nlohmann::json::array());
      if (answerLogin && popups == nlohmann::json::array({"vask_Login"}) && Idle(state)) {
        Ask(child, "frames 60");  // the popup's opening
        const nlohmann::json at = Ask(child, "find btnLoginAOS vask_Login");
        if (at.value("found", false))
          Ask(child, "tap " + std::to_string(at["x"].get<float>()) + " " + std::to_string(at["y"].get<float>()));
        continue;
      }
      // The lobby's buttons show from the title's lobby entry on.
      done = title && popups.empty() && Idle(state) && Ask(child, "find btnStartPlay").value("found", false);
      if (done) {
        times.interactive = since();
        times.cpu = ProcessCpuSeconds(child.pid());
      }
    }
    Ask(child, "quit");
    child.Finish();
    return done;
  }

 private:
  // $CUSHION_BENCH_PROGRAM, to compare another build of the program, else the one built beside.
  static std::string Program() {
    const char* other = std::getenv("CUSHION_BENCH_PROGRAM");
    return other && *other ? other : CUSHION_PROGRAM_FILE;
  }

  static bool Idle(const nlohmann::json& state) { return !state.value("blocked", true) && !state.value("busy", true); }

  static nlohmann::json Ask(ChildProgram& child, const std::string& line) {
    const auto answer = child.Ask(line, std::chrono::seconds(60));
    return answer ? nlohmann::json::parse(*answer, nullptr, false) : nlohmann::json();
  }

  // User and system time of every thread of the process so far (fields 14 and 15 of its stat).
  static double ProcessCpuSeconds(pid_t pid) {
    std::ifstream in("/proc/" + std::to_string(pid) + "/stat");
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const auto close = text.rfind(')');  // the command's name may hold spaces
    if (close == std::string::npos) return 0;
    std::istringstream fields(text.substr(close + 2));
    std::string field;
    long long user = 0, system = 0;
    for (int i = 3; i <= 15 && fields >> field; ++i) {
      if (i == 14) user = std::stoll(field);
      if (i == 15) system = std::stoll(field);
    }
    return static_cast<double>(user + system) / static_cast<double>(sysconf(_SC_CLK_TCK));
  }

  // `mirror` shows `shipped` through links, except along the path `own`, whose folders are
  // made and whose last part is left for the caller to write.
  static void MirrorBut(const std::filesystem::path& shipped, const std::filesystem::path& mirror,
                        const std::filesystem::path& own) {
    std::filesystem::path from = shipped, to = mirror;
    for (const auto& part : own) {
      std::filesystem::create_directories(to);
      for (const auto& entry : std::filesystem::directory_iterator(from))
        if (entry.path().filename() != part) std::filesystem::create_symlink(entry.path(), to / entry.path().filename());
      from /= part;
      to /= part;
    }
  }

  engine::FakeClock clock_;
  std::string dir_, data_;
  std::unique_ptr<backend::BackendServer> server_;
};

}  // namespace bench
