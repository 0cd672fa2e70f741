// The game controller's set-up of a stage and the moves between stages.

#include "game/play/GameControllerBase.h"

#include <cmath>

#include "foundation/text/CompositeFormat.h"
#include "framework/core/EventBus.h"
#include "framework/storage/Constants.h"
#include "framework/storage/EnumUtil.h"
#include "game/manager/GameManager.h"
#include "game/play/BlockMovement.h"
#include "game/play/HintButton.h"
#include "game/play/TutorialCoin.h"
#include "game/play/TutorialHint.h"
#include "game/screens/cats/CatFriendShipView.h"
#include "game/screens/common/LevelMark.h"
#include "game/screens/common/NumberPlusActor.h"
#include "game/screens/pause/PanelPauseBase.h"
#include "game/screens/progress/PanelStageMoveConfirm.h"
#include "game/screens/shop/PanelShopCoin.h"
#include "game/screens/stage/VPanelNotEnough.h"
#include "platform/anim/Animation.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/StaticState.h"
#include "platform/engine/Templates.h"
#include "platform/engine/Transform.h"
#include "platform/render/Camera.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/widgets/EventDelegate.h"
#include "platform/widgets/UIButton.h"
#include "platform/widgets/UICamera.h"
#include "platform/widgets/UILabel.h"
#include "puzzle/tables/TableLevelPack.h"
#include "puzzle/tables/TablePuzzle.h"
#include "shell/data/GameData.h"
#include "shell/run/GlobalData.h"
#include "shell/storage/UserStorage.h"
#include "shell/tables/TableStage.h"
#include "ui/anim/AnimationEndListener.h"
#include "ui/localization/LocalizedText.h"

using engine::GameObject;
using engine::Vector3;
using Korvi::GameEventType;
using Korvi::PopupType;

namespace {

// The puzzle table is asked by level pack, the stage table by level ID. These helpers do the
// translation, so a level ID must not be passed to TablePuzzle directly.
int CurPack() { return TableLevelPack::instance()->GetLevelPack(GlobalData::CurLevelID); }
int StartOf(int level) {
  return TablePuzzle::instance()->GetStartPuzzleID(TableLevelPack::instance()->GetLevelPack(level));
}
int EndOf(int level) {
  return TablePuzzle::instance()->GetEndPuzzleID(TableLevelPack::instance()->GetLevelPack(level));
}

void EnableButton(const engine::Ref<engine::ui::UIButton>& button, bool on) {
  if (button) button->SetIsEnabled(on);
}

void OnClick(const engine::Ref<engine::ui::UIButton>& button, std::function<void()> action) {
  if (button) engine::ui::EventDelegate::Set(button->onClick, std::move(action));
}

void SetText(const engine::Ref<engine::ui::UILabel>& label, std::string text) {
  if (label) label->SetText(std::move(text));
}

void SetActive(const engine::Ref<GameObject>& go, bool on) {
  if (go) go->SetActive(on);
}

const bool registered = engine::StaticState::Register(&GameControllerBase::ResetRunState);

// The stand-in while no controller lives.
GameControllerBase::PlayState& Detached() {
  static GameControllerBase::PlayState state;
  return state;
}

}  // namespace

GameControllerBase::GameControllerBase() {
  live_ = this;
  // Whatever was written while no controller lived belongs to no stage of this one.
  Detached() = PlayState{};
}

// If a second controller was built before the first is destroyed, live_ already names the second
// and must stay; only the live controller clears it.
GameControllerBase::~GameControllerBase() {
  if (live_ == this) live_ = nullptr;
}

// Resolved anew on every call. A reference kept across the making or destruction of a controller
// may belong to the wrong stage or to a destroyed object.
GameControllerBase::PlayState& GameControllerBase::Play() { return live_ ? live_->play_ : Detached(); }

void GameControllerBase::ResetRunState() {
  Detached() = PlayState{};
  solver = nullptr;
}

// ---- geometry

Vector3 GameControllerBase::GetBlockPosition(const Block& block) {
  // Rows count downwards while y grows upwards, hence the minus. Column 2, row 1 lies two cells to
  // the right of the left top position and one cell below it. The block's length plays no part.
  const float c = CellSize();
  return {LeftTopPositon().x + c * block.Column(), LeftTopPositon().y - c * block.Row(), 0};
}

Vector3 GameControllerBase::GetExitPosition() { return {LeftTopPositon().x + CellSize() * 8, 0, 0}; }

void GameControllerBase::SetTransformBlock(GameObject* object, const Block& block) {
  if (!object) return;
  engine::Transform* t = object->transform();
  if (block.IsHorizontal())
    t->SetEulerAngles({0, 0, 0});
  else
    t->SetEulerAngles({0, 180, -90});  // degrees
  if (auto* sprite = object->GetComponentInChildren<engine::SpriteRenderer>(true); sprite && sprite->sprite)
    object->SetName(sprite->sprite->name);
  t->SetPosition(GetBlockPosition(block));
}

// Hiding both first keeps at most one of the two ghosts visible. Length 2 picks hintObj_2 and any
// other length hintObj_3; the result is null when that ghost is missing.
engine::GameObject* GameControllerBase::HintBlock::Get(int length) {
  HideAll();
  GameObject* ghost = length == 2 ? hintObj_2.get() : hintObj_3.get();
  if (ghost) ghost->SetActive(true);
  return ghost;
}

void GameControllerBase::HintBlock::HideAll() {
  if (hintObj_2) hintObj_2->SetActive(false);
  if (hintObj_3) hintObj_3->SetActive(false);
}

// ---- queries

bool GameControllerBase::CheckBlock(int row, int col) const { return GameBoard() && GameBoard()->CheckBlock(row, col); }

// Block 0 is the player. It counts as out once its column is 5 or more: column 4 gives false,
// column 5 true. No board or an empty one gives false.
bool GameControllerBase::IsCleared() {
  return GameBoard() && !GameBoard()->Blocks().empty() && GameBoard()->Blocks()[0].Column() > 4;
}

bool GameControllerBase::IsCleared(int playerPow) { return GameBoard() && GameBoard()->IsCleared(playerPow); }

int GameControllerBase::GetStageMinMove() const {
  return TablePuzzle::instance()->GetMinMove(CurPack(), GlobalData::CurPuzzleID);
}

int GameControllerBase::EndStageID() const { return TablePuzzle::instance()->GetEndPuzzleID(CurPack()); }

bool GameControllerBase::IsFirstStageInFirstLevel() {
  return GlobalData::CurLevelID == Korvi::Constants::LEVEL_ID_BEGIN && GlobalData::CurPuzzleID == 1;
}

bool GameControllerBase::IsSecondStageInFirstLevel() {
  return GlobalData::CurLevelID == Korvi::Constants::LEVEL_ID_BEGIN && GlobalData::CurPuzzleID == 2;
}

// An invalid current level counts as the last, whatever levelId is. With 10 levels, 9 gives true
// and 8 false.
bool GameControllerBase::IsMaxLevel(int levelId) {
  return !Korvi::EnumUtil::IsLevel(GlobalData::CurLevelID) || levelId >= Korvi::EnumUtil::GetLevelCount() - 1;
}

// Adds to the factor rather than replacing it: starting from GameController's 0.1, the call in
// Init gives 0.103. The label shows three decimals.
void GameControllerBase::SetDragFactor(float amount) {
  dragFactor += amount;
  SetText(lblDragFactor, Korvi::Format("{0: 0.000}", dragFactor));
}

// ---- set-up

void GameControllerBase::Init() {
  BoxSize() = boxSize;
  // Block positions are worked out from LeftTopPositon(), not from the controller's field, so the
  // copy has to be made before the first stage is laid out.
  LeftTopPositon() = LeftTopPos;
  SetDragFactor(0.003f);
  OnClick(btnDragFactorDown, engine::ui::WeakCall(this, [](GameControllerBase* self) {
            if (self->dragFactor > 0) self->SetDragFactor(-0.001f);
          }));
  OnClick(btnDragFactorUp, engine::ui::WeakCall(this, &GameControllerBase::SetDragFactor, 0.001f));
  if (btnHint)
    btnHint->Init(engine::ui::WeakCall(this, &GameControllerBase::OnHint_Activate),
                  engine::ui::WeakCall(this, &GameControllerBase::OnHint_Deactivate));
  GameManager* manager = GameManager::instance();
  hintBlock().emplace(manager ? manager->GetHintBlock_2() : nullptr, manager ? manager->GetHintBlock_3() : nullptr);
  if (HintArrow) {
    hintArrowAnim = HintArrow->GetComponentInChildren<engine::Animation>(true);
    for (auto* sprite : HintArrow->GetComponentsInChildren<engine::SpriteRenderer>(true)) sprite->sortingOrder = 30;
  }
  OnClick(btnShop, [] { VPanelNotEnough::Show(PopupType::vask_ShopCoin, false); });
  OnClick(btnPause, engine::ui::WeakCall(this, &GameControllerBase::OpenPausePanel));
  OnClick(btnRetry, [] {
    if (GameManager* m = GameManager::instance()) m->OpenPopup(PopupType::retryConfirm);
  });
  OnClick(btnUnDo, engine::ui::WeakCall(this, &GameControllerBase::OnClick_UnDo));
  OnClick(btnPlayerChange, [] {
    if (GameManager* m = GameManager::instance()) m->OpenPopup(PopupType::inventory);
  });
  OnClick(btnStagePrev, engine::ui::WeakCall(this, &GameControllerBase::OnClick_StagePrev));
  OnClick(btnStageNext, engine::ui::WeakCall(this, &GameControllerBase::OnClick_StageNext));
  OnClick(btnPrev, engine::ui::WeakCall(this, &GameControllerBase::OnClick_Prev));
  UpdateNewCatAndDecoGuide();
  if (tutorialHint) tutorialHint->Init();
  // The coin tutorial needs its Init as much as the hint's: without it the
  // third stage would never ask for its coin.
  if (tutorialCoin) tutorialCoin->Init();
}

void GameControllerBase::Enter() {
  gameEventsWithParam_ = Korvi::EventBus::Subscribe(this, &GameControllerBase::OnGameEvent);
  gameEvents_ = Korvi::EventBus::Subscribe(this, &GameControllerBase::OnGameEvent_NoParam);
  entered = true;
  if (animClear) animClear->gameObject()->SetActive(false);
  const std::string bgm = TableLevelPack::instance()->GetData(GlobalData::CurLevelID).Bgm;
  if (!GlobalData::CurBgmName || *GlobalData::CurBgmName != bgm) {
    if (GameManager* manager = GameManager::instance()) manager->PlayBGM(bgm);
  }
  UpdateNewCatAndDecoGuide();
  UserStorage::SetCurLevelID(UserStorage::CurLevelID());
  ClearStage();
  // Entering takes the stage from GlobalData; SetNewLevel copies the other way, from curStageID.
  // SetPuzzle uses both, so they must agree before it runs.
  curStageID = GlobalData::CurPuzzleID;
  SetPuzzle();
}

void GameControllerBase::Exit() {
  gameEventsWithParam_.End();
  gameEvents_.End();
  entered = false;
  HideTransObj();
  // The background is hidden, not destroyed, so SetBackground can show it again when the next
  // stage has the same ID.
  if (bgParent && bgParent->childCount() > 0) bgParent->GetChild(0)->gameObject()->SetActive(false);
}

void GameControllerBase::ClearStage() {
  HintMode() = false;
  // Detached first, so that the arrow is not switched off or moved along with an object it was
  // hung under.
  DetachHintArrow();
  HideArrow();
  blockpositionList().clear();
  SetTotalMove(0);
}

// Callers set curStageID first, and GlobalData::CurLevelID too when the level changes; both are
// read from here on.
void GameControllerBase::SetNewLevel() {
  ClearStage();
  GlobalData::CurPuzzleID = curStageID;
  SetPuzzle();
}

void GameControllerBase::Replay() {
  StopRoutines();
  SetNewLevel();
}

void GameControllerBase::SetPuzzle() {
  const int level = GlobalData::CurLevelID;
  const int puzzle = GlobalData::CurPuzzleID;
  GameManager* manager = GameManager::instance();
  // Inactive objects are what the pool hands out again, so clearing must come before the blocks
  // are fetched.
  if (manager) manager->ClearBlocks();

  GameBoard() = TablePuzzle::instance()->GetPuzzle(TableLevelPack::instance()->GetLevelPack(level), puzzle);

  const TableLevelPack::Data data = TableLevelPack::instance()->GetData(level);
  // The theme and the obstacle type are settled before any block is fetched, so that the objects
  // come in the right look. An empty obstacle type sends no change.
  GlobalData::SetBlockTheme(data.GetBlocksByRandom());
  const std::string fixedType = GameManager::GetObstacleFixedType(level);
  if (!fixedType.empty()) Korvi::EventBus::Dispatch(GameEventType::ChangeFixedBlockTheme, Korvi::Value(fixedType));

  const std::vector<Block>& blocks = GameBoard()->Blocks();
  // One slot per block, all null: index i means the same block in Blocks() and gameObjs(), and a
  // block that gets no object keeps its null.
  gameObjs().assign(blocks.size(), nullptr);
  for (size_t i = 0; i < blocks.size(); ++i) {
    const Block& b = blocks[i];
    if (i == 0) {
      InitPlayer(manager ? manager->GetPlayerBlock() : nullptr, 0);
    } else {
      GameObject* go =
          manager ? manager->GetBlock(UserStorage::CurLevelID(), b.Orientation(), b.BlockType(), b.Length()) : nullptr;
      InitBlock(go, static_cast<int>(i));
    }
  }

  touchOrder = 0;
  useHint = false;
  levelClear = false;
  bestMoves = GetStageMinMove();
  TableStage* stages = TableStage::instance();
  // Taken at the start, so it still tells after the stage is solved whether it was uncleared
  // before.
  noClearedStage = !stages->IsCleared(level, puzzle);

  GlobalData::ResetGainedCoinInGame();
  UserStorage::SetCatAppearance(UserStorage::CurPlayer());
  if (stages->IsFirstPlay(level, puzzle)) stages->SetPlayed(level, puzzle);

  // With a minimum of 12, a stage without a best result shows -/12 and one solved in 15 moves
  // shows 15/12.
  const int best = stages->GetBestMoves(level, puzzle);
  SetText(lblBestMoves, Korvi::Format("{0}/{1}", best <= 0 ? std::string("-") : std::to_string(best),
                                      std::to_string(GetStageMinMove())));
  SetResultUI();
  HintButtonSet();

  // Must come before PlaceBoardTopUI, which looks for the BoardTop object that a new background
  // creates.
  SetBackground(data.BgID);

  Korvi::Localized(lblLevel.get(), data.Title_L10);
  SetText(lblStage, std::to_string(curStageID));
  if (levelMark) levelMark->Set();
  if (catFriendShipView) catFriendShipView->Set(UserStorage::CurPlayer());
  curCoin = GameData::instance().GetCoin();
  if (lblCurCoin) lblCurCoin->Init(static_cast<float>(curCoin));

  PlaceBoardTopUI();
  SetActive(runAwayCatAct, false);
  SetNextStageButton();
  SetPrevStageButton();

  // The very first stage calls for the hint by itself, and OnClick_StageNext leaves hint mode on
  // that stage out of its question.
  if (IsFirstStageInFirstLevel()) HintButtonUseHint();
  SetHintStageEnterAct();
  if (IsFirstStageInFirstLevel()) {
    if (manager) manager->OpenPopup(PopupType::tutorialStageEnter);
  } else if (IsSecondStageInFirstLevel() && !UserStorage::HintTutorial()) {
    if (tutorialHint) tutorialHint->Show();
  }
  // Sent last, so that listeners find the board, objects and labels of the new stage in place.
  Korvi::EventBus::Dispatch(GameEventType::CreatePuzzle);
}

// The index must be valid in Blocks() and gameObjs(). Without an object the error is logged and
// the slot stays null, while the rest of the stage is still set up.
void GameControllerBase::InitBlockObject(GameObject* object, int index, const std::string& tag) {
  if (!object) {
    engine::Log::Error(Korvi::Format("[GameController] no object for block {0}", index));
    return;
  }
  const Block& block = GameBoard()->Blocks()[index];
  SetTransformBlock(object, block);
  object->SetTag(tag);
  // Has to follow SetTransformBlock, which may name the object after its sprite and would
  // overwrite the index.
  object->SetName(std::to_string(index));
  if (auto* movement = object->GetComponent<BlockMovement>()) {
    movement->Init(this);
    movement->thisblockId = index;
    movement->thisBlock = block;
    movement->previousBlock = block;
    movement->startPos = LeftTopPos;
  }
  gameObjs()[index] = object;
}

// Reloads only when the ID changes; GameController starts curBgID at -1, so the first ID of 0 or
// more loads.
void GameControllerBase::SetBackground(int bgId) {
  if (!bgParent) return;
  if (bgId != curBgID) {
    // Destroyed at once, so that the new background becomes child 0 and FindWithTag cannot return
    // the old BoardTop marker.
    if (bgParent->childCount() > 0) engine::Object::DestroyImmediate(bgParent->GetChild(0)->gameObject());
    // ID 7 gives ThemeBg/ThemeBg_007.
    const std::string path = Korvi::Format("ThemeBg/ThemeBg_{0:D3}", bgId);
    if (GameObject* bg = engine::Templates::Instantiate(path, bgParent.get())) {
      GameObject* top = GameObject::Create("GameBoardTop", bg->transform());
      top->transform()->SetLocalPosition({0, 2.28f, 0});
      top->SetTag("BoardTop");
    }
    curBgID = bgId;
  }
  if (bgParent->childCount() > 0) bgParent->GetChild(0)->gameObject()->SetActive(true);
}

// Carries the marker's position from the main camera to the UI camera by way of screen
// coordinates. If a camera or the marker is missing, the widget stays where it was.
void GameControllerBase::PlaceBoardTopUI() {
  if (!uiAttachedOnBoardTop) return;
  GameObject* top = GameObject::FindWithTag("BoardTop");
  engine::Camera* main = engine::Camera::main();
  engine::ui::UICamera* ui = engine::ui::UICamera::FindCameraForLayer(uiAttachedOnBoardTop->gameObject()->layer());
  if (!top || !main || !ui || !ui->cachedCamera()) return;
  const Vector3 screen = main->WorldToScreenPoint(top->transform()->position());
  uiAttachedOnBoardTop->SetPosition(ui->cachedCamera()->ScreenToWorldPoint(screen));
  // The offset is added in local units, after the conversion, and z is set to 0 to drop the depth
  // that came with the point: y 300 becomes 340 with an offset of 40.
  Vector3 local = uiAttachedOnBoardTop->localPosition();
  local.y += uiAttachedOnBoardTopOffsetY;
  local.z = 0;
  uiAttachedOnBoardTop->SetLocalPosition(local);
}

void GameControllerBase::SetResultUI() {
  const int starNum = TableStage::instance()->GetStarNum(GlobalData::CurLevelID, GlobalData::CurPuzzleID);
  for (size_t i = 0; i < stars.size(); ++i) SetActive(stars[i], static_cast<int>(i) < starNum);
}

void GameControllerBase::UpdateNewCatAndDecoGuide() {
  if (UserStorage::HasNewCat()) {
    if (animNewCat) animNewCat->Play();
    SetActive(widNewCat, true);
  } else {
    if (animNewCat) animNewCat->Stop(false);
    SetActive(widNewCat, false);
  }
  SetActive(widNewDeco, UserStorage::DecoGuideVisible());
}

// A reward is offered only while the stage is uncleared and its reward number is not 0. The answer
// stays in canReceiveReward even when no manager can show the popup.
void GameControllerBase::SetHintStageEnterAct() {
  canReceiveReward = TablePuzzle::instance()->GetRewardNum(CurPack(), GlobalData::CurPuzzleID) != 0 &&
                     !TableStage::instance()->IsCleared(GlobalData::CurLevelID, GlobalData::CurPuzzleID);
  if (canReceiveReward) {
    if (GameManager* manager = GameManager::instance()) manager->OpenPopup(PopupType::rewardStageEnter);
  }
}

// ---- arrow and overlay

void GameControllerBase::DetachHintArrow() {
  if (HintArrow) HintArrow->transform()->SetParent(transform());
}

void GameControllerBase::HideArrow() {
  if (HintArrow) HintArrow->transform()->SetPosition({500, 500, 1});
}

void GameControllerBase::ShowTransObj() { SetActive(transObj, true); }
void GameControllerBase::HideTransObj() { SetActive(transObj, false); }

// ---- navigation

void GameControllerBase::SetNextStageButton() {
  const int level = GlobalData::CurLevelID;
  TableStage* stages = TableStage::instance();
  bool on;
  // At the last stage of a level the button leads to the first stage of the next. IsMaxLevel is
  // tested first so that the tables are not asked for a level that does not exist.
  if (curStageID == EndStageID()) {
    on = !IsMaxLevel(level) && !stages->IsLocked(level + 1, StartOf(level + 1));
  } else {
    on = !stages->IsLocked(level, curStageID + 1);
  }
  EnableButton(btnStageNext, on);
}

void GameControllerBase::SetPrevStageButton() {
  const int level = GlobalData::CurLevelID;
  bool on = false;
  // Earlier stages of the same level need no lock test. From a level's first stage the way back
  // leads to the last stage of the level before, if that is unlocked; the first level has none.
  if (curStageID != StartOf(level)) {
    on = true;
  } else if (Korvi::EnumUtil::IsLevel(level) && level != Korvi::Constants::LEVEL_ID_BEGIN) {
    on = !TableStage::instance()->IsLocked(level - 1, EndOf(level - 1));
  }
  EnableButton(btnStagePrev, on);
}

// With ask set, the move may run well after the click, so it must carry or recheck what it needs
// instead of relying on the moment of the click.
void GameControllerBase::ConfirmStageMove(bool ask, Action move) {
  if (!ask) {
    move();
    return;
  }
  PanelStageMoveConfirm::Show(std::move(move));
}

void GameControllerBase::OnClick_StageNext() {
  const int level = GlobalData::CurLevelID;
  TableStage* stages = TableStage::instance();
  Action move;
  if (curStageID != EndStageID()) {
    const int next = curStageID + 1;
    move = engine::ui::WeakCall(this, [level, next](GameControllerBase* self) {
      // Tested again here because the confirmation can lie between the click and the move.
      if (TableStage::instance()->IsLocked(level, next)) return;
      self->curStageID = next;
      self->SetNewLevel();
    });
  } else if (Korvi::EnumUtil::IsLevel(level) && level + 1 != Korvi::EnumUtil::GetLevelCount()) {
    move = engine::ui::WeakCall(this, [level](GameControllerBase* self) {
      const int first = StartOf(level + 1);
      if (TableStage::instance()->IsLocked(level + 1, first)) return;
      GlobalData::CurLevelID = level + 1;
      self->curStageID = first;
      self->SetNewLevel();
    });
  }
  (void)stages;
  // An empty move means there is no next stage, and the click then only sends its event. Otherwise
  // the player is asked when moves or a hint would be lost; the first stage's hint does not count,
  // as SetPuzzle starts it itself.
  if (move) ConfirmStageMove(totalMove != 0 || (HintMode() && !IsFirstStageInFirstLevel()), move);
  Korvi::EventBus::Dispatch(GameEventType::ClickIngameButton, Korvi::Value(std::string("NextStage")));
}

void GameControllerBase::OnClick_StagePrev() {
  const int level = GlobalData::CurLevelID;
  Action move;
  if (curStageID != StartOf(level)) {
    move = engine::ui::WeakCall(this, [](GameControllerBase* self) {
      self->curStageID--;
      self->SetNewLevel();
    });
  } else if (level != Korvi::Constants::LEVEL_ID_BEGIN) {
    move = engine::ui::WeakCall(this, [level](GameControllerBase* self) {
      GlobalData::CurLevelID = level - 1;
      self->curStageID = EndOf(level - 1);
      self->SetNewLevel();
    });
  }
  if (move) ConfirmStageMove(totalMove != 0 || HintMode(), move);
  Korvi::EventBus::Dispatch(GameEventType::ClickIngameButton, Korvi::Value(std::string("PrevStage")));
}

void GameControllerBase::OnClick_Prev() {
  GameManager* manager = GameManager::instance();
  if (!manager) return;
  engine::Ref<GameControllerBase> self(this);
  // The manager may run this after the controller is gone, so the Ref is tested before any use.
  manager->HandleInterstitial([self] {
    if (!self) return;
    self->HideTransObj();
    self->ClearStage();
    if (GameManager* m = GameManager::instance()) m->ChangeTo(Korvi::SceneType::SelectStage);
  });
}

void GameControllerBase::OpenPausePanel() {
  PanelPauseBase::Show(engine::ui::WeakCall(this,
                                            [](GameControllerBase* self) {
                                              self->HideTransObj();
                                              self->ClearStage();
                                              if (GameManager* m = GameManager::instance())
                                                m->ChangeTo(Korvi::SceneType::title);
                                            }),
                       engine::ui::WeakCall(this, &GameControllerBase::OnClick_ReplayOfPopup));
}

// Closes at most one tutorial, the hint's before the coin's, and returns true if one was on
// screen. The casts give both entries the one type the list needs.
bool GameControllerBase::CloseShownTutorial() {
  for (TutorialBase* overlay :
       {static_cast<TutorialBase*>(tutorialHint.get()), static_cast<TutorialBase*>(tutorialCoin.get())})
    if (overlay && overlay->gameObject()->activeInHierarchy()) {
      overlay->OnClick_Close();
      return true;
    }
  return false;
}

// Closes the popup that asked, then restarts as Replay does, with the overlay hidden as well so
// that the blocks can be touched again.
void GameControllerBase::OnClick_ReplayOfPopup(PopupType popupType) {
  if (GameManager* manager = GameManager::instance()) manager->ClosePopupWithoutTween(popupType);
  HideTransObj();
  StopRoutines();
  SetNewLevel();
}

// The handle is emptied too, so that a stopped routine is not taken for a running one.
void GameControllerBase::StopRoutines() {
  StopAllCoroutines();
  solveRoutine = {};
}
