/*
 * Plays the stage result in sequence: the stars, then the friendship gauge, then the report that
 * the opening act has ended. Init collects each star's tweens and sound; Set loads the numbers and
 * starts SetStars, whose timer leads through OnEndStarAct to StartFriendShipAct. SkipAct jumps to
 * the final picture instead, and actEnded_ marks that the end was reached. Coins are counted apart
 * from this, from OnFinishOpening. The cat and the star effects are drawn by renderers, so their
 * sorting order is renewed in each LateUpdate.
 */
#include "game/screens/stage/PanelClear.h"

#include <algorithm>
#include <cmath>

#include "foundation/text/CompositeFormat.h"
#include "framework/storage/EnumUtil.h"
#include "framework/time/TaskUtil.h"
#include "game/manager/GameManager.h"
#include "game/screens/cats/CatFriendShipView.h"
#include "game/screens/common/BackendFlow.h"
#include "game/screens/stage/VPanelNotEnough.h"
#include "online/service/GameService.h"
#include "platform/anim/Animation.h"
#include "platform/anim/ParticleSystem.h"
#include "platform/audio/SoundKit.h"
#include "platform/widgets/EventDelegate.h"
#include "platform/widgets/UIPanel.h"
#include "shell/data/GameData.h"
#include "shell/run/GlobalData.h"
#include "shell/storage/UserStorage.h"

using Korvi::GameEventType;
using Korvi::PopupType;

int PanelClear::StageCoins() { return GlobalData::GetRewardCoin() + GlobalData::GetSearchedCoin(); }

// A cat missing from the table needs nothing (0): its gauge shows full.
int PanelClear::FriendShipTotal(int catId) { return CatFriendShipView::FriendShipTarget(catId); }

void PanelClear::Init(PopupType type) {
  PanelClearBase::Init(type);
  // Both lists stay parallel to stars: an empty star still adds an empty entry, so SetStars can
  // use one index for all three. Init must therefore run before Set and after stars is filled.
  tweensForStar.clear();
  soundsForStar.clear();
  for (auto& star : stars) {
    std::vector<engine::Ref<engine::ui::UITweener>> tweens;
    Korvi::UIPlaySoundKit* sound = nullptr;
    if (star) {
      for (auto* t : star->GetComponentsInChildren<engine::ui::UITweener>(true)) tweens.emplace_back(t);
      auto sounds = star->GetComponentsInChildren<Korvi::UIPlaySoundKit>(true);
      if (!sounds.empty()) sound = sounds.front();
    }
    tweensForStar.push_back(std::move(tweens));
    soundsForStar.emplace_back(sound);
  }
  if (btnStages) engine::ui::EventDelegate::Bind(btnStages->onClick, this, &PanelClear::OnClick_Stages);
  if (btnReplay) engine::ui::EventDelegate::Bind(btnReplay->onClick, this, &PanelClear::OnClick_Replay);
}

void PanelClear::Set(int totalMove, int starCount, int, Korvi::GameClearResult clearResult, bool, Action openingActEnd,
                     OnClick stagesAction, OnClick nextAction, OnClick replayAction) {
  actEnded_ = false;
  SetBase(totalMove, clearResult, std::move(openingActEnd), std::move(nextAction));
  onClickStages = std::move(stagesAction);
  starNum = starCount;
  onClickReplay = std::move(replayAction);
  if (titleRescue) titleRescue->SetActive(true);
  if (titleComeBack) titleComeBack->SetActive(false);
  if (gainedCoinActor) gainedCoinActor->Init(0);

  // Forgotten before the old cat is destroyed, so that no entry of the last opening is kept.
  overlay_.clear();
  if (catPivot) {
    if (catPivot->childCount() > 0) engine::Object::DestroyImmediate(catPivot->GetChild(0)->gameObject());
    GameManager* manager = GameManager::instance();
    // The popup is drawn by the UI camera: the cat goes on its layer.
    if (engine::GameObject* cat =
            manager ? manager->CreatePlayerForUI(UserStorage::CurPlayer(), catPivot.get()) : nullptr) {
      if (auto* animation = cat->GetComponent<engine::Animation>()) {
        if (auto* idle = animation->GetState("LAniCatIdle_downIdle")) idle->wrapMode = engine::WrapMode::Loop;
        animation->Play("LAniCatIdle_downIdle");
      }
      for (auto* r : cat->GetComponentsInChildren<engine::Renderer>(true)) overlay_.push_back({r, r->sortingOrder});
    }
  }
  for (auto& fx : starParticles)
    if (fx)
      for (auto* r : fx->GetComponentsInChildren<engine::Renderer>(true)) overlay_.push_back({r, r->sortingOrder});
  KeepOverlayAbovePanels();

  SetFriendShipProgress();
  // Assigned before SetStars, which schedules the call that reads it.
  onEndStarAct = engine::ui::WeakCall(this, &PanelClear::StartFriendShipAct);
  SetStars(starNum);
}

void PanelClear::ShowFriendShip(int shown, int total) {
  if (lblFriendShipProgress) lblFriendShipProgress->SetText(Korvi::Format("{0}/{1}", shown, total));
}

// Takes the stored friendship as already holding this stage's stars and starts the gauge before
// them. With 12 stored, 3 stars and a total of 20, the label reads 9/20 and the gauge is readied
// from 0.45 to 0.6.
void PanelClear::SetFriendShipProgress() {
  const int cat = UserStorage::CurPlayer();
  catAtMax_ = UserStorage::IsCatLevelMax(cat);
  // A cat at its top level leaves friendShipTotal_ untouched; the later steps test catAtMax_
  // before they use it.
  if (catAtMax_) {
    if (lblFriendShipProgress) lblFriendShipProgress->SetText("MAX");
    if (friendShipGaugeActor) friendShipGaugeActor->ReadyAct(1, 1);
    return;
  }
  const int f = UserStorage::GetFriendShip(cat);
  friendShipTotal_ = FriendShipTotal(cat);
  ShowFriendShip(f - starNum, friendShipTotal_);
  if (!friendShipGaugeActor) return;
  // A cat that needs nothing more is full; a total of 0 must not divide.
  if (friendShipTotal_ <= 0)
    friendShipGaugeActor->ReadyAct(1, 1);
  else
    friendShipGaugeActor->ReadyAct(static_cast<float>(f - starNum) / static_cast<float>(friendShipTotal_),
                                   static_cast<float>(f) / static_cast<float>(friendShipTotal_));
}

void PanelClear::SetStars(int count) {
  for (auto& s : stars)
    if (s) s->SetActive(false);
  for (auto& p : starParticles)
    if (p) p->SetActive(false);
  float actSeconds = 0;
  const int shown = std::min(count, static_cast<int>(stars.size()));
  for (int i = 0; i < shown; ++i) {
    const auto index = static_cast<std::size_t>(i);
    if (stars[index]) stars[index]->SetActive(true);
    if (index < starParticles.size() && starParticles[index]) {
      starParticles[index]->SetActive(true);
      if (auto* ps = starParticles[index]->GetComponent<engine::ParticleSystem>()) {
        ps->Clear();
        ps->Play();
      }
    }
    // Restarted for each star, so the wait comes from the last one shown: tweens of 0.2 + 0.5 and
    // 0.4 + 0.6 seconds give 1.0. With no star it stays 0.
    actSeconds = 0;
    for (auto& t : tweensForStar[index]) {
      if (!t) continue;
      t->ResetToBeginning();
      t->PlayForward();
      actSeconds = std::max(actSeconds, t->delay + t->duration);
    }
    if (soundsForStar[index]) soundsForStar[index]->Play();
  }
  // Stops the timer of an earlier Set, which would otherwise start the friendship act too early.
  starActEnd_.Stop();
  starActEnd_ = Korvi::TaskUtil::DelayCall(actSeconds, engine::ui::WeakCall(this, &PanelClear::OnEndStarAct));
}

void PanelClear::OnEndStarAct() {
  if (Action act = onEndStarAct) act();
}

void PanelClear::StartFriendShipAct() {
  engine::Ref<PanelClear> self(this);
  auto end = [self] {
    // SkipAct may have ended the act already; this path must not report the end again.
    if (!self || self->actEnded_) return;
    // Writes the stored value, so the label ends on the exact number and not on a rounded gauge
    // value.
    if (!self->catAtMax_)
      self->ShowFriendShip(UserStorage::GetFriendShip(UserStorage::CurPlayer()), self->friendShipTotal_);
    self->actEnded_ = true;
    self->OnOpeningActEnd();
  };
  if (catAtMax_ || !friendShipGaugeActor) return end();
  friendShipGaugeActor->Act(
      FRIENDSHIP_ACT_SECONDS,
      [self](float value) {
        // Rounds up to whole points: a total of 20 at 0.46 gives 9.2 and shows 10/20.
        if (self)
          self->ShowFriendShip(static_cast<int>(std::ceil(self->friendShipTotal_ * value)), self->friendShipTotal_);
      },
      end);
}

void PanelClear::OnFinishOpening() {
  PanelClearBase::OnFinishOpening();
  UpdateCoins();
}

// Moves the counter on to the present stage coins. It first jumps to the number it was heading
// for, then adds the difference: heading for 30 with 50 coins now, it shows 30 and counts up 20.
// An equal or lower total leaves it at the old target.
void PanelClear::UpdateCoins() {
  if (!gainedCoinActor) return;
  gainedCoinActor->Stop();
  const float target = gainedCoinActor->GetTargetNumber();
  gainedCoinActor->Init(target);
  const int coins = StageCoins();
  if (static_cast<float>(coins) > target)
    gainedCoinActor->Plus(static_cast<float>(coins) - target, COIN_ACT_SECONDS, nullptr);
}

void PanelClear::CancelOpeningActEnd() {
  if (friendShipGaugeActor) friendShipGaugeActor->SkipAct();
}

void PanelClear::SkipAct() {
  if (actEnded_) return;
  for (auto& p : starParticles)
    if (p) p->SetActive(false);
  for (auto& tweens : tweensForStar)
    for (auto& t : tweens) {
      if (!t) continue;
      // Puts the tween at its end; disabling it keeps it from moving on from there.
      t->Sample(1, true);
      t->SetEnabled(false);
    }
  if (friendShipGaugeActor) friendShipGaugeActor->SkipAct();
  if (!catAtMax_) ShowFriendShip(UserStorage::GetFriendShip(UserStorage::CurPlayer()), friendShipTotal_);
  // Without this the pending timer would still start the friendship act after the skip.
  starActEnd_.Stop();
  if (gainedCoinActor) {
    gainedCoinActor->Stop();
    gainedCoinActor->Init(static_cast<float>(StageCoins()));
  }
  actEnded_ = true;
  OnOpeningActEnd();
}

// Stands for the replay button too: without btnStages the replay click is refused as well.
bool PanelClear::IsButtonsDisabled() { return !btnStages || !btnStages->isEnabled(); }

// Locked only at the last puzzle of a pack, when no level follows: with a level count of 50 that
// is level 49, while 48 still has a next one. An id that is not a level is locked there too.
bool PanelClear::IsNextLocked() {
  const int L = GlobalData::CurLevelID, P = GlobalData::CurPuzzleID;
  if (!IsLastPuzzleOfPack(L, P)) return false;
  return !Korvi::EnumUtil::IsLevel(L) || L >= Korvi::EnumUtil::GetLevelCount() - 1;
}

void PanelClear::SetButtonsActive(bool on) {
  PanelClearBase::SetButtonsActive(on);
  for (engine::GameObject* go :
       {btnStages ? btnStages->gameObject() : nullptr, btnReplay ? btnReplay->gameObject() : nullptr,
        stageButtonDesc.get(), replaytButtonDesc.get()})
    if (go) go->SetActive(on);
}

void PanelClear::StopAllSound() {
  for (auto& sound : soundsForStar)
    if (sound) engine::SoundKit::Shared().Stop(sound->audioID);
}

void PanelClear::OnGameEvent(GameEventType type, const Korvi::Value& param) {
  PanelClearBase::OnGameEvent(type, param);
  if (type == GameEventType::ClosePanel && param == Korvi::Value(PopupType::hintStageReward)) UpdateCoins();
}

void PanelClear::OnClick_Stages() {
  if (IsButtonsDisabled()) return;
  if (OnClick act = onClickStages) act(popupType, watchAds);
}

void PanelClear::OnClick_Replay() {
  if (IsButtonsDisabled()) return;
  if (GameData::instance().CanBuy(Money::DEFAULT_PRICE_LIFE_1))
    return ProcGameRetry(GlobalData::CurLevelID, GlobalData::CurPuzzleID);
  VPanelNotEnough::Show(PopupType::vask_ShopLife, true);
}

void PanelClear::ProcGameRetry(int level, int stage) {
  GameManager* manager = GameManager::instance();
  if (!manager) return;
  manager->OpenBlock();
  engine::Ref<PanelClear> self(this);
  GameService::GameRetry(
      level, stage,
      [self](const GameService::Json&) {
        // Closed before self is tested, so the block is lifted even when the popup is gone.
        if (GameManager* m = GameManager::instance()) m->CloseBlock();
        if (!self) return;
        if (OnClick act = self->onClickReplay) act(self->popupType, self->watchAds);
      },
      [self, level, stage](ResponseState state) {
        // The retry handed over repeats the call with the same level and stage, and does nothing
        // once the popup is gone.
        BackendFlow::ActionFailed(state, BackendFlow::Routing::full,
                                  engine::ui::WeakCall(self, &PanelClear::ProcGameRetry, level, stage));
      });
}

void PanelClear::LateUpdate() { KeepOverlayAbovePanels(); }

void PanelClear::KeepOverlayAbovePanels() {
  if (panels.empty() || !panels.back()) return;
  // One above the last panel's depth: depth 40 and a base order of 2 give 43. It works from the
  // stored order, so a repeat at the same depth gives the same result.
  const int above = panels.back()->depth() + 1;
  for (auto& o : overlay_)
    if (o.renderer) o.renderer->sortingOrder = above + o.baseOrder;
}

PanelClear* PanelClear::Show(int totalMove, int starCount, int addedStarNum, Korvi::GameClearResult clearResult,
                             bool hideBtnDaily, Action openingActEnd, OnClick stagesAction, OnClick nextAction,
                             OnClick replayAction) {
  GameManager* manager = GameManager::instance();
  auto* panel = manager ? manager->Open<PanelClear>(Korvi::PopupType::clear) : nullptr;
  if (panel)
    panel->Set(totalMove, starCount, addedStarNum, clearResult, hideBtnDaily, std::move(openingActEnd),
               std::move(stagesAction), std::move(nextAction), std::move(replayAction));
  return panel;
}
