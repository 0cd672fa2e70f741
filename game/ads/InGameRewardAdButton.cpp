/*
 * Builds the in-stage reward items and runs them from game events. A CreatePuzzle event hides what
 * shows, updates the play count and starts a random delay, after which DoShow reveals one item
 * picked at random. ClearLevel hides the items and drops the delay. A click goes through
 * RewardAdClaim, and only a granted claim hides the items and opens the reward panel. One
 * coroutine handle serves all of this, so starting a delay first stops the one before.
 */
#include "game/ads/InGameRewardAdButton.h"

#include <string>

#include "foundation/math/MathUtil.h"
#include "framework/core/EventBus.h"
#include "framework/core/EventBusSubscriber.h"
#include "framework/storage/Constants.h"
#include "game/ads/RewardAdClaim.h"
#include "game/manager/GameManager.h"
#include "game/screens/common/ScreenText.h"
#include "game/screens/stage/PanelHintStageReward.h"
#include "platform/render/SpriteAtlas.h"
#include "platform/widgets/EventDelegate.h"
#include "platform/widgets/Make.h"
#include "puzzle/tables/TableLevelPack.h"
#include "puzzle/tables/TablePuzzle.h"
#include "shell/run/GlobalData.h"

using Korvi::GameEventType;
using Korvi::MathUtil;
using Korvi::PuzzleRewardType;

const char* PuzzleRewardTypeName(PuzzleRewardType type) { return Korvi::ToString(type); }

namespace {
// The very first stage of the first level is the tutorial's: no reward offer counts it.
bool IsFirstStage() {
  // Other levels are ruled out before the tables are touched.
  if (GlobalData::CurLevelID != Korvi::Constants::LEVEL_ID_BEGIN) return false;
  const TableLevelPack* packs = TableLevelPack::instance();
  const TablePuzzle* puzzles = TablePuzzle::instance();
  // With a table absent the answer is false, so the stage counts like any other.
  if (packs == nullptr || puzzles == nullptr) return false;
  return GlobalData::CurPuzzleID == puzzles->GetStartPuzzleID(packs->GetLevelPack(GlobalData::CurLevelID));
}
}  // namespace

namespace Make = engine::ui::Make;

namespace {
constexpr float kRestX = 300, kOutX = 460;  // slides in from beyond the right edge
// Below the stage arrows, which share the right edge.
constexpr float kFirstY = 130, kRowY = -130;

// One reward look: the kind's icon on a tinted ring, a video mark and a cat face.
engine::ui::UIButton* MakeLook(engine::GameObject* root, const std::string& name, const char* icon,
                               std::vector<engine::Ref<engine::ui::UISprite>>& fills) {
  // The button's own sprite joins the item's fills, so one tint in Show colours both the hint and
  // the coin look, whichever is visible.
  engine::ui::UIButton* button = Make::Button(root, name, "Fill_White", {110, 110}, nullptr);
  fills.emplace_back(button->gameObject()->GetComponent<engine::ui::UISprite>());
  Make::Sprite(button, "Icon", icon, {70, 70});
  Make::At(Make::Label(button, "Video", "AD", 26), 36, -40)->color = ScreenText::kInk;  // on the light ring
  return button;
}
}  // namespace

InGameRewardAdButton* InGameRewardAdButton::Create(engine::Transform* parent) {
  engine::GameObject* root = Make::Child(parent, "InGameRewardAdButton");
  auto* self = root->AddComponent<InGameRewardAdButton>();
  for (int i = 0; i < 2; ++i) {
    Item item;
    // Item 0 sits at y 130 and item 1 at 130 - 130 = 0.
    const float y = kFirstY + kRowY * static_cast<float>(i);
    engine::GameObject* object = Make::Child(root, "Item" + std::to_string(i), {kRestX, y, 0});
    item.btn = object->AddComponent<RewardAdButton>();
    item.btn->onButtonHint = MakeLook(object, "onButtonHint", "SkillHint", item.fills);
    item.btn->onButtonCoin = MakeLook(object, "onButtonCoin", "SkillCoin", item.fills);
    // The unavailable looks: the icons alone, greyed.
    for (auto [field, icon] :
         {std::pair{&item.btn->offButtonHint, "SkillHint"}, {&item.btn->offButtonCoin, "SkillCoin"}}) {
      // A child of the item, not of the button, so it can show while the active look is hidden.
      engine::ui::UISprite* off = Make::Sprite(object, icon + std::string("_off"), icon, {70, 70});
      off->color = engine::Color{0.5f, 0.5f, 0.5f, 0.8f};
      *field = off->gameObject();
    }
    std::shared_ptr<engine::SpriteAtlas> game = engine::SpriteAtlas::Load("Atlas/Game");
    for (const char* cat : {"Cat_001_Head", "Item_Face"})
      item.characters.emplace_back(Make::At(Make::Sprite(object, cat, game, cat, {56, 56}), -60, 40)->gameObject());
    item.colors = {engine::Color{1.0f, 0.8f, 0.3f, 1}, engine::Color{0.5f, 0.8f, 1.0f, 1},
                   engine::Color{1.0f, 0.6f, 0.7f, 1}};
    // Slides from x 460 to 300 on the item's own row; it stays disabled until Show starts it.
    item.tweenPos = object->AddComponent<engine::ui::TweenPosition>();
    item.tweenPos->from = {kOutX, y, 0};
    item.tweenPos->to = {kRestX, y, 0};
    item.tweenPos->SetEnabled(false);
    // The template's wiring: every look's click asks for the reward of its kind.
    for (engine::ui::UIButton* look : {item.btn->onButtonHint.get(), item.btn->onButtonCoin.get()})
      engine::ui::EventDelegate::Set(look->onClick,
                                     [self, btn = item.btn.get()] { self->OnClick_AD(btn->rewardType); });
    // The click handlers hold the button component and not the local item, so moving the item into
    // the vector leaves them valid.
    self->items.push_back(std::move(item));
  }
  self->HideAll();
  return self;
}

void InGameRewardAdButton::Item::Init(RewardAdButton::OnClick onClick) {
  if (btn) btn->Init(PuzzleRewardType::Random, std::move(onClick));
}

// Each showing draws a new kind, face and tint, then starts the slide.
void InGameRewardAdButton::Item::Show() {
  if (btn) {
    // The kind is drawn before the object is activated, so the item comes up with the look that
    // matches it.
    btn->SetRewardType(PuzzleRewardType::Random);
    btn->gameObject()->SetActive(true);
  }
  for (auto& character : characters)
    if (character) character->SetActive(false);
  if (!characters.empty()) {
    // The upper bound is exclusive: two faces give index 0 or 1. The empty check above keeps the
    // index valid.
    auto& shown = characters[MathUtil::GetRandom(0, static_cast<int>(characters.size()))];
    if (shown) shown->SetActive(true);
  }
  if (!colors.empty()) {
    const engine::Color color = colors[MathUtil::GetRandom(0, static_cast<int>(colors.size()))];
    for (auto& fill : fills)
      if (fill) fill->color = color;
  }
  if (tweenPos) {
    tweenPos->SetEnabled(true);
    // Put at the start by hand, so the item is not seen at its old resting place before the
    // tween's first step.
    tweenPos->transform()->SetLocalPosition(tweenPos->from);
    tweenPos->ResetToBeginning();
    tweenPos->PlayForward();
  }
  for (auto& tween : tweenFills) {
    if (!tween) continue;
    tween->ResetToBeginning();
    tween->PlayForward();
  }
}

// Create puts the looks and faces under the button's object, so deactivating that one object hides
// the whole item.
void InGameRewardAdButton::Item::Hide() {
  if (btn) btn->gameObject()->SetActive(false);
  if (tweenPos) tweenPos->SetEnabled(false);
}

void InGameRewardAdButton::Init() {
  for (Item& item : items) item.Init(engine::ui::WeakCall(this, &InGameRewardAdButton::OnClick_AD));
}

void InGameRewardAdButton::HideAll() {
  for (Item& item : items) item.Hide();
}

bool InGameRewardAdButton::Showing() const {
  for (const Item& item : items)
    if (item.btn && item.btn->gameObject()->activeSelf()) return true;
  return false;
}

void InGameRewardAdButton::StartShow() {
  StopShow();
  // The upper bound is exclusive, hence the + 1: with 0 and 10 the delay is 0 to 10 whole seconds.
  taskShow = StartCoroutine(DoShow(MathUtil::GetRandom(SHOW_TIMING_MIN, SHOW_TIMING_MAX + 1)));
}

void InGameRewardAdButton::StopShow() { StopCoroutine(taskShow); }

engine::Routine InGameRewardAdButton::DoShow(int seconds) {
  co_await engine::WaitForSeconds{static_cast<float>(seconds)};
  if (!items.empty()) items[MathUtil::GetRandom(0, static_cast<int>(items.size()))].Show();
  // Cleared only once the delay has run out. A stage that ends during the delay keeps its count,
  // so the next one raises it from 1 to 2 and still reaches COUNT_FOR_SHOWING.
  stagePlayCount = 0;
}

// The binding ends when the object is disabled, so it is made again on each enabling.
void InGameRewardAdButton::OnEnable() {
  Korvi::EventBusExtension::BindUntilDisable<GameEventType>(
      gameObject(), Korvi::Callback<GameEventType>(this, &InGameRewardAdButton::OnGameEvent));
}

void InGameRewardAdButton::OnGameEvent(GameEventType type) {
  if (type == GameEventType::CreatePuzzle) {
    // The first stage adds nothing: from 0 the count stays below COUNT_FOR_SHOWING and no delay
    // starts.
    if (!IsFirstStage()) ++stagePlayCount;
    HideAll();
    StopShow();
    if (stagePlayCount >= COUNT_FOR_SHOWING) StartShow();
  } else if (type == GameEventType::ClearLevel) {
    HideAll();
    // Hiding alone is not enough: a delay still running would bring an item up after the clear.
    StopShow();
  }
}

void InGameRewardAdButton::OnClick_AD(PuzzleRewardType type) {
  const std::string text = std::string("ingame_") + PuzzleRewardTypeName(type);
  Korvi::EventBus::Dispatch(GameEventType::CLICK_AD, Korvi::Value(text));
  // The shown "+n" is what the backend granted: nothing shows unless the ad
  // product was verified and bought.
  // The claim answers after the backend does; the game view may have gone since.
  engine::Ref<InGameRewardAdButton> self = this;
  // Read before the claim starts, as the grant changes the balance: 5 before and 6 after shows
  // "+1".
  const int before = RewardAdClaim::Balance(type);
  RewardAdClaim::Claim(type, [self, text, type, before](bool granted, const nlohmann::ordered_json&) {
    if (!granted) return;
    Korvi::EventBus::Dispatch(GameEventType::AD_END, Korvi::Value(text));
    // Only the hiding needs this object; the event and the panel follow a grant even when it is
    // gone.
    if (self) self->HideAll();
    PanelHintStageReward::Show(type, RewardAdClaim::Balance(type) - before, PanelHintStageReward::Mode::Bonus);
  });
}
