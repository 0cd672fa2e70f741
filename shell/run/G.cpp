#include "shell/run/G.h"

#include <algorithm>

#include "platform/engine/Application.h"
#include "platform/engine/Screen.h"
#include "platform/render/Font.h"
#include "shell/data/GameData.h"

namespace {

const char* LogTypeName(engine::LogType type) {
  return type == engine::LogType::Exception ? "Exception" : "Error";
}

/// The engine gives the call site rather than a captured stack.
std::string StackTraceOf(const engine::LogEntry& e) {
  if (e.file.empty()) return e.function;
  return e.function + " (at " + e.file + ":" + std::to_string(e.line) + ")";
}

}  // namespace

namespace {
// At namespace scope, so that the hooks are listed before the start-up runs.
G::Hooks hookSet;
}  // namespace

G::Hooks& G::hooks() { return hookSet; }

std::mutex& G::logsMutex() {
  static std::mutex m;
  return m;
}

std::vector<std::string>& G::logsList() {
  static std::vector<std::string> list;
  return list;
}

void G::InitEngineSetting() {
  if (isInited_) return;
  isInited_ = true;

  engine::Screen::SetSleepTimeout(engine::SleepTimeout::SystemSetting);
  engine::QualitySettings::SetVSyncCount(0);
  engine::Application::SetTargetFrameRate(60);
  engine::RenderSettings::SetFog(false);

  hooks().initAnalytics();

  // The engine has one log event for every thread, so one listener stands
  // for the main-thread and any-thread hooks.
  logListener_ = engine::Log::AddListener([](const engine::LogEntry& e) {
    if (e.type != engine::LogType::Error && e.type != engine::LogType::Exception) return;
    OnLogMessageReceived(e.message, StackTraceOf(e), e.type);
  });

  hooks().setBannerQuestion([] { return !GameData::instance().IsPurchasedNoAds(); });
}

std::string_view G::FontSuffix(std::string_view language) {
  if (language == "ko") return "ko";
  if (language == "zh-cn" || language == "zh-tw" || language == "vi" || language == "ru") return "no";
  if (language == "ja") return "ja";
  if (language == "th") return "th";
  return "latin";
}

void G::SetupFonts(const std::string& language) {
  auto header = engine::Font::Load("Fonts/FontRef_Header");
  auto normal = engine::Font::Load("Fonts/FontRef_Normal");
  const std::string suffix(FontSuffix(language));
  // A font that cannot be loaded (already logged) leaves the reference as it
  // was rather than pointing every label at nothing.
  if (auto target = engine::Font::Load("Fonts/Local/Font_Header_" + suffix); header && target)
    header->SetReplacement(target);
  if (auto target = engine::Font::Load("Fonts/Local/Font_Normal_" + suffix); normal && target)
    normal->SetReplacement(target);
}

void G::OnLogMessageReceived(const std::string& condition, const std::string& stackTrace, engine::LogType type) {
  if (type != engine::LogType::Error && type != engine::LogType::Exception) return;
  const std::string typeName = LogTypeName(type);
  std::string text = typeName + ": " + condition + "\n" + stackTrace;
  if (text.find("Stale touch") == std::string::npos) return;
  {
    // Checked and recorded in one step, so that two threads logging the same
    // text report it once.
    std::lock_guard lock(logsMutex());
    auto& list = logsList();
    if (std::find(list.begin(), list.end(), text) != list.end()) return;
    list.push_back(text);
    if (list.size() > kMaxLogs) list.erase(list.begin());
  }
  hooks().crashLog(typeName + ":: " + condition + ":: " + stackTrace);
  hooks().recordCustomException(typeName, condition, stackTrace);
}

std::vector<std::string> G::logs() {
  std::lock_guard lock(logsMutex());
  return logsList();
}

void G::Shutdown() {
  if (logListener_) engine::Log::RemoveListener(logListener_);
  logListener_ = 0;
  isInited_ = false;
  std::lock_guard lock(logsMutex());
  logsList().clear();
}
