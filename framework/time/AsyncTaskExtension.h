#pragma once
// Wraps an awaitable so that its start and end are announced to log
// listeners, optionally with the time it took. No text is formatted here.

#include <functional>

#include "framework/core/Event.h"
#include "framework/time/DateTime.h"
#include "platform/engine/Task.h"

namespace Korvi {

class AsyncTaskExtension {
 public:
  static inline Event<const std::string&> OnStartLog;
  static inline Event<const std::string&> OnFinishLog;
  static inline Event<const std::string&> OnStartTimeLog;
  static inline Event<const std::string&, TimeSpan> OnFinishTimeLog;

  /// A failed task gives no finish event; the returned task fails the same way.
  template <class T>
  static engine::Task<T> WithLog(engine::Task<T> task, std::string message) {
    if (!OnStartLog.empty()) OnStartLog.Raise(message);
    if constexpr (std::is_void_v<T>) {
      co_await std::move(task);
      if (!OnFinishLog.empty()) OnFinishLog.Raise(message);
    } else {
      T value = co_await std::move(task);
      if (!OnFinishLog.empty()) OnFinishLog.Raise(message);
      co_return value;
    }
  }

  template <class T>
  static engine::Task<T> WithTimeLog(engine::Task<T> task, std::string message) {
    const DateTime started = DateTime::Now();
    if (!OnStartTimeLog.empty()) OnStartTimeLog.Raise(message);
    if constexpr (std::is_void_v<T>) {
      co_await std::move(task);
      if (!OnFinishTimeLog.empty()) OnFinishTimeLog.Raise(message, DateTime::Now() - started);
    } else {
      T value = co_await std::move(task);
      if (!OnFinishTimeLog.empty()) OnFinishTimeLog.Raise(message, DateTime::Now() - started);
      co_return value;
    }
  }
};

}  // namespace Korvi
