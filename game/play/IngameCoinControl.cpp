/*
 * Hides coins under covered board cells and counts them as found when they are uncovered.
 * IngameCoinControl makes its coin objects and the table of cell centres in Init; at CreatePuzzle
 * it hides the old coins, may draw new ones and then announces FinishPuttingCoinStep. A shown coin
 * listens on the event bus for itself, and a find runs back through onClick to OnClickCoin, which
 * raises the counter and plays a free IngameCoinPlus label. A cell is passed around as one index,
 * row x 6 + column.
 */
#include "game/play/IngameCoinControl.h"

#include <algorithm>

#include "foundation/math/MathUtil.h"
#include "foundation/text/CompositeFormat.h"
#include "framework/core/EventBus.h"
#include "game/manager/CatAssembly.h"
#include "game/play/GameControllerBase.h"
#include "game/play/TapticManager.h"
#include "game/play/TutorialBase.h"
#include "platform/anim/Animation.h"
#include "platform/anim/Collider.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Templates.h"
#include "platform/engine/Transform.h"
#include "platform/render/Camera.h"
#include "platform/widgets/EventDelegate.h"
#include "platform/widgets/Tweeners.h"
#include "platform/widgets/UICamera.h"
#include "platform/widgets/UILabel.h"
#include "shell/run/GlobalData.h"

using Korvi::EventBus;
using Korvi::GameEventType;

namespace {

constexpr const char* kFoundClip = "LAniCoin_Get";

// The controller's CheckBlock, which asks the same board; read here without
// the controller so that the coins work whoever set the board.
bool CheckBlock(int row, int col) {
  // Without a board no cell counts as covered, so PutCoins has no candidates.
  return GameControllerBase::GameBoard() && GameControllerBase::GameBoard()->CheckBlock(row, col);
}

}  // namespace

// ---- IngameCoin

void IngameCoin::Init(IngameCoinControl* coinOwner, OnClick click) {
  owner = coinOwner;
  onClick = std::move(click);
  coll = GetComponent<engine::BoxCollider>();
  SetState(StateType::Normal);
}

void IngameCoin::SetState(StateType state) {
  for (auto& s : states)
    if (s) s->SetActive(false);
  if (auto& shown = states[static_cast<int>(state)]) shown->SetActive(true);
  if (state == StateType::Touch) {
    if (anim) anim->Play(kFoundClip);
    CatAssembly::PlaySound("SFX_Coin");
  }
}

void IngameCoin::Show(int r, int c, float x, float y, float z) {
  row = r;
  col = c;
  transform()->SetPosition({x, y, z});
  gameObject()->SetActive(true);
  if (coll) coll->SetEnabled(true);
  // The coin objects are reused, so the mark of an earlier find has to go, or both event handlers
  // would ignore this coin.
  get = false;
  SetState(StateType::Normal);
  gameEvents_ = EventBus::Subscribe<GameEventType>(this, &IngameCoin::OnGameEvent_NoParam);
  gameEventsWithParam_ = EventBus::Subscribe<GameEventType>(this, &IngameCoin::OnGameEvent);
}

void IngameCoin::Hide() {
  gameObject()->SetActive(false);
  if (coll) coll->SetEnabled(false);
  // A hidden coin must not hear BlockMoveEnd: its old cell may be free on the new board, and it
  // would be counted as found.
  gameEvents_.End();
  gameEventsWithParam_.End();
}

void IngameCoin::ClickCoin() {
  // get is tested in the two event handlers and not here, so any other caller has to test it
  // first. The owner is told while the coin still shows its Normal state.
  if (onClick) onClick(this);
  get = true;
  if (coll) coll->SetEnabled(false);
  SetState(StateType::Touch);
}

void IngameCoin::OnGameEvent_NoParam(GameEventType type) {
  if (type == GameEventType::BlockMoveEnd && !get && !CheckBlock(row, col)) ClickCoin();
}

void IngameCoin::OnGameEvent(GameEventType type, const Korvi::Value& param) {
  if (type != GameEventType::ClearLevelPreNotice || get) return;
  const int* exitRow = param.TryGet<int>();
  // CheckBlock is not asked: a coin in the exit row is found even while its cell is covered.
  if (exitRow != nullptr && *exitRow == row) ClickCoin();
}

// ---- IngameCoinPlus

void IngameCoinPlus::Init() {
  mainCamera = engine::Camera::main();
  if (auto* ui = engine::ui::UICamera::FindCameraForLayer(gameObject()->layer())) uiCamera = ui->cachedCamera();
  if (tweenAlpha) {
    tweenAlpha->SetEnabled(false);
    tweenAlpha->SetValue(1);
    tweenAlpha->SetOnFinished(engine::ui::WeakCall(this, &IngameCoinPlus::OnFinishAct));
  }
  if (tweenPos) {
    tweenPos->SetEnabled(false);
    // The rise is given the fade's length so that both end together; it is the end of the fade
    // that clears acting.
    if (tweenAlpha) tweenPos->duration = tweenAlpha->duration;
  }
  gameObject()->SetActive(false);
}

void IngameCoinPlus::Play(engine::Transform* target, int count) {
  acting = true;
  gameObject()->SetActive(true);
  if (target != nullptr && mainCamera && uiCamera) {
    // The coin and the label belong to different cameras, so the position goes from the world
    // through screen space to the widget camera's world, where z is set flat.
    engine::Vector3 at = uiCamera->ScreenToWorldPoint(mainCamera->WorldToScreenPoint(target->position()));
    at.z = 0;
    transform()->SetPosition(at);
  }
  if (lblDesc) lblDesc->SetText(Korvi::Format("+{0}", count));
  if (tweenAlpha) {
    tweenAlpha->ResetToBeginning();
    tweenAlpha->PlayForward();
  }
  if (tweenPos) {
    // Read after the label has been placed, because the rise is set in local positions: from y =
    // 50 it goes to y = 250.
    const engine::Vector3 from = transform()->localPosition();
    tweenPos->from = {from.x, from.y, 0};
    tweenPos->to = {from.x, from.y + MOVE_DISTANCE, 0};
    tweenPos->ResetToBeginning();
    tweenPos->PlayForward();
  }
}

void IngameCoinPlus::OnFinishAct() { acting = false; }

// ---- IngameCoinControl

void IngameCoinControl::Init() {
  coins.clear();
  for (int i = 0; i < COIN_MAX; i++) {
    engine::GameObject* go = engine::Templates::Instantiate(coinTemplate, transform());
    IngameCoin* coin = go ? go->GetComponent<IngameCoin>() : nullptr;
    // A failed coin leaves no gap, so coins may hold fewer than COIN_MAX; PutCoins limits its
    // count by the real size.
    if (coin == nullptr) continue;  // the missing template is logged by Instantiate
    coin->Init(this, engine::ui::WeakCall(this, &IngameCoinControl::OnClickCoin));
    coin->Hide();
    coins.emplace_back(coin);
  }

  const float cell = GameControllerBase::CellSize();
  const engine::Vector2 origin = GameControllerBase::LeftTopPositon();
  coinPosList.clear();
  // Row by row from the top left, with y falling as the row grows. With a cell of 100 and an
  // origin of (-300, 300), row 1, column 2 is entry 8 at (-50, 150). Readers divide the index by
  // ROW_COUNT, so ROW_COUNT and POW_COUNT have to stay equal.
  for (int r = 0; r < ROW_COUNT; r++)
    for (int c = 0; c < POW_COUNT; c++)
      coinPosList.push_back({origin.x + cell / 2 + c * cell, origin.y - cell / 2 - r * cell});

  for (auto& plus : coinPlusList)
    if (plus) plus->Init();

  gameEvents_ = EventBus::Subscribe<GameEventType>(this, &IngameCoinControl::OnGameEvent_NoParam);
  gameEventsWithParam_ = EventBus::Subscribe<GameEventType>(this, &IngameCoinControl::OnGameEvent);
}

void IngameCoinControl::Clear() {
  for (auto& coin : coins)
    if (coin) coin->Hide();
}

void IngameCoinControl::OnGameEvent_NoParam(GameEventType type) {
  if (type == GameEventType::CreatePuzzle) OnCreatePuzzle();
}

void IngameCoinControl::OnGameEvent(GameEventType type, const Korvi::Value& param) {
  if (type != GameEventType::RequestPutCoin || coins.empty() || !coins[0]) return;
  const int* index = param.TryGet<int>();
  if (index == nullptr || *index < 0 || *index >= static_cast<int>(coinPosList.size())) return;
  const engine::Vector2 at = coinPosList[*index];
  // Coin 0 is used even if it already lies on the board. The cell need not be covered: on a free
  // one the coin is found at the next BlockMoveEnd.
  coins[0]->Show(*index / ROW_COUNT, *index % ROW_COUNT, at.x, at.y, 0);
}

void IngameCoinControl::OnCreatePuzzle() {
  Clear();
  if (GlobalData::CanPutCoin) {
    GlobalData::CanPutCoin = false;
    PutCoins();
  }
  EventBus::Dispatch(GameEventType::FinishPuttingCoinStep);
}

void IngameCoinControl::PutCoins() {
  if (TutorialBase::IsTutorialStage()) return;
  int count = Korvi::MathUtil::GetRandom(kCoinCountWeights, 0);

  std::vector<int> candidates;
  for (int r = 0; r < ROW_COUNT; r++)
    for (int c = 0; c < POW_COUNT; c++)
      if (CheckBlock(r, c)) candidates.push_back(c + r * ROW_COUNT);
  // A board holding nothing but the player's block may have fewer covered
  // cells than coins drawn; drawing from an empty list would read past it.
  count = std::min({count, static_cast<int>(candidates.size()), static_cast<int>(coins.size())});

  std::vector<int> chosen;
  for (int n = 0; n < count; n++) {
    // Each draw removes its cell, so no two coins share one: from {4, 8, 9}, i = 1 takes 8 and
    // leaves {4, 9}.
    const int i = Korvi::MathUtil::GetRandom(0, static_cast<int>(candidates.size()));
    chosen.push_back(candidates[i]);
    candidates.erase(candidates.begin() + i);
  }
  for (int k = 0; k < static_cast<int>(chosen.size()); k++) {
    const int index = chosen[k];
    const engine::Vector2 at = coinPosList[index];
    if (coins[k]) PutCoin(coins[k].get(), index / ROW_COUNT, index % ROW_COUNT, at.x, at.y, 0);
  }
}

void IngameCoinControl::PutCoin(IngameCoin* coin, int row, int col, float x, float y, float z) {
  coin->Show(row, col, x, y, z);
}

void IngameCoinControl::OnClickCoin(IngameCoin* coin) {
  GlobalData::IncrSearchedCoin(COIN_PLUS_COUNT);
  PlayCoinPlus(coin);
  TapticManager::Selection();
}

void IngameCoinControl::PlayCoinPlus(IngameCoin* coin) {
  for (auto& plus : coinPlusList) {
    // Play sets acting at once, so two coins found by the same move get two labels. With none free
    // the find still counts, since OnClickCoin has already raised the counter.
    if (plus && !plus->IsActing()) {
      plus->Play(coin->transform(), COIN_PLUS_COUNT);
      return;
    }
  }
}
