#pragma once
// The level-selection view: a home tab and a travel tab, each with its list of
// levels and its "{0}/{1}" count of unlocked levels.

#include "game/screens/common/TabView.h"
#include "game/screens/lists/LevelScrollView.h"
#include "game/views/SceneBase.h"
#include "platform/widgets/UIButton.h"
#include "platform/widgets/UILabel.h"

class SceneSelectLevel : public SceneBase {
 public:
  /// Also the tab index.
  enum class TabType { home = 0, travel = 1 };

  engine::Ref<engine::ui::UIButton> btnPrev;                      // weak
  engine::Ref<engine::ui::UIButton> btnShop;                      // weak
  engine::Ref<engine::ui::UIButton> btnOption;                    // weak
  engine::Ref<TabView> tabView;                                   // weak
  engine::Ref<engine::ui::UILabel> lblUnlockedLevelCount;         // weak: the shown tab's count
  engine::Ref<NormalLevelScrollView> normalLevelScrollView;       // weak
  engine::Ref<engine::ui::UILabel> lblUnlockedLevelCount_Home;    // weak
  engine::Ref<engine::GameObject> levelTypeHome;                  // weak
  engine::Ref<TravelLevelScrollView> travelLevelScrollView;       // weak
  engine::Ref<engine::ui::UILabel> lblUnlockedLevelCount_Travel;  // weak
  engine::Ref<engine::GameObject> levelTypeTravel;                // weak
  engine::Ref<engine::GameObject> widGuideTravel;                 // weak

  Korvi::SceneType GetSceneType() override { return Korvi::SceneType::SelectLevel; }
  void Init() override;
  void Enter() override;
  void Exit() override;
  void OnGameEvent(Korvi::GameEventType type, const Korvi::Value& param) override;

  /// "{unlocked}/{shown}" of the tab's levels into `lblLabel`.
  void SetUnlockedLevelCount(TabType tapType, engine::ui::UILabel* lblLabel);
  void OnClick_Tab(int tabIndex);
  void OnClickPrev();
  void OnClickShop();
  void OnClick_Option();

 private:
  void InitTabView();
  void RefreshTravelGuide();
};
