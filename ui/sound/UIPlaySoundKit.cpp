/*
 * Sends the sound to the shared kit; enabling and disabling play without asking canPlay, unlike
 * the touch reports.
 */
#include "ui/sound/UIPlaySoundKit.h"

#include "platform/audio/SoundKit.h"

namespace Korvi {

bool UIPlaySoundKit::canPlay() const { return enabled() && WidgetButtonAllows(*this); }

void UIPlaySoundKit::Play() { engine::SoundKit::Shared().Play(audioID, volume, delay, startTime); }

void UIPlaySoundKit::OnEnable() {
  if (trigger == Trigger::OnEnabled) Play();
}

void UIPlaySoundKit::OnDisable() {
  if (trigger == Trigger::OnDisabled) Play();
}

}  // namespace Korvi
