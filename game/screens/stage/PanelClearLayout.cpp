// The stage-clear popup's layout: result ribbon and titles, three stars with
// their tweeners, sounds and particle bursts, the moves, the cat with its
// friendship gauge, the coins, the reward button and the buttons on.

#include <memory>
#include <string>

#include "game/screens/common/ScreenText.h"
#include "game/screens/stage/PanelClear.h"
#include "platform/anim/ParticleSystem.h"
#include "platform/anim/ParticleSystemRenderer.h"
#include "platform/render/SpriteAtlas.h"
#include "platform/widgets/Tweeners.h"
#include "platform/widgets/UIProgressBar.h"
#include "platform/widgets/UISprite.h"
#include "shell/popup/PopupLayout.h"
#include "ui/localization/LocalizedText.h"

namespace {

namespace Make = engine::ui::Make;
using Make::At;

constexpr int kFrameWidth = 640;
constexpr int kFrameHeight = 1040;
constexpr int kStarSize = 132;
// Height of the outer stars; the middle one is placed 30 further along.
constexpr float kStarsY = 290;
constexpr float kStarFirstDelay = 0.2f;
// Slightly longer than kStarSeconds, so each star lands 0.05 s before the next one sets off.
constexpr float kStarGap = 0.35f;
constexpr float kStarSeconds = 0.3f;
constexpr int kGaugeWidth = 260;
constexpr int kGaugeHeight = 30;
// The cat model is sized in world units; the UI is in pixels.
constexpr float kCatScale = 110;

// A label on the light frame, in the frame's dark ink.
engine::ui::UILabel* Inked(engine::Transform* frame, const std::string& name, std::string text, int size, float x,
                           float y) {
  engine::ui::UILabel* label = At(Make::Label(frame, name, std::move(text), size), x, y);
  label->color = ScreenText::kInk;
  return label;
}

// Both tweeners of a star get the same delay and duration through this helper, which keeps scale
// and fade in step. The caller sets the range of values.
template <class T>
T* StarTweener(engine::GameObject* star, float delay) {
  auto* t = star->AddComponent<T>();
  t->delay = delay;
  t->duration = kStarSeconds;
  t->method = engine::ui::UITweener::Method::EaseIn;
  // Disabled until the star act starts it; otherwise the stars could play while the popup is still
  // being built.
  t->SetEnabled(false);
  return t;
}

// A burst of sparkles when star i lands.
engine::GameObject* StarParticles(engine::Transform* parent, int i, float x, float y, float landsAt) {
  engine::GameObject* fx = Make::Child(parent, "StarParticles" + std::to_string(i + 1), {x, y, 0});
  auto* ps = fx->AddComponent<engine::ParticleSystem>();
  ps->main().loop = false;
  // The system runs once, so its duration must reach past the burst time. The third star lands at
  // 1.2 s and gets 2.2 s.
  ps->main().duration = landsAt + 1;
  ps->main().playOnAwake = false;
  ps->main().startLifetime = engine::MinMaxFloat(0.45f, 0.7f);
  ps->main().startSpeed = engine::MinMaxFloat(160, 340);
  ps->main().startSize = engine::MinMaxFloat(10, 20);
  ps->main().startColor = engine::Color(1.0f, 0.86f, 0.35f, 1);
  ps->main().maxParticles = 32;
  ps->shape().shapeType = engine::ParticleShapeType::Circle;
  ps->shape().radius = 24;
  // No steady stream: all the sparkles come from the single burst of 18 below, well under the
  // limit of 32.
  ps->emission().rateOverTime = 0;
  ps->emission().SetBursts({{landsAt, 18}});
  ps->sizeOverLifetime().enabled = true;
  ps->sizeOverLifetime().size = engine::AnimationCurve::Linear(0, 1, 1, 0.2f);
  auto* renderer = fx->AddComponent<engine::ParticleSystemRenderer>();
  std::shared_ptr<engine::SpriteAtlas> atlas = engine::SpriteAtlas::Load("Atlas/Game");
  // The sprite pointer shares ownership of the atlas, which keeps the atlas loaded for as long as
  // the renderer holds the sprite. If the atlas or the sprite is missing, the renderer's sprite is
  // left as it was.
  if (atlas && atlas->GetSprite("Sparkle"))
    renderer->sprite = std::shared_ptr<const engine::Sprite>(atlas, atlas->GetSprite("Sparkle"));
  // Starts inactive and with playOnAwake off, so it has to be activated and played explicitly. The
  // burst time counts from that play, which must therefore start together with the star's
  // tweeners.
  fx->SetActive(false);
  return fx;
}

// The enabled look is a real button with a caption, the disabled one a grey sprite that has no
// UIButton. Both come back as game objects, so a caller that needs the button fetches the
// component.
engine::GameObject* RewardLook(engine::GameObject* parent, const std::string& name, const char* icon, bool on) {
  if (on) {
    auto* look = Make::Button(parent, name, "Button_Orange", {250, 96}, nullptr);
    At(Make::Sprite(look, "Icon", icon, {56, 56}), -80, 2);
    At(Korvi::Localized(ScreenText::Fit(Make::Label(look, "lblAd", "", 30)), "@stage.clear.ad"), 26, 2);
    return look->gameObject();
  }
  auto* off = Make::Sprite(parent, name, "Button_Grey", {250, 96});
  At(Make::Sprite(off, "Icon", icon, {56, 56}), -80, 2)->color = engine::Color{0.5f, 0.5f, 0.5f, 0.8f};
  return off->gameObject();
}

}  // namespace

PanelClear* PanelClear::Create(engine::Transform* parent) {
  // Positions below are offsets from the middle of the frame, so x stays within 320 and y within
  // 520 either way. The buttons get no handlers here: PanelClearBase::Init wires next, skip,
  // inventory and reward through the fields filled here and passes over null ones, so it must run
  // after they are set.
  auto* panel = PopupLayout::Create<PanelClear>(parent, "PanelClear", kFrameWidth, kFrameHeight);
  engine::Transform* frame = PopupLayout::Frame(panel->gameObject());
  panel->lblResult = PopupLayout::Title(frame, "");
  panel->titleRescue =
      Korvi::Localized(Inked(frame, "titleRescue", "", 34, 0, 400), "@stage.clear.rescue")->gameObject();
  // Built on the same spot as titleRescue, so the two would overlap if shown together.
  panel->titleComeBack =
      Korvi::Localized(Inked(frame, "titleComeBack", "", 34, 0, 400), "@stage.clear.comeback")->gameObject();
  panel->btnActSkip = At(Make::Button(frame, "btnActSkip", "Button_Grey", {120, 64}, nullptr), 230, 400);
  At(Korvi::Localized(ScreenText::Fit(Make::Label(panel->btnActSkip.get(), "lblSkip", "", 28)), "@stage.clear.skip"), 0,
     3);

  for (int i = 0; i < 3; ++i) {
    // The stars are 162 apart: x is -162, 0 and 162, with y at 290, 320 and 290.
    const float x = (i - 1) * (kStarSize + 30.0f);
    const float y = kStarsY + (i == 1 ? 30.0f : 0.0f);
    // The delays are 0.2, 0.55 and 0.9 s, all counted from one common start, so the tweeners of
    // all the stars can be started at once.
    const float delay = kStarFirstDelay + kStarGap * static_cast<float>(i);
    // The empty star is not kept in the panel; it stays as the backdrop of a star that was not
    // won.
    At(Make::Sprite(frame, "StarEmpty" + std::to_string(i + 1), "StarEmpty", {kStarSize, kStarSize}), x, y);
    auto* star = At(Make::Sprite(frame, "Star" + std::to_string(i + 1), "Star", {kStarSize, kStarSize}), x, y);
    auto* scale = StarTweener<engine::ui::TweenScale>(star->gameObject(), delay);
    // The star shrinks from 2.2 times its size to its normal size while it fades in.
    scale->from = {2.2f, 2.2f, 1};
    scale->to = {1, 1, 1};
    StarTweener<engine::ui::TweenAlpha>(star->gameObject(), delay)->from = 0;
    auto* sound = star->gameObject()->AddComponent<Korvi::UIPlaySoundKit>();
    sound->audioID = "SFX_Star" + std::to_string(i + 1);
    sound->trigger = Korvi::UIPlaySoundKit::Trigger::Custom;
    // Sounds at 80% of the flight, 0.06 s before the landing: 0.44, 0.79 and 1.14 s.
    sound->delay = delay + kStarSeconds * 0.8f;
    panel->stars.emplace_back(star->gameObject());
    // Index i means the same star in stars and starParticles, so both lists must be filled
    // together. The bursts come at 0.5, 0.85 and 1.2 s.
    panel->starParticles.emplace_back(StarParticles(frame, i, x, y, delay + kStarSeconds));
  }

  panel->lblMove = Inked(frame, "lblMove", "", 36, 0, 150);

  engine::GameObject* pivot = Make::Child(frame, "catPivot", {-150, -10, 0});
  pivot->transform()->SetLocalScale({kCatScale, kCatScale, 1});
  panel->catPivot = pivot->transform();
  auto* gaugeBack = At(Make::Sprite(frame, "FriendShipGauge", "Panel_Inner", {kGaugeWidth, kGaugeHeight}), 120, 40);
  // Eight less in both directions leaves a border of 4 pixels around the fill, which is 252 by 22
  // when full.
  auto* gaugeFill = Make::Sprite(gaugeBack, "Fill", "Fill_White", {kGaugeWidth - 8, kGaugeHeight - 8});
  gaugeFill->color = engine::Color(1.0f, 0.55f, 0.65f, 1);
  // Held at its left end, the fill grows to the right inside the frame: its own
  // width, not the frame's, is the full length.
  gaugeFill->SetPivot(engine::ui::Pivot::Left);
  auto* bar = gaugeBack->gameObject()->AddComponent<engine::ui::UIProgressBar>();
  bar->foregroundWidget = gaugeFill;
  panel->friendShipGaugeActor = gaugeBack->gameObject()->AddComponent<GaugeActor>();
  panel->friendShipGaugeActor->gauge = bar;
  panel->lblFriendShipProgress = Inked(frame, "lblFriendShipProgress", "", 30, 120, -10);

  At(Make::Sprite(frame, "CoinIcon", "SkillCoin", {56, 56}), -60, -130);
  panel->lblGainedCoin = Inked(frame, "lblGainedCoin", "0", 44, 30, -130);
  panel->gainedCoinActor = panel->lblGainedCoin->gameObject()->AddComponent<NumberPlusActor>();
  // The actor sits on the label's object but still needs the label handed to it.
  panel->gainedCoinActor->lblNumber = panel->lblGainedCoin;

  // Only a holder: the four looks below are stacked in the same place, and the RewardAdButton is
  // given all of them.
  engine::GameObject* reward = Make::Child(frame, "btnReward", {0, -230, 0});
  auto* ad = reward->AddComponent<RewardAdButton>();
  ad->onButtonHint = RewardLook(reward, "onButtonHint", "SkillHint", true)->GetComponent<engine::ui::UIButton>();
  ad->offButtonHint = RewardLook(reward, "offButtonHint", "SkillHint", false);
  ad->onButtonCoin = RewardLook(reward, "onButtonCoin", "SkillCoin", true)->GetComponent<engine::ui::UIButton>();
  ad->offButtonCoin = RewardLook(reward, "offButtonCoin", "SkillCoin", false);
  panel->btnReward = ad;

  panel->btnInven = At(Make::Button(frame, "btnInven", "Button_Blue", {200, 72}, nullptr), -200, -330);
  At(Korvi::Localized(ScreenText::Fit(Make::Label(panel->btnInven.get(), "lblInven", "", 28)), "@stage.clear.inven"), 0,
     3);
  panel->btnBuyPlayer = At(Make::Button(frame, "btnBuyPlayer", "Button_Blue", {200, 72}, nullptr), 200, -330);
  // Hidden from the start; PanelClearBase::OnGameEvent hides it again when GetPlayerByCoin
  // arrives.
  panel->btnBuyPlayer->gameObject()->SetActive(false);
  panel->clearDesc = Korvi::Localized(Inked(frame, "clearDesc", "", 30, 0, -400), "@stage.clear.tap")->gameObject();

  // The order of these entries fixes the indices used below, so moving one means changing both the
  // button and the caption lookups.
  const auto row = ScreenText::KeyedButtonRow(frame, {{"btnStages", "@stage.clear.stages", nullptr, "Button_Blue"},
                                                      {"btnReplay", "@stage.clear.replay", nullptr, "Button_Orange"},
                                                      {"btnNext", "@stage.clear.next", nullptr, "Button_Green"}});
  panel->btnStages = row[0];
  panel->btnReplay = row[1];
  panel->btnNext = row[2];
  // The captions are the buttons' labels.
  panel->stageButtonDesc = row[0]->transform()->GetChild(0)->gameObject();
  // Relies on the caption being the button's first child; a child added before it would be picked
  // up instead.
  panel->replaytButtonDesc = row[1]->transform()->GetChild(0)->gameObject();
  panel->nextButtonDesc = row[2]->transform()->GetChild(0)->gameObject();

  engine::GameObject* mark = Make::Child(frame, "levelMark", {-250, 480, 0});
  auto* levelMark = mark->AddComponent<LevelMark>();
  // Both icons lie on the same spot, and only the LevelMark keeps references to them.
  levelMark->iconLevel = Make::Sprite(mark, "iconLevel", "Star", {48, 48});
  levelMark->icon = Make::Sprite(mark, "icon", "SkillTicket", {48, 48});
  panel->levelMark = levelMark;
  return panel;
}
