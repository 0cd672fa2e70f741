/*
 * Lets the player choose between home and travel levels and keeps the unlocked counts up to date.
 * Enter writes both tabs' counts, then clicks the tab that the current level belongs to;
 * OnClick_Tab fills that tab's list and the shared count label. An unlock event refreshes the
 * counts and the travel guide while the view is entered, and Exit empties both lists.
 */
#include "game/views/SceneSelectLevel.h"

#include "foundation/text/CompositeFormat.h"
#include "framework/core/EventBus.h"
#include "framework/storage/Constants.h"
#include "game/manager/GameManager.h"
#include "platform/widgets/EventDelegate.h"
#include "puzzle/tables/TableLevelPack.h"
#include "shell/run/GlobalData.h"

using Korvi::Constants;
using Korvi::GameEventType;
using Korvi::PopupType;

void SceneSelectLevel::Init() {
  SceneBase::Init();
  if (normalLevelScrollView) normalLevelScrollView->Init();
  if (travelLevelScrollView) travelLevelScrollView->Init();
  InitTabView();
  if (btnPrev) engine::ui::EventDelegate::Bind(btnPrev->onClick, this, &SceneSelectLevel::OnClickPrev);
  if (btnShop) engine::ui::EventDelegate::Bind(btnShop->onClick, this, &SceneSelectLevel::OnClickShop);
  if (btnOption) engine::ui::EventDelegate::Bind(btnOption->onClick, this, &SceneSelectLevel::OnClick_Option);
}

void SceneSelectLevel::InitTabView() {
  if (!tabView) return;
  tabView->Init();
  // Set in Init so that the handler is in place before Enter clicks a tab.
  tabView->onClickTab = engine::ui::WeakCall(this, &SceneSelectLevel::OnClick_Tab);
}

void SceneSelectLevel::Enter() {
  SceneBase::Enter();
  SetUnlockedLevelCount(TabType::home, lblUnlockedLevelCount_Home);
  SetUnlockedLevelCount(TabType::travel, lblUnlockedLevelCount_Travel);
  // Level ids from 100 up open the travel tab: 99 gives home, 100 gives travel.
  const TabType tab = GlobalData::CurLevelID >= 100 ? TabType::travel : TabType::home;
  if (tabView) tabView->Click_Tab(static_cast<int>(tab));
  Korvi::EventBus::Dispatch(GameEventType::ChangeScene, Korvi::Value(Korvi::SceneType::SelectLevel));
  RefreshTravelGuide();
}

void SceneSelectLevel::Exit() {
  SceneBase::Exit();
  if (normalLevelScrollView) normalLevelScrollView->Clear();
  if (travelLevelScrollView) travelLevelScrollView->Clear();
}

void SceneSelectLevel::SetUnlockedLevelCount(TabType tapType, engine::ui::UILabel* lblLabel) {
  if (!lblLabel) return;
  const bool travel = tapType == TabType::travel;
  const int unlocked =
      GameManager::GetUnlockedLevelCount(travel ? Constants::LEVEL_TYPE_TRAVEL : Constants::LEVEL_TYPE_NORMAL);
  const int shown = travel ? GameManager::PuzzleCountTravel() : GameManager::PuzzleCountHome();
  // With 12 unlocked and 40 in the tab the label reads "12/40".
  lblLabel->SetText(Korvi::Format("{0}/{1}", unlocked, shown));
}

void SceneSelectLevel::OnClick_Tab(int tabIndex) {
  // Both are hidden first, so the branch below only has to show its own and the two are not seen
  // together.
  if (levelTypeHome) levelTypeHome->SetActive(false);
  if (levelTypeTravel) levelTypeTravel->SetActive(false);
  // Index 0 is home; every other index falls to the travel branch.
  if (tabIndex == static_cast<int>(TabType::home)) {
    if (levelTypeHome) levelTypeHome->SetActive(true);
    if (normalLevelScrollView) normalLevelScrollView->SetDatas();
    SetUnlockedLevelCount(TabType::home, lblUnlockedLevelCount);
  } else {
    if (levelTypeTravel) levelTypeTravel->SetActive(true);
    if (travelLevelScrollView) travelLevelScrollView->SetDatas();
    SetUnlockedLevelCount(TabType::travel, lblUnlockedLevelCount);
  }
}

void SceneSelectLevel::OnGameEvent(GameEventType type, const Korvi::Value& param) {
  if (type != GameEventType::OnUnlockLevel) return;
  const std::string levelType = TableLevelPack::instance()->GetLevelType(param.Get<int>());
  // Hard levels are counted under the home tab along with the normal ones; any other type goes to
  // travel.
  const bool home = levelType == Constants::LEVEL_TYPE_NORMAL || levelType == Constants::LEVEL_TYPE_HARD;
  const TabType tab = home ? TabType::home : TabType::travel;
  SetUnlockedLevelCount(tab, lblUnlockedLevelCount);
  SetUnlockedLevelCount(tab, home ? lblUnlockedLevelCount_Home : lblUnlockedLevelCount_Travel);
  // The unlock may have taken the last travel level that could be bought, so the guide is asked
  // for again.
  RefreshTravelGuide();
}

void SceneSelectLevel::RefreshTravelGuide() {
  if (widGuideTravel) widGuideTravel->SetActive(TableLevelPack::instance()->HasBuyableTravelLevel());
}

void SceneSelectLevel::OnClickPrev() { GameManager::instance()->ChangeTo(Korvi::SceneType::title); }

void SceneSelectLevel::OnClickShop() { OpenCoinShop(); }

void SceneSelectLevel::OnClick_Option() { OpenOptionsWithoutLogin(); }
