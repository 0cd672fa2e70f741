#pragma once
// The stage-selection view of the current level: its name, cleared stages,
// stars and cats, and its stage pages, in the home or the travel look.

#include "game/screens/lists/StageScrollView.h"
#include "game/views/SceneBase.h"
#include "platform/widgets/UIButton.h"
#include "platform/widgets/UILabel.h"

class SceneSelectStage : public SceneBase {
 public:
  engine::Ref<engine::ui::UIButton> btnPrev;                       // weak
  engine::Ref<engine::ui::UIButton> btnShop;                       // weak
  engine::Ref<engine::ui::UIButton> btnOption;                     // weak
  engine::Ref<engine::ui::UILabel> lblLevelName;                   // weak
  engine::Ref<engine::ui::UILabel> lblClearStage;                  // weak
  engine::Ref<engine::ui::UILabel> lblStar;                        // weak: optional, may be absent
  engine::Ref<StageScrollView> scrollView;                         // weak
  engine::Ref<LevelCatImageList> levelCats_Home;                   // weak
  engine::Ref<LevelCatImageList> levelCats_Travel;                 // weak
  engine::Ref<engine::GameObject> bgHome, bgTravel;                // weak
  engine::Ref<engine::GameObject> scrollBarHome, scrollBarTravel;  // weak
  engine::Ref<engine::GameObject> titleHome, titleTravel;          // weak
  engine::Ref<engine::GameObject> planeHome, planeTravel;          // weak

  Korvi::SceneType GetSceneType() override { return Korvi::SceneType::SelectStage; }
  void Init() override;
  void Enter() override;
  void Exit() override;

  void OnClick_Prev();
  void OnClick_Shop();
  void OnClick_Option();
};
