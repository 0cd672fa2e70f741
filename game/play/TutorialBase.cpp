/*
 * Holds the open and close sequence the tutorial overlays share, announcing both ends on the event
 * bus. Init must run first, as it binds the close button and the event handler.
 */
#include "game/play/TutorialBase.h"

#include "framework/core/EventBus.h"
#include "framework/storage/Constants.h"
#include "platform/engine/GameObject.h"
#include "platform/widgets/EventDelegate.h"
#include "platform/widgets/UIButton.h"
#include "shell/run/GlobalData.h"

using Korvi::EventBus;
using Korvi::GameEventType;

void TutorialBase::Init() {
  Hide();
  if (btnClose) engine::ui::EventDelegate::Bind(btnClose->onClick, this, &TutorialBase::OnClick_Close);
  // The handler is virtual, so an override in a derived class receives the events.
  gameEvents_ = EventBus::Subscribe<GameEventType>(this, &TutorialBase::OnGameEvent_NoParam);
}

void TutorialBase::Show() {
  EventBus::Dispatch(GameEventType::Tutorial_Start);
  gameObject()->SetActive(true);
  // Placed before the flag is set, through hooks that derived classes override.
  SetPosition();
  CheckTutorialPlaying();
}

void TutorialBase::Hide() { gameObject()->SetActive(false); }

void TutorialBase::OnClick_Close() {
  Hide();
  EventBus::Dispatch(GameEventType::Tutorial_End);
}

bool TutorialBase::IsTutorialStage() {
  return GlobalData::CurLevelID == Korvi::Constants::LEVEL_ID_BEGIN && GlobalData::CurPuzzleID >= 1 &&
         GlobalData::CurPuzzleID <= 3;
}
