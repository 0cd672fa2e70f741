/*
 * Builds the reward popup and runs its act on tweens and coroutines. Create lays out the widgets,
 * Init turns the icon slots into Reward objects, Set fills in the look and the numbers, and
 * OnFinishOpening starts two separate coroutines: one launches the icons, the other closes the
 * popup after a computed time. As an icon's last tween finishes, OnRewardActEnd moves one share
 * from the remaining amount to the counter. Init has to come first because the slots it collects
 * bound the number of icons, and Set has to come before OnFinishOpening, which reads the amount
 * and the type.
 */
#include "game/screens/stage/PanelHintStageReward.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "foundation/text/CompositeFormat.h"
#include "game/manager/GameManager.h"
#include "game/screens/common/ScreenText.h"
#include "platform/audio/SoundKit.h"
#include "platform/widgets/EventDelegate.h"
#include "shell/data/GameData.h"
#include "shell/popup/PopupLayout.h"
#include "ui/localization/LocalizedText.h"

using engine::ui::TweenPosition;
using engine::ui::TweenScale;

namespace {
const engine::Vector3 kZero{0, 0, 0};
const engine::Vector3 kOne{1, 1, 1};
}  // namespace

// ---------------------------------------------------------------- Reward

PanelHintStageReward::Reward::Reward(engine::GameObject* slot, engine::Transform* endTarget,
                                     std::function<void()> onActEnd) {
  root = slot;
  // The two looks are found by child name, so these strings have to match the names Create gives
  // the slot's sprites.
  if (engine::Transform* t = slot->transform()->Find("Hint")) hint = t->gameObject();
  if (engine::Transform* t = slot->transform()->Find("Coin")) coin = t->gameObject();
  if (hint) hint->SetActive(false);
  if (coin) coin->SetActive(false);
  const auto positions = slot->GetComponents<TweenPosition>();
  const auto scales = slot->GetComponents<TweenScale>();
  // With fewer than two tweeners of either kind all four references stay unset and the finish
  // callback is dropped: Play then only switches the look, and GetTweenEndingTime gives 0.
  if (positions.size() < 2 || scales.size() < 2) return;
  // Within each kind the first component flies out and the second flies in, so the order in which
  // Create adds them decides their roles.
  tweenStart = positions[0];
  tweenEnd = positions[1];
  tweenStartScale = scales[0];
  tweenEndScale = scales[1];

  // The slot's laid-out position is read here because Play later moves the slot to the centre;
  // from then on the tweens hold the only record of it.
  const engine::Vector3 place = slot->transform()->localPosition();
  tweenStart->from = kZero;
  tweenStart->to = place;
  tweenStartScale->from = kZero;
  tweenStartScale->to = kOne;
  tweenStartScale->duration = tweenStart->duration;
  tweenStartScale->delay = tweenStart->delay;
  tweenEnd->from = place;
  tweenEnd->to = endTarget ? endTarget->localPosition() : place;
  // The second leg waits for the whole first leg. With no delay on the first and durations of 0.25
  // and 0.45 s, it starts at 0.25 s and ends at 0.70 s.
  tweenEnd->delay = tweenStart->delay + tweenStart->duration;
  tweenEndScale->from = kOne;
  tweenEndScale->to = kZero;
  tweenEndScale->duration = tweenEnd->duration;
  tweenEndScale->delay = tweenEnd->delay;
  // Only one of the four tweens carries the callback, so a flight reports once. The end scale has
  // the end position's delay and duration, so it finishes as the icon reaches the target.
  tweenEndScale->SetOnFinished(std::move(onActEnd));
}

void PanelHintStageReward::Reward::Play(Korvi::PuzzleRewardType type) {
  const bool isHint = type == Korvi::PuzzleRewardType::Hint;
  if (hint) hint->SetActive(isHint);
  if (coin) coin->SetActive(!isHint);
  for (engine::ui::UITweener* t :
       {static_cast<engine::ui::UITweener*>(tweenStart.get()), static_cast<engine::ui::UITweener*>(tweenEnd.get()),
        static_cast<engine::ui::UITweener*>(tweenStartScale.get()),
        static_cast<engine::ui::UITweener*>(tweenEndScale.get())}) {
    if (!t) continue;
    t->SetTweenFactor(0);
    t->ResetToBeginning();
    t->PlayForward();
  }
  // Written after the loop, so the icon starts at the centre with zero scale whatever the four
  // resets left on the shared transform.
  if (root && tweenStart) root->transform()->SetLocalPosition(tweenStart->from);
  if (root && tweenStartScale) root->transform()->SetLocalScale(tweenStartScale->from);
}

void PanelHintStageReward::Reward::SetActive(bool on) {
  if (root) root->SetActive(on);
}

float PanelHintStageReward::Reward::GetTweenEndingTime() const {
  // The second leg's delay already contains the first leg, so delay plus duration covers the whole
  // trip.
  return tweenEnd ? tweenEnd->delay + tweenEnd->duration : 0.0f;
}

// ---------------------------------------------------------------- popup

void PanelHintStageReward::Init(Korvi::PopupType type) {
  PopupBase::Init(type);
  // Cleared first so that a repeated Init does not list the same slots twice.
  rewards.clear();
  for (auto& slot : rewardList) {
    // Empty slots are skipped, so `rewards` can be shorter than `rewardList`; later code counts
    // and indexes `rewards` only.
    if (!slot) continue;
    rewards.emplace_back(slot.get(), rewardEndTarget.get(),
                         engine::ui::WeakCall(this, &PanelHintStageReward::OnRewardActEnd));
  }
}

int PanelHintStageReward::IconCount() const {
  // With five slots an amount of 3 gives 3 icons, 12 gives 5, and 0 or a negative amount gives
  // none.
  return std::max(0, std::min(rewardNum, static_cast<int>(rewards.size())));
}

// Has to match the timing in PlayIcons, since the closing coroutine does not wait for the icons.
// For 3 icons the last one starts at 0.3 s, flies 0.7 s and leaves 0.3 s of rest, 1.3 s in all.
// The first slot's flight stands for the others because Create gives the slots equal durations.
float PanelHintStageReward::CloseDelay() const {
  const float flight = rewards.empty() ? 0.0f : rewards.front().GetTweenEndingTime();
  return static_cast<float>(IconCount()) * TWEEN_DELAY + flight + CLOSE_WAIT_SECONDS;
}

void PanelHintStageReward::Set(Korvi::PuzzleRewardType type, int amount, Mode mode, GiftBoxType boxType) {
  rewardType = type;
  rewardNum = amount;
  if (lblRewardCount) lblRewardCount->SetText(Korvi::Format("+{0}", rewardNum));
  // The position in the box lists is the GiftBoxType value, so the lists must keep the enum's
  // order.
  for (std::size_t i = 0; i < closedBoxes.size(); ++i)
    if (closedBoxes[i]) closedBoxes[i]->SetActive(static_cast<int>(i) == static_cast<int>(boxType));
  for (std::size_t i = 0; i < openedBoxes.size(); ++i)
    if (openedBoxes[i]) openedBoxes[i]->SetActive(static_cast<int>(i) == static_cast<int>(boxType));

  const bool isHint = rewardType == Korvi::PuzzleRewardType::Hint;
  const GameData& data = GameData::instance();
  // The balance already holds the reward: count up to it, not past it.
  const int balance = isHint ? data.GetHint() : data.GetCoin();
  // With a balance of 30 after a reward of 5 the counter starts at 25. The inner clamp treats a
  // negative amount as 0, and the outer one keeps the start from falling below zero.
  if (hintNumActor) hintNumActor->Init(static_cast<float>(std::max(0, balance - std::max(0, rewardNum))));
  if (rewardHint) rewardHint->SetActive(isHint);
  if (receiveBtnMarkHint) receiveBtnMarkHint->SetActive(isHint);
  if (rewardCoin) rewardCoin->SetActive(!isHint);
  if (receiveBtnMarkCoin) receiveBtnMarkCoin->SetActive(!isHint);

  for (auto& m : modes)
    if (m) m->SetActive(false);
  // The enum value indexes `modes`; a value without an entry leaves all captions hidden.
  const auto index = static_cast<std::size_t>(mode);
  if (index < modes.size() && modes[index]) modes[index]->SetActive(true);
}

void PanelHintStageReward::ShowActStep(ActStep step) {
  for (std::size_t i = 0; i < actSteps.size(); ++i)
    if (actSteps[i]) actSteps[i]->gameObject()->SetActive(static_cast<int>(i) == static_cast<int>(step));
}

void PanelHintStageReward::Open(Action finishOpening, Action close) {
  PopupBase::Open(std::move(finishOpening), std::move(close));
  // Icons of an earlier act must not linger through this opening.
  for (auto& r : rewards) r.SetActive(false);
  ShowActStep(ActStep::Step_0);
  // Holds the closed box still while the popup opens.
  if (!actSteps.empty() && actSteps[0]) actSteps[0]->Stop();
}

void PanelHintStageReward::OnFinishOpening() {
  PopupBase::OnFinishOpening();
  if (!actSteps.empty() && actSteps[0]) actSteps[0]->Play();

  // The amount is split into shares rounded up, so that the icons together deliver all of it. For
  // 12 and five icons the share is (12 + 4) / 5 = 3; rounding down would give 2 each and leave 2
  // undelivered.
  remainHintNumForAct = std::max(0, rewardNum);
  const int count = IconCount();
  // No icon flies for an amount of 0, so nothing is shared out.
  hintNumPerReward = count > 0 ? (remainHintNumForAct + count - 1) / count : 0;

  // A close still pending from an earlier opening would otherwise shut this one too soon.
  if (closeRoutine_) StopCoroutine(closeRoutine_);
  closeRoutine_ = StartCoroutine(CloseAfter(CloseDelay()));

  ShowActStep(ActStep::Step_1);
  if (actSteps.size() > 1 && actSteps[1]) actSteps[1]->Play();
  // Two icon runs at once would restart each other's slots in mid-flight and deliver extra shares.
  if (iconRoutine_) StopCoroutine(iconRoutine_);
  iconRoutine_ = StartCoroutine(PlayIcons(count));
}

engine::Routine PanelHintStageReward::CloseAfter(float seconds) {
  co_await engine::WaitForSeconds{seconds};
  // The manager is looked up after the wait instead of being held across it, as it may be gone by
  // then.
  if (GameManager* manager = GameManager::instance()) manager->ClosePopupWithoutTween(popupType);
}

// `count` must not exceed the size of `rewards`, which is indexed without a check; IconCount
// guarantees that at the start.
engine::Routine PanelHintStageReward::PlayIcons(int count) {
  for (auto& r : rewards) r.SetActive(false);
  for (int i = 0; i < count; ++i) {
    // The pause comes before the first icon as well, so icon i, counted from 0, starts at (i + 1)
    // x 0.1 s. CloseDelay counts one pause per icon for this reason.
    co_await engine::WaitForSeconds{TWEEN_DELAY};
    Reward& r = rewards[static_cast<std::size_t>(i)];
    r.SetActive(true);
    r.Play(rewardType);
    engine::SoundKit::Shared().Play("SFX_UI_HintAppear");
    // A flight of 0.7 s puts the collect sound 0.3 s after the icon appears; a flight shorter than
    // the lead plays it at once.
    const float collectAt = std::max(0.0f, r.GetTweenEndingTime() - COLLECT_SOUND_LEAD);
    engine::SoundKit::Shared().Play("SFX_UI_HintCollect", -1.0f, collectAt);
  }
}

void PanelHintStageReward::OnRewardActEnd() {
  // The minimum keeps the rounded-up shares from overshooting. An amount of 7 over five icons has
  // a share of 2 and arrives as 2, 2, 2, 1, 0.
  const int add = std::min(remainHintNumForAct, hintNumPerReward);
  remainHintNumForAct -= add;
  if (hintNumActor) hintNumActor->Plus(static_cast<float>(add), 0.1f, nullptr);
}

// ---------------------------------------------------------------- layout

namespace {

namespace Make = engine::ui::Make;
using Make::At;

constexpr int kSlots = 5;
constexpr int kIconSize = 72;
constexpr float kFlyOutSeconds = 0.25f;
constexpr float kFlyInSeconds = 0.45f;
// One tint per gift box kind, Normal to Star.
const engine::Color32 kBoxTints[] = {
    {255, 179, 198, 255}, {217, 160, 102, 255}, {200, 208, 216, 255}, {255, 211, 77, 255}, {184, 156, 255, 255}};

template <class T>
T* SlotTweener(engine::GameObject* slot, float duration) {
  auto* t = slot->AddComponent<T>();
  t->duration = duration;
  // Disabled so that the slot does not start moving when built; Reward::Play starts the tweener
  // later.
  t->SetEnabled(false);
  return t;
}

// Builds one act step: five tinted boxes on the same spot, of which Set shows one, under a single
// animation. It appends to `steps`, so the calls have to come in ActStep order.
engine::GameObject* BoxStep(engine::Transform* parent, const std::string& name, const std::string& sprite,
                            const std::string& clip, std::vector<engine::Ref<engine::GameObject>>& boxes,
                            std::vector<engine::Ref<engine::Animation>>& steps) {
  engine::GameObject* step = Make::Child(parent, name, {0, -10, 0});
  // The loop's bound has to agree with kBoxTints, and its index becomes the GiftBoxType value that
  // Set compares with.
  for (int i = 0; i < 5; ++i) {
    auto* box = Make::Sprite(step, sprite + "_" + std::to_string(i), sprite, {220, 220});
    box->color = engine::Color(kBoxTints[i]);
    boxes.emplace_back(box->gameObject());
  }
  auto* animation = step->AddComponent<engine::Animation>();
  // The clip must not run on activation; Open and OnFinishOpening decide when the step stands
  // still or plays.
  animation->playAutomatically = false;
  // If the clip can't be loaded the step is still appended, so the index of the next step stays
  // right.
  if (auto* state = animation->AddClipResource(clip)) animation->SetClip(state->clip);
  steps.emplace_back(animation);
  return step;
}

}  // namespace

PanelHintStageReward* PanelHintStageReward::Create(engine::Transform* parent) {
  auto* panel = PopupLayout::Create<PanelHintStageReward>(parent, "PanelHintStageReward", 600, 720);
  engine::Transform* frame = PopupLayout::Frame(panel->gameObject());
  Korvi::Localized(PopupLayout::Title(frame, ""), "@stage.reward.title");

  // The counter at the top, where the icons land.
  engine::GameObject* counter = Make::Child(frame, "Counter", {0, 200, 0});
  // The hint and coin marks share one position because Set shows exactly one of them.
  panel->rewardHint = At(Make::Sprite(counter, "rewardHint", "SkillHint", {64, 64}), -80, 0)->gameObject();
  panel->rewardCoin = At(Make::Sprite(counter, "rewardCoin", "SkillCoin", {64, 64}), -80, 0)->gameObject();
  auto* count = At(Make::Label(counter, "lblHintNum", "0", 52), 20, 0);
  count->color = ScreenText::kInk;
  panel->hintNumActor = count->gameObject()->AddComponent<NumberPlusActor>();
  panel->hintNumActor->lblNumber = count;

  BoxStep(frame, "ActStep0", "GiftBox_Closed", "LAniHintRewardAct_0", panel->closedBoxes, panel->actSteps);
  BoxStep(frame, "ActStep1", "GiftBox_Open", "LAniHintRewardAct_1", panel->openedBoxes, panel->actSteps);
  panel->lblRewardCount = At(Make::Label(frame, "lblRewardCount", "+0", 56), 0, -150);
  panel->lblRewardCount->color = ScreenText::kInk;  // dark ink on the light paper

  // The slots fan out above the box; the target shares their parent so that positions compare.
  engine::GameObject* flight = Make::Child(frame, "Rewards", {0, -10, 0});
  // The container sits at y = -10, so this point is (-80, 200) in the frame, right on the
  // counter's hint and coin marks.
  panel->rewardEndTarget = Make::Child(flight, "RewardEndTarget", {-80, 210, 0})->transform();
  for (int i = 0; i < kSlots; ++i) {
    // The middle slot gets angle 0 and lands at (0, 130). The outer slots get -0.9 and 0.9 radians
    // and land at about (-133, 96) and (133, 96).
    const float angle = (static_cast<float>(i) - 2.0f) * 0.45f;
    engine::GameObject* slot =
        Make::Child(flight, "Reward" + std::to_string(i), {170 * std::sin(angle), 40 + 90 * std::cos(angle), 0});
    Make::Sprite(slot, "Hint", "SkillHint", {kIconSize, kIconSize});
    Make::Sprite(slot, "Coin", "SkillCoin", {kIconSize, kIconSize});
    // Fly-out before fly-in for each kind: the Reward constructor tells them apart by this order
    // alone.
    SlotTweener<TweenPosition>(slot, kFlyOutSeconds);
    SlotTweener<TweenPosition>(slot, kFlyInSeconds)->method = engine::ui::UITweener::Method::EaseIn;
    SlotTweener<TweenScale>(slot, kFlyOutSeconds);
    SlotTweener<TweenScale>(slot, kFlyInSeconds);
    // Slots stay hidden until PlayIcons activates them one by one.
    slot->SetActive(false);
    panel->rewardList.emplace_back(slot);
  }

  engine::GameObject* bonus = Make::Child(frame, "ModeBonus", {0, -230, 0});
  Korvi::Localized(Make::Label(bonus, "lblBonus", "", 36), "@stage.reward.bonus")->color = ScreenText::kInk;
  engine::GameObject* purchase = Make::Child(frame, "ModePurchase", {0, -230, 0});
  Korvi::Localized(Make::Label(purchase, "lblPurchase", "", 36), "@stage.reward.purchase")->color = ScreenText::kInk;
  // Listed in the order of the Mode values, which Set uses as the index.
  panel->modes = {bonus, purchase};
  panel->receiveBtnMarkHint =
      At(Make::Sprite(frame, "receiveBtnMarkHint", "SkillHint", {48, 48}), 0, -290)->gameObject();
  panel->receiveBtnMarkCoin =
      At(Make::Sprite(frame, "receiveBtnMarkCoin", "SkillCoin", {48, 48}), 0, -290)->gameObject();
  return panel;
}

PanelHintStageReward* PanelHintStageReward::Show(Korvi::PuzzleRewardType type, int amount, Mode mode,
                                                 GiftBoxType boxType, Action onClose) {
  GameManager* manager = GameManager::instance();
  auto* panel =
      manager ? manager->Open<PanelHintStageReward>(Korvi::PopupType::hintStageReward, std::move(onClose)) : nullptr;
  if (panel) panel->Set(type, amount, mode, boxType);
  return panel;
}
