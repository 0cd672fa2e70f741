/*
 * Builds a game controller together with its world objects around the board and, when a UI root is
 * given, its HUD. The builders create widgets, place them and store them in the controller's
 * public fields. The buttons get no action here; GameControllerBase::Init attaches the actions
 * through those fields, and SetPuzzle later fills the labels left empty. Init therefore has to run
 * after Create, and a button whose field is left unset here gets no action.
 */
#include "game/play/GameController.h"

#include <string>

#include "game/art/TutorialTemplates.h"
#include "game/play/HintButton.h"
#include "game/play/TutorialCoin.h"
#include "game/play/TutorialHint.h"
#include "game/screens/cats/CatFriendShipView.h"
#include "game/screens/common/EdgeBar.h"
#include "game/screens/common/LevelMark.h"
#include "game/screens/common/NumberPlusActor.h"
#include "game/screens/common/ScreenText.h"
#include "platform/anim/Animation.h"
#include "platform/anim/Collider.h"
#include "platform/engine/DesignSize.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Templates.h"
#include "platform/widgets/Make.h"
#include "platform/widgets/UIButton.h"
#include "platform/widgets/UILabel.h"
#include "platform/widgets/UISprite.h"
#include "ui/anim/AnimationEndListener.h"
#include "ui/localization/LocalizedText.h"

using engine::GameObject;
using engine::Vector3;
namespace Make = engine::ui::Make;

namespace {

// Below the HUD row of coins and lives.
constexpr int kTopY = engine::kDesignHeight / 2 - 150;
// Heights count upwards from the middle of the screen. Other HUD rows hang on this one: the title
// at 380 + 60 = 440, the best moves at 380 - 55 = 325 and the stage arrows at 380 - 120 = 260, so
// changing it moves them together.
constexpr int kCounterY = 380;
constexpr int kButtonsY = -470;

engine::ui::UILabel* Text(GameObject* parent, const std::string& name, const std::string& text, int size, float x,
                          float y) {
  auto* label = Make::At(Make::Label(parent, name, text, size), x, y);
  label->color = ScreenText::kLightInk;
  return label;
}

// The null action is filled in by the controller's Init. The icon is a child of the button and so
// moves with it.
engine::ui::UIButton* IconButton(GameObject* parent, const std::string& name, const std::string& back,
                                 const std::string& icon, float x, float y) {
  auto* button = Make::At(Make::Button(parent, name, back, {120, 100}, nullptr), x, y);
  Make::Sprite(button, "Icon", icon, {64, 64});
  return button;
}

engine::ui::UIButton* TextButton(GameObject* parent, const std::string& name, const std::string& text, float x,
                                 float y) {
  auto* button = Make::At(Make::Button(parent, name, "Button_Grey", {100, 90}, nullptr), x, y);
  Make::Label(button, "Label", text, 44);
  return button;
}

void BuildWorld(GameController* c) {
  // Made without a parent. SetBackground treats child 0 of this transform as the current
  // background, so nothing else should be hung under it.
  c->bgParent = GameObject::Create("BgParent")->transform();
  // While shown, the overlay's collider lies in front of every block, so the
  // picker finds it instead of a block.
  GameObject* overlay = GameObject::Create("TransObj");
  overlay->transform()->SetPosition({-0.04f, -0.26f, -1});
  overlay->AddComponent<engine::BoxCollider>()->size = {7.2f, 12.8f, 0.1f};
  // Hidden until ShowTransObj; left active, it would keep touches from the blocks.
  overlay->SetActive(false);
  c->transObj = overlay;
  // The arrow starts under the controller, where DetachHintArrow also returns it. Without the
  // template the field stays null, which Init, DetachHintArrow and HideArrow allow for.
  if (GameObject* arrow = engine::Templates::Instantiate("Game/HintArrow", c->transform())) c->HintArrow = arrow;
}

void BuildHud(GameController* c, GameObject* ui) {
  GameObject* top = EdgeBar::Create(ui, "TopBar", Korvi::UISpan::SpanType::top);
  c->btnPrev = TextButton(top, "btnPrev", "<", -290, kTopY);
  c->lblLevel = Text(top, "lblLevel", "", 36, -110, kTopY + 20);
  c->lblStage = Text(top, "lblStage", "", 44, -110, kTopY - 25);
  c->levelMark = Make::Child(top, "LevelMark", {-200, kTopY, 0})->AddComponent<LevelMark>();
  c->btnShop = IconButton(top, "btnShop", "Button_Orange", "SkillCoin", 120, kTopY);
  auto* coinLabel = Text(c->btnShop->gameObject(), "lblCurCoin", "0", 30, 0, -38);
  c->lblCurCoin = coinLabel->gameObject()->AddComponent<NumberPlusActor>();
  // The actor needs its label before SetPuzzle calls its Init with the coin count.
  c->lblCurCoin->lblNumber = coinLabel;
  c->btnPause = IconButton(top, "btnPause", "Button_Blue", "Icon_Pause", 280, kTopY);

  c->lblCurrentMoves = Text(ui, "lblCurrentMoves", "0", 72, 0, kCounterY);
  Korvi::Localized(Text(ui, "lblMovesTitle", "", 30, 0, kCounterY + 60), "game.moves");
  c->lblBestMoves = Text(ui, "lblBestMoves", "-/0", 34, 0, kCounterY - 55);
  // The stars stand at x 190, 240 and 290. They must be added in this order, because SetResultUI
  // shows those whose index is below the star number.
  for (int i = 0; i < 3; i++) {
    auto* star =
        Make::At(Make::Sprite(ui, "Star" + std::to_string(i + 1), "Star", {48, 48}), 190 + i * 50.0f, kCounterY);
    c->stars.emplace_back(star->gameObject());
  }
  // The stage arrows face each other on one row, below the back button's corner; the
  // friendship gauge sits between them.
  c->btnStagePrev = TextButton(ui, "btnStagePrev", "<", -290, kCounterY - 120);
  c->catFriendShipView = Make::At(CatFriendShipView::Create(ui->transform()), -100, kCounterY - 130);
  c->btnStageNext = TextButton(ui, "btnStageNext", ">", 290, kCounterY - 120);
  c->uiAttachedOnBoardTop = Make::Child(ui, "UIAttachedOnBoardTop")->transform();
  // PlaceBoardTopUI sets the anchor at the top of the board and then raises it by this much.
  c->uiAttachedOnBoardTopOffsetY = 40;

  GameObject* bottom = EdgeBar::Create(ui, "BottomBar", Korvi::UISpan::SpanType::bottom);
  c->btnUnDo = IconButton(bottom, "btnUnDo", "Button_Green", "Icon_Undo", -240, kButtonsY);
  c->btnRetry = IconButton(bottom, "btnRetry", "Button_Green", "Icon_Retry", -80, kButtonsY);
  c->btnPlayerChange = IconButton(bottom, "btnPlayerChange", "Button_Blue", "SkillHeart", 80, kButtonsY);
  // Both badges belong to the change button at x 80: one sits 40 to its right at 120, the other 40
  // to its left at 40.
  c->widNewCat = Make::At(Make::Sprite(bottom, "widNewCat", "Icon_New", {32, 32}), 120, kButtonsY + 40)->gameObject();
  c->widNewDeco = Make::At(Make::Sprite(bottom, "widNewDeco", "Icon_New", {32, 32}), 40, kButtonsY + 40)->gameObject();
  // Where the hint tutorial points.
  c->btnHint = Make::At(HintButton::Create(bottom->transform()), 250, kButtonsY);
  c->hintButtonGuide =
      Make::At(Make::Sprite(bottom, "HintButtonGuide", "Star", {40, 40}), 290, kButtonsY + 60)->gameObject();
  c->hintButtonGuide->SetActive(false);
  c->tutorialHint = TutorialTemplates::CreateTutorialHint(ui->transform());
  c->tutorialCoin = TutorialTemplates::CreateTutorialCoin(ui->transform());

  c->Solvingobj = Korvi::Localized(Text(ui, "Solvingobj", "", 40, 0, 0), "game.solving")->gameObject();
  c->Solvingobj->SetActive(false);
  c->runAwayCatAct = Make::Child(ui, "RunAwayCatAct");
  c->runAwayCatAct->SetActive(false);

  GameObject* banner = Make::Child(ui, "StageClear", {0, 120, 0});
  // Its large text is rendered with the view rather than in the frame of the first clear.
  Korvi::Localized(Text(banner, "Label", "", 80, 0, 0), "game.stageclear")->printedSize();
  auto* anim = banner->AddComponent<engine::Animation>();
  anim->AddClipResource("LAni_stageclear_in");
  anim->AddClipResource("LAni_stageclear_out");
  // Otherwise a clip could start as soon as the banner is activated.
  anim->playAutomatically = false;
  c->animClear = banner->AddComponent<Korvi::AnimationEndListener>();
  c->animClear->anim = anim;
  banner->SetActive(false);
}

}  // namespace

// Without a view the controller is made with no parent, and without a UI root the widget fields
// stay null and the star list empty.
GameController* GameController::Create(GameObject* view, GameObject* uiRoot) {
  GameObject* go = GameObject::Create("GameController", view ? view->transform() : nullptr);
  auto* controller = go->AddComponent<GameController>();
  BuildWorld(controller);
  if (uiRoot) BuildHud(controller, uiRoot);
  return controller;
}
