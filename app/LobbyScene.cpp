#include "app/LobbyScene.h"

#include <memory>
#include <string>

#include "app/PopupList.h"
#include "game/art/CoinTemplates.h"
#include "game/manager/GameManager.h"
#include "game/manager/PlayerGetChecker.h"
#include "game/manager/PlayerInfos.h"
#include "game/manager/ReviewControl.h"
#include "game/manager/SceneChanger.h"
#include "game/play/GameBlockPool.h"
#include "game/play/GameController.h"
#include "game/play/IngameCoinControl.h"
#include "game/screens/common/EdgeBar.h"
#include "game/screens/common/PanelLoading.h"
#include "game/screens/common/PanelTransition.h"
#include "game/screens/common/TabView.h"
#include "game/screens/hud/Hud.h"
#include "game/screens/lists/LevelScrollView.h"
#include "game/screens/lists/ListLayout.h"
#include "game/screens/lists/StageScrollView.h"
#include "game/views/SceneGame.h"
#include "game/views/SceneSelectLevel.h"
#include "game/views/SceneSelectStage.h"
#include "game/views/SceneTitle.h"
#include "platform/engine/DesignSize.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/LayerMask.h"
#include "platform/engine/SceneManager.h"
#include "platform/render/Camera.h"
#include "platform/render/Font.h"
#include "platform/render/SpriteAtlas.h"
#include "platform/render/Texture2D.h"
#include "platform/sdk/AdNetwork.h"
#include "platform/widgets/Make.h"
#include "platform/widgets/UILabel.h"
#include "platform/widgets/UIPanel.h"
#include "platform/widgets/UIRoot.h"
#include "platform/widgets/UISprite.h"
#include "platform/widgets/UITexture.h"
#include "shell/anim/CameraFieldOfViewModifier.h"
#include "shell/popup/PopupControl.h"
#include "shell/popup/PopupLayout.h"
#include "ui/localization/LocalizedText.h"

using namespace engine;
namespace Make = engine::ui::Make;

namespace {

// The row of buttons under the HUD row of coins and lives, clear of it.
constexpr int kTopBarY = kDesignHeight / 2 - Hud::kHeight - 60;
// The title's bottom row at rest: its captions end inside the screen's bottom edge.
constexpr float kTitleBottomRowY = -515;
// The level lists end above the banner's edge (the bottom bars' span), so no row lies under the banner.
constexpr int kLevelListHeight = 700;
constexpr float kLevelListY = 210 - kLevelListHeight / 2.0f;
const Color32 kBackground(250, 236, 214, 255);
const Color32 kFloor(238, 214, 186, 255);

ui::UITexture* Fill(GameObject* parent, const std::string& name, Vector2Int size, Color32 colour, float y = 0) {
  auto* fill = Make::Child(parent, name, {0, y, 0})->AddComponent<ui::UITexture>();
  fill->mainTexture = std::make_shared<Texture2D>(1, 1);
  fill->mainTexture->Fill(colour);
  fill->mainTexture->Apply();
  fill->SetDimensions(size.x, size.y);
  return fill;
}

ui::UILabel* Text(GameObject* parent, const std::string& name, const std::string& key, int size, float x, float y) {
  auto* label = Make::At(Korvi::Localized(Make::Label(parent, name, "", size), key), x, y);
  label->color = Color(120 / 255.0f, 72 / 255.0f, 64 / 255.0f, 1);
  return label;
}

// The view's own object (the behaviour) and its widgets' root under the UI root, on a panel of its own.
// The UI camera draws over the main camera: a view whose scene the main camera draws (the board)
// must not lay an opaque background over it.
template <class View>
View* MakeView(GameObject* uiRoot, const std::string& name, bool opaqueBackground = true) {
  auto* view = GameObject::Create(name)->AddComponent<View>();
  GameObject* widgets = Make::Child(uiRoot, name + "_UI");
  widgets->AddComponent<ui::UIPanel>();
  if (opaqueBackground) Fill(widgets, "Background", {kDesignWidth, kDesignHeight}, kBackground);
  view->uiRoot = widgets;
  widgets->SetActive(false);  // shown by the scene changer
  return view;
}

// The back, shop and options buttons along the top of a list view.
template <class View>
void TopBar(View* view) {
  GameObject* ui = EdgeBar::Create(view->uiRoot.get(), "TopBar", Korvi::UISpan::SpanType::top);
  view->btnPrev = Make::At(Make::Button(ui, "btnPrev", "Button_Grey", {120, 90}, nullptr), -270, kTopBarY);
  Make::Label(view->btnPrev.get(), "Label", "<", 44);
  view->btnShop = Make::At(Make::Button(ui, "btnShop", "Button_Orange", {120, 90}, nullptr), 130, kTopBarY);
  Make::Sprite(view->btnShop.get(), "Icon", "SkillCoin", {60, 60});
  view->btnOption = Make::At(Make::Button(ui, "btnOption", "Button_Blue", {120, 90}, nullptr), 270, kTopBarY);
  Make::Sprite(view->btnOption.get(), "Icon", "Icon_Settings", {60, 60});
}

// One tab of the level view: pressing it shows that tab's list.
void TabButton(SceneSelectLevel* view, const std::string& name, const std::string& key, float x) {
  TabBTN::Build(view->tabView.get(), view->uiRoot.get(), name, key, {x, kTopBarY - 130, 0},
                {280, 90}, 40);
}

// A round button of the title with an icon and a caption under it.
ui::UIButton* TitleButton(GameObject* parent, const std::string& name, const std::string& sprite,
                          const std::string& icon, const std::string& key, float x, float y) {
  auto* button = Make::At(Make::Button(parent, name, sprite, {120, 110}, nullptr), x, y);
  Make::Sprite(button, "Icon", icon, {64, 64});
  Text(button->gameObject(), "Label", key, 26, 0, -76);
  return button;
}

SceneTitle* BuildTitle(GameObject* uiRoot) {
  auto* view = MakeView<SceneTitle>(uiRoot, "SceneTitle");
  GameObject* ui = view->uiRoot.get();
  Fill(ui, "Floor", {kDesignWidth, 460}, kFloor, (460 - kDesignHeight) / 2.0f);
  // The title's cat model (its root at the top-left of its two cells, 1.54 by 0.77 units) drawn
  // 462 pixels wide around (0, 40), in front of the UI camera's plane.
  view->profilePivot = Make::Child(ui, "profilePivot", {-231, 155, 5})->transform();
  view->profilePivot->SetLocalScale({300, 300, 1});
  view->noCatMark = Text(ui, "noCatMark", "Title_NoCat", 40, 0, 200)->gameObject();
  view->noCatMark->SetActive(false);
  // Between the cat and the bottom row, also when the banner lifts the row.
  auto* name = Text(ui, "lblTitle", "Title_Name", 72, 0, -230);
  name->font = Font::Load("Fonts/FontRef_Header");

  // Shown at the lobby entry, once the player is signed in.
  GameObject* lobby = Make::Child(ui, "Lobby");
  view->hideBeforeLogin = {lobby};
  view->widRemainTimer = Hud::Create(lobby->transform())->noAds;
  GameObject* top = EdgeBar::Create(lobby, "TopBar", Korvi::UISpan::SpanType::top);
  view->btnProfile =
      TitleButton(top, "btnProfile", "Button_Orange", "SkillHeart", "Title_Profile", -270, kTopBarY - 60);
  view->btnOption = TitleButton(top, "btnOption", "Button_Blue", "Icon_Settings", "Title_Option", 270, kTopBarY - 60);
  view->btnRecord = TitleButton(top, "btnRecord", "Button_Blue", "Star", "Title_Record", -270, kTopBarY - 230);
  view->btnAttendance =
      TitleButton(top, "btnAttendance", "Button_Orange", "SkillTicket", "Title_Attendance", 270, kTopBarY - 230);
  // One row: the play button between the cats and the levels (shown once the
  // first stage is cleared) or over the tutorial's caption (until then).
  GameObject* bottom = EdgeBar::Create(lobby, "BottomBar", Korvi::UISpan::SpanType::bottom);
  view->btnPlayerSelect =
      TitleButton(bottom, "btnPlayerSelect", "Button_Orange", "SkillGem", "Title_Cats", -255, kTitleBottomRowY);
  view->widNewCat =
      Make::At(Make::Sprite(view->btnPlayerSelect.get(), "widNewCat", "Star", {40, 40}), 50, 45)->gameObject();
  view->widNewDeco =
      Make::At(Make::Sprite(view->btnPlayerSelect.get(), "widNewDeco", "SkillGem", {36, 36}), -50, 45)->gameObject();
  view->btnLevelSelect =
      TitleButton(bottom, "btnLevelSelect", "Button_Blue", "Star", "Title_Levels", 255, kTitleBottomRowY);
  view->btnStartPlay =
      Make::At(Make::Button(bottom, "btnStartPlay", "Button_Green", {340, 130}, nullptr), 0, kTitleBottomRowY);
  Korvi::Localized(Make::Label(view->btnStartPlay.get(), "Label", "", 56), "Title_Play");
  view->tutoStart = Text(bottom, "tutoStart", "Title_Tutorial", 30, 0, kTitleBottomRowY - 85)->gameObject();
  lobby->SetActive(false);
  return view;
}

SceneSelectLevel* BuildSelectLevel(GameObject* uiRoot) {
  auto* view = MakeView<SceneSelectLevel>(uiRoot, "SceneSelectLevel");
  GameObject* ui = view->uiRoot.get();
  TopBar(view);
  Hud::Create(ui->transform());
  view->lblUnlockedLevelCount = Text(ui, "lblUnlockedLevelCount", "", 36, -60, kTopBarY);
  view->tabView = view->gameObject()->AddComponent<TabView>();
  TabButton(view, "tabHome", "Tab_Home", -160);
  TabButton(view, "tabTravel", "Tab_Travel", 160);
  GameObject* home = Make::Child(ui, "LevelTypeHome");
  view->levelTypeHome = home;
  view->normalLevelScrollView = ListLayout::Make<NormalLevelScrollView>(
      home, "List", {640, kLevelListHeight}, 200, kLevelListY, NormalLevelScrollView::ROW_TEMPLATE);
  view->lblUnlockedLevelCount_Home = Text(home, "lblUnlockedLevelCount_Home", "", 32, -160, kTopBarY - 210);
  GameObject* travel = Make::Child(ui, "LevelTypeTravel");
  view->levelTypeTravel = travel;
  view->travelLevelScrollView = ListLayout::Make<TravelLevelScrollView>(
      travel, "List", {640, kLevelListHeight}, 200, kLevelListY, TravelLevelScrollView::ROW_TEMPLATE);
  view->lblUnlockedLevelCount_Travel = Text(travel, "lblUnlockedLevelCount_Travel", "", 32, 160, kTopBarY - 210);
  view->widGuideTravel =
      Make::At(Make::Sprite(ui, "widGuideTravel", "Star", {48, 48}), 260, kTopBarY - 130)->gameObject();
  return view;
}

SceneSelectStage* BuildSelectStage(GameObject* uiRoot) {
  auto* view = MakeView<SceneSelectStage>(uiRoot, "SceneSelectStage");
  GameObject* ui = view->uiRoot.get();
  TopBar(view);
  Hud::Create(ui->transform());
  view->lblLevelName = Text(ui, "lblLevelName", "", 48, 0, kTopBarY - 140);
  view->lblClearStage = Text(ui, "lblClearStage", "", 34, -120, kTopBarY - 210);
  view->lblStar = Text(ui, "lblStar", "", 34, 120, kTopBarY - 210);
  view->scrollView =
      ListLayout::Make<StageScrollView>(ui, "ScrollView", {680, 520}, 170, 40, StageScrollView::ROW_TEMPLATE);
  // The level's cats on their floor, along the bottom edge; the floor reaches
  // below the screen so that it still meets the edge, or the banner, when the bar is lifted.
  GameObject* bottom = EdgeBar::Create(ui, "BottomBar", Korvi::UISpan::SpanType::bottom);
  view->levelCats_Home = Make::Child(bottom, "LevelCats_Home", {0, -470, 0})->AddComponent<LevelCatImageList>();
  view->levelCats_Travel = Make::Child(bottom, "LevelCats_Travel", {0, -470, 0})->AddComponent<LevelCatImageList>();
  for (LevelCatImageList* cats : {view->levelCats_Home.get(), view->levelCats_Travel.get()})
    ListLayout::CatPlaces(cats, 12, 2, 50);
  view->bgHome = Fill(bottom, "BgHome", {kDesignWidth, 420}, kFloor, -580)->gameObject();
  view->bgTravel = Fill(bottom, "BgTravel", {kDesignWidth, 420}, Color32(206, 228, 240, 255), -580)->gameObject();
  view->scrollBarHome = Make::Child(ui, "ScrollBarHome");
  view->scrollBarTravel = Make::Child(ui, "ScrollBarTravel");
  view->titleHome = Make::Child(ui, "TitleHome");
  view->titleTravel = Make::Child(ui, "TitleTravel");
  view->planeHome = Make::Child(ui, "PlaneHome");
  view->planeTravel = Make::Child(ui, "PlaneTravel");
  return view;
}

SceneGame* BuildGame(GameObject* uiRoot, GameManager* manager) {
  auto* view = MakeView<SceneGame>(uiRoot, "SceneGame", false);
  Hud::Create(view->uiRoot->transform());
  view->gameController = GameController::Create(view->gameObject(), view->uiRoot.get());
  manager->gameController = view->gameController;
  view->inGameRewardAdButton = InGameRewardAdButton::Create(view->uiRoot->transform());
  // The hidden coins of the board, with their rising labels over the game view.
  auto* coins = manager->gameObject()->AddComponent<IngameCoinControl>();
  coins->coinPlusList = CoinTemplates::CreateCoinPlusLabels(view->uiRoot->transform());
  manager->coinControl = coins;
  return view;
}

void BuildPopups(GameObject* uiRoot, PopupControl* popups) {
  GameObject* root = Make::Child(uiRoot, "Popups");
  popups->ReloadPopupTypes();
  popups->Register(Korvi::PopupType::transition, PanelTransition::Create(root->transform()));
  popups->Register(Korvi::PopupType::loading, PanelLoading::Create(root->transform()));
  for (const LobbyPopups::Entry& entry : LobbyPopups::All())
    popups->Register(entry.type, entry.build(root->transform()));
  popups->block = PopupLayout::CreateBlock(uiRoot->transform());
}

void Build() {
  GameObject* uiRoot = ui::UIRoot::CreateWithCamera(engine::LayerMask::kUI);
  GameObject* mainCamera = GameObject::Create("MainCamera");
  mainCamera->SetTag("MainCamera");
  // In front of the board, so that the picking ray enters the blocks' colliders.
  mainCamera->transform()->SetPosition({0, 0, -10});
  // The UI cameras draw their own layers; the ad network's overlay is one of them.
  mainCamera->AddComponent<Camera>()->cullingMask = ~((1 << engine::LayerMask::kUI) | (1 << AdNetwork::kOverlayLayer));
  mainCamera->AddComponent<CameraFieldOfViewModifier>();

  // Inactive while its references are set, so that the manager wakes up with them.
  GameObject* managerObject = GameObject::Create("GameManager");
  managerObject->SetActive(false);
  auto* manager = managerObject->AddComponent<GameManager>();
  manager->popupControl = managerObject->AddComponent<PopupControl>();
  manager->sceneChanger = managerObject->AddComponent<SceneChanger>();
  manager->playerInfos = managerObject->AddComponent<PlayerInfos>();
  manager->gameBlockPool = managerObject->AddComponent<GameBlockPool>();
  manager->playerGetChecker = managerObject->AddComponent<PlayerGetChecker>();
  manager->reviewControl = managerObject->AddComponent<ReviewControl>();

  SceneChanger* changer = manager->sceneChanger.get();
  changer->scenes = {BuildTitle(uiRoot), BuildSelectLevel(uiRoot), BuildSelectStage(uiRoot),
                     BuildGame(uiRoot, manager)};
  BuildPopups(uiRoot, manager->popupControl.get());
  managerObject->SetActive(true);
}

}  // namespace

void LobbyScene::Register() { SceneManager::RegisterScene(kSceneName, &Build); }
