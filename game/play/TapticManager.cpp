/*
 * Both calls go through Tick, which reads the haptics setting anew each time, so a changed setting
 * counts from the next tick.
 */
#include "game/play/TapticManager.h"

#include "framework/device/VibrationControl.h"
#include "shell/storage/UserStorage.h"

namespace {

void Tick(Korvi::VibrationStyle style) {
  if (UserStorage::Taptic()) Korvi::VibrationControl::Vibrate(style, false);
}

}  // namespace

void TapticManager::Selection() { Tick(Korvi::VibrationStyle::SELECTION); }
void TapticManager::Success() { Tick(Korvi::VibrationStyle::SUCCESS); }
