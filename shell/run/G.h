#pragma once
// G: the process-wide set-up applied once at start, the per-language fonts
// and the hook that reports error logs.
//
// Analytics, crash reporting and the banner-aware span widget live in layers
// above this one; the start-up installs them as hooks before the set-up runs.
// A hook left empty logs one error line naming it and is skipped.
//
// The log hook runs on whichever thread logs. The list of texts already
// reported is therefore kept under a lock; the reporters themselves are
// called outside it.

#include <functional>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/Hook.h"
#include "platform/engine/Log.h"

class G {
 public:
  struct Hooks {
    /// Analytics start with the constants' analytics options, then the
    /// dependency check of the crash-reporting service.
    engine::Hook<void()> initAnalytics{"G::hooks().initAnalytics"};
    /// One line to the crash-reporting service's log.
    engine::Hook<void(const std::string& line)> crashLog{"G::hooks().crashLog"};
    /// A custom exception reported to analytics.
    engine::Hook<void(const std::string& type, const std::string& condition, const std::string& stackTrace)>
        recordCustomException{"G::hooks().recordCustomException"};
    /// Gives the banner-aware span widget its question "does a banner take screen space?".
    engine::Hook<void(std::function<bool()> hasBanner)> setBannerQuestion{"G::hooks().setBannerQuestion"};
  };
  static Hooks& hooks();

  /// The one-time set-up has run.
  static bool isInited() { return isInited_; }
  /// Most logs texts kept for the repeat check.
  static constexpr std::size_t kMaxLogs = 10;

  /// Screen dimming by the system, vertical sync off, 60 frames a second, fog
  /// off, analytics, the log hook and the banner question. A second call does
  /// nothing.
  static void InitEngineSetting();

  /// Points the two reference fonts at the header and normal fonts of the language.
  static void SetupFonts(const std::string& language);
  /// "ko", "no" (zh-cn, zh-tw, vi, ru), "ja", "th", else "latin".
  static std::string_view FontSuffix(std::string_view language);

  /// Reports an error or exception whose text mentions a stale touch, unless
  /// the same text is among the last ten reported. Any thread.
  static void OnLogMessageReceived(const std::string& condition, const std::string& stackTrace, engine::LogType type);

  /// The texts reported last, oldest first (a copy).
  static std::vector<std::string> logs();

  /// Removes the log hook and forgets the set-up and the reported texts, so
  /// that a later start in the same process sets up again.
  static void Shutdown();

 private:
  static inline bool isInited_ = false;
  static inline int logListener_ = 0;
  static std::mutex& logsMutex();
  static std::vector<std::string>& logsList();
};
