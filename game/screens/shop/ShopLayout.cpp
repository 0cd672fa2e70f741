/*
 * Builds the widget trees that the shop and reward popups place on their frames. Each function
 * creates a child object, adds the widget that controls it, stores the parts in that widget's
 * fields and returns it for the caller to adjust. Amounts, prices and remaining times are not
 * filled in here; their labels start empty.
 */
#include "game/screens/shop/ShopLayout.h"

#include "game/screens/common/ScreenText.h"
#include "platform/anim/ParticleSystem.h"
#include "platform/anim/ParticleSystemRenderer.h"
#include "platform/render/SpriteAtlas.h"
#include "platform/widgets/Make.h"
#include "ui/localization/LocalizedText.h"
#include "ui/particles/VacuumParticles.h"
#include "ui/widgets/UIGridEx.h"

namespace Make = engine::ui::Make;

namespace ShopLayout {

WidgetProduct* Reward(engine::Transform* parent, const std::string& name, float x, float y, int icon, int fontSize) {
  engine::GameObject* root = Make::Child(parent, name, {x, y, 0});
  auto* product = root->AddComponent<WidgetProduct>();
  // Icon and amount move apart in proportion to the icon size: at the default 64 the sprite sits
  // at -50 and the label at 40, at 128 they would sit at -100 and 80. The font size does not
  // follow and has to be passed to match.
  product->sprReward.emplace_back(
      Make::At(Make::Sprite(root, "sprReward", "SkillCoin", {icon, icon}), -icon * 50.0f / 64, 0));
  product->lblReward = Make::At(Make::Label(root, "lblReward", "", fontSize), icon * 40.0f / 64, 0);
  product->format = "x{0:N0}";
  return product;
}

WidgetServerProductBuyMoney* ProductRow(engine::Transform* parent, const std::string& name, float y,
                                        Korvi::PopupType complete) {
  engine::GameObject* row = Make::Child(parent, name, {0, y, 0});
  Make::Sprite(row, "Back", "Panel_Inner", {480, 100});
  auto* buy = row->AddComponent<WidgetServerProductBuyMoney>();
  buy->widProduct = Reward(row->transform(), "widProduct", -110, 0);
  buy->widProduct->lblReward->color = ScreenText::kInk;  // dark ink on the light inset
  buy->btnBuy = Make::At(Make::Button(row, "btnBuy", "Button_Green", {180, 80}, nullptr), 140, 0);
  // The price hangs under a holder of its own, so switching widBuyNormal off hides the price with
  // it, while the free text stays a separate child of the same button.
  engine::GameObject* normal = Make::Child(buy->btnBuy.get(), "widBuyNormal");
  buy->widBuyNormal = normal;
  buy->lblPrice = Make::Label(normal, "lblPrice", "", 32);
  buy->widBuyFree =
      Korvi::Localized(Make::Label(buy->btnBuy.get(), "widBuyFree", "", 32), "@stage.clear.ad")->gameObject();
  buy->useDisableState = true;
  buy->usePredicateFunc = true;
  buy->chargePanelType = Korvi::PopupType::vask_ShopCoin;
  buy->notEnoughPanelType = Korvi::PopupType::vask_NeedMoney;
  buy->completeFeedbackPanelType = complete;
  return buy;
}

WidgetCoinBurst* CoinBurst(engine::Transform* parent, float y) {
  engine::GameObject* root = Make::Child(parent, "widCoinBurst", {0, y, 0});
  auto* burst = root->AddComponent<WidgetCoinBurst>();
  Make::At(Make::Sprite(root, "Coin", "SkillCoin", {56, 56}), -90, 0);
  burst->lblCoin = Make::At(Make::Label(root, "lblCoin", "", 40), 30, 0);
  engine::GameObject* particles = Make::Child(root, "CoinParticles", {0, -200, 0});
  // Inactive while it is put together; with looping and play on awake off as well, the system does
  // not start by itself.
  particles->SetActive(false);
  auto* ps = particles->AddComponent<engine::ParticleSystem>();
  ps->main().loop = false;
  ps->main().duration = 1;
  ps->main().playOnAwake = false;
  ps->main().startSpeed = 0;
  ps->shape().shapeType = engine::ParticleShapeType::Circle;
  ps->main().startSize = 40;  // the UI's pixels
  ps->main().maxParticles = 50;
  auto* vp = particles->AddComponent<Korvi::VacuumParticles>();
  // Coins gather from a ring around the counter into it in half a second.
  vp->shapeZ = 2;
  vp->suctionVel = 4;
  vp->shapeRad = 240;
  auto* renderer = particles->AddComponent<engine::ParticleSystemRenderer>();
  std::shared_ptr<engine::SpriteAtlas> atlas = engine::SpriteAtlas::Load("Atlas/UI");
  // The sprite lives inside the atlas, so its pointer shares ownership of the atlas and keeps it
  // loaded as long as the renderer holds the sprite. If the atlas or the sprite is not found, the
  // renderer's sprite is left as it was.
  if (const engine::Sprite* coin = atlas ? atlas->GetSprite("SkillCoin") : nullptr)
    renderer->sprite = std::shared_ptr<const engine::Sprite>(atlas, coin);
  // Drawn over the popup that shows the counter.
  auto* order = particles->AddComponent<Korvi::RenderQueueModifier>();
  // The burst holds the modifier too, and the counter label is only the first target: a popup
  // names its own frame through ResetRenderQueueModifierTarget before playing.
  burst->rqModifiers.emplace_back(order);
  burst->rqTarget = burst->lblCoin.get();
  order->SetTarget(burst->lblCoin.get());
  auto* control = particles->AddComponent<Korvi::ParticleBurstControl>();
  control->ps = ps;
  control->vp = vp;
  burst->coinBurst = control;
  // The particles are drawn to the number, not to the coin icon standing 90 to the left of the
  // centre.
  control->SetVacuumTarget(burst->lblCoin->transform());
  return burst;
}

WidgetRemainTimer* Timer(engine::Transform* parent, float y) {
  engine::GameObject* root = Make::Child(parent, "widRemainTimer", {0, y, 0});
  auto* timer = root->AddComponent<WidgetRemainTimer>();
  timer->lblRemainTime = Make::Label(root, "lblRemainTime", "", 30);
  return timer;
}

}  // namespace ShopLayout
