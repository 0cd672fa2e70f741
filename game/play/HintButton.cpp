/*
 * Builds the hint button and moves it between three states that share one index: State, the states
 * array and the click handlers all run Normal, Using, Pause. A tap in Normal only opens PanelHint
 * and hands it UseHint, so the state changes when the popup calls back, not at the tap. Create
 * gives a button whose actions do nothing; Init connects them and the bus events, and Set readies
 * the button for a stage.
 */
#include "game/play/HintButton.h"

#include <string>

#include "framework/core/EventBus.h"
#include "game/manager/GameManager.h"
#include "game/play/PanelHint.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/widgets/EventDelegate.h"
#include "platform/widgets/Make.h"
#include "platform/widgets/Tweeners.h"
#include "platform/widgets/UIButton.h"
#include "platform/widgets/UILabel.h"
#include "shell/data/GameData.h"

using Korvi::EventBus;
using Korvi::GameEventType;
namespace Make = engine::ui::Make;

namespace {

constexpr engine::Vector2Int kButtonSize{130, 130};
// One way only: with PingPong a full beat out and back takes 0.7 s.
constexpr float kPulseSeconds = 0.35f;
constexpr float kPulseScale = 1.15f;

void ClickIngameButton(const char* name) { EventBus::Dispatch(GameEventType::ClickIngameButton, Korvi::Value(name)); }

}  // namespace

HintButton* HintButton::Create(engine::Transform* parent) {
  engine::GameObject* go = Make::Child(parent, "btnHint");
  // Inactive until its fields are set, so that Awake finds the state buttons.
  go->SetActive(false);
  auto* button = go->AddComponent<HintButton>();
  const struct {
    const char* name;
    const char* sprite;
    const char* icon;
  } looks[] = {{"Normal", "Button_Orange", "SkillHint"},
               {"Using", "Button_Green", "Icon_Pause"},
               {"Pause", "Button_Blue", "SkillHint"}};
  // The index is the State value, so looks has to keep the enum's order: looks[1], the green one,
  // becomes states[1], which SetState shows for Using.
  for (int i = 0; i < 3; i++) {
    engine::ui::UIButton* state = Make::Button(go, looks[i].name, looks[i].sprite, kButtonSize, nullptr);
    Make::Sprite(state, "Icon", looks[i].icon, {72, 72});
    button->states[i] = state;
  }
  // The count is a child of the Normal button, so it hides with it in Using and Pause; it reads 0
  // until UpdateHintCount runs.
  button->lblHintNum = Make::At(Make::Label(button->states[0].get(), "lblHintNum", "0", 30), 40, -40);
  auto* pulse = go->AddComponent<engine::ui::TweenScale>();
  pulse->from = {1, 1, 1};
  pulse->to = {kPulseScale, kPulseScale, 1};
  pulse->duration = kPulseSeconds;
  pulse->style = engine::ui::UITweener::Style::PingPong;
  pulse->method = engine::ui::UITweener::Method::EaseInOut;
  pulse->SetEnabled(false);
  button->tweener = pulse;
  go->SetActive(true);
  button->SetState(State::Normal);
  return button;
}

void HintButton::Awake() { BindClicks(); }

void HintButton::BindClicks() {
  const Action handlers[] = {engine::ui::WeakCall(this, &HintButton::OnClick_Normal),
                             engine::ui::WeakCall(this, &HintButton::OnClick_Using),
                             engine::ui::WeakCall(this, &HintButton::OnClick_Pause)};
  // Runs from Awake and again from Init, so each handler has to replace the old one; adding it
  // would make one tap act twice.
  for (int i = 0; i < 3; i++)
    if (states[i]) engine::ui::EventDelegate::Set(states[i]->onClick, handlers[i]);
}

void HintButton::Init(Action use, Action pause) {
  onUse = std::move(use);
  onPause = std::move(pause);
  // Again here, for a button whose state buttons were set after it woke.
  BindClicks();
  gameEvents_ = EventBus::Subscribe<GameEventType>(this, &HintButton::OnGameEvent);
}

void HintButton::Set() {
  SetState(State::Normal);
  UpdateHintCount();
  StopAni();
}

void HintButton::SetState(State state) {
  state_ = state;
  for (int i = 0; i < 3; i++)
    if (states[i]) states[i]->gameObject()->SetActive(i == static_cast<int>(state));
}

void HintButton::UpdateHintCount() {
  if (lblHintNum) lblHintNum->SetText(std::to_string(GameData::instance().GetHint()));
}

void HintButton::UseHint() {
  SetState(State::Using);
  if (onUse) onUse();
}

void HintButton::SetPause() {
  SetState(State::Pause);
  if (onPause) onPause();
}

void HintButton::PlayAni() {
  // A repeated OverBestMoves must not rewind a pulse that is already running.
  if (!tweener || tweener->enabled()) return;
  tweener->ResetToBeginning();
  tweener->PlayForward();
}

void HintButton::StopAni() {
  if (!tweener) return;
  tweener->SetEnabled(false);
  // Disabling leaves the scale wherever the pulse was, up to 1.15, so it is put back to 1 here.
  tweener->transform()->SetLocalScale({1, 1, 1});
}

void HintButton::OnGameEvent(GameEventType type) {
  if (type == GameEventType::ClearLevel)
    StopAni();
  else if (type == GameEventType::OverBestMoves)
    PlayAni();
}

void HintButton::OnClick_Normal() {
  PanelHint::Show(engine::ui::WeakCall(this, &HintButton::UseHint));
  ClickIngameButton("Hint");
}

void HintButton::OnClick_Using() {
  SetPause();
  ClickIngameButton("PauseHint");
}

void HintButton::OnClick_Pause() {
  ClickIngameButton("ResumeHint");
  // Resuming goes straight to UseHint without the popup, so no hint is spent; onUse therefore runs
  // for a start and for a resume alike.
  UseHint();
}
