#pragma once
// Versioned synchronisation of the player's user data with the backend.
//
// Init runs at every title entry after sign-in: it fetches the server's copy
// and keeps whichever copy has the higher data version (the server's on equal
// versions). After that every change raises the version and goes to the server
// in a debounced background save: a change schedules a save 250 ms of frame
// time later; changes meanwhile, or while a save is on its way, ride with it or
// with one follow-up save. A failed save is retried under the same version up
// to three times in a row.
//
// State is class-wide like user storage itself. The frame loop drives the
// delay through Update; all of it runs on the main thread.

#include "online/service/ResponseState.h"
#include "online/sync/SyncStore.h"

#include <functional>
#include <memory>
#include <string>

class UserStorageSync {
 public:
  static constexpr double kSaveDelaySeconds = 0.25;
  static constexpr double kMinSpacingSeconds = 0.25;
  static constexpr int kRetryLimit = 3;

  static void Install(std::shared_ptr<SyncStore> store);
  static void Reset();  // back to a fresh run: not inited, nothing scheduled

  /// Calls `onInited` once the data is ready; never when the fetch fails
  /// (`onFailed`, when given, then receives the state) or when the copy chosen
  /// cannot be taken (REQUEST_ERROR; the device's copy stays, saving stays off).
  /// A device copy that cannot be read never outranks the server's copy.
  static void Init(std::function<void()> onInited, std::function<void(ResponseState)> onFailed = nullptr);
  static void SaveData(bool passIncrCount, bool forceSync);
  static std::string CalcDataHash();

  static void StartLazySave();
  static void StopLazySave();
  static void DoLazySaveAsync();
  static void LazySave();
  static void OnCompleteSaveData(bool passIncrCount);

  /// Advances a scheduled save's delay by one frame's scaled time.
  static void Update(double scaledDeltaSeconds);
  /// Calls Update with the frame's scaled time in every Update phase (one hook, however often called).
  static void AttachToFrameLoop();

  static inline bool isInited = false;
  static inline bool isLocked = false;
  static inline bool isWaiting = false;
  static inline bool isDirty = false;
  static inline double lastSyncTime = -1e9;
  static inline int syncError = 0;
  static inline bool isStartedLazySave = false;

 private:
  static inline double delayLeft_ = -1.0;  // the cancellable delay; negative when none is pending
};
