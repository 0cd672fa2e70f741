#include "game/screens/hud/Hud.h"

#include "game/screens/common/EdgeBar.h"
#include "game/screens/common/ScreenText.h"
#include "game/screens/shop/ShopLayout.h"
#include "platform/engine/DesignSize.h"
#include "platform/widgets/Make.h"

namespace Make = engine::ui::Make;

namespace {

constexpr int kIcon = 36;

// A "+" button that opens a shop, at x.
template <class Shop>
Shop* ShopButton(engine::GameObject* row, const std::string& name, float x) {
  engine::GameObject* go = Make::Child(row, name, {x, 0, 0});
  auto* button = go->AddComponent<Shop>();
  button->btnOpen = Make::Button(go, "btnOpen", "Button_Green", {kIcon, kIcon}, nullptr);
  Make::Label(button->btnOpen.get(), "Label", "+", 28);
  return button;
}

}  // namespace

Hud* Hud::Create(engine::Transform* parent) {
  engine::GameObject* row = Make::Child(parent, "Hud", {0, engine::kDesignHeight / 2.0f - kHeight / 2.0f - 4, 0});
  EdgeBar::Attach(row, Korvi::UISpan::SpanType::top);
  auto* hud = row->AddComponent<Hud>();

  Make::At(Make::Sprite(row, "CoinIcon", "SkillCoin", {kIcon, kIcon}), -320, 0);
  engine::GameObject* coin = Make::Child(row, "Coin", {-240, 0, 0});
  coin->SetActive(false);  // its label is in place when it first wakes
  // The row lies on light views and on dark boards alike: the count gets a light plate of its own.
  Make::Sprite(coin, "Plate", "Panel_Inner", {110, kIcon});
  Make::Label(coin, "lblCoin", "0", 28)->color = ScreenText::kInk;
  hud->coin = coin->AddComponent<CurCoinView>();
  coin->SetActive(true);
  hud->coinShop = ShopButton<WidgetOpenCoinShop>(row, "CoinShop", -160);

  Make::At(Make::Sprite(row, "LifeIcon", "SkillHeart", {kIcon, kIcon}), -90, 0);
  engine::GameObject* life = Make::Child(row, "Life", {-10, 0, 0});
  Make::Sprite(life, "Plate", "Panel_Inner", {110, kIcon});  // as the coin count's
  hud->life = life->AddComponent<WidgetLife>();
  hud->life->remainTimer = ShopLayout::Timer(life->transform(), 0);
  hud->life->remainTimer->lblRemainTime->color = ScreenText::kInk;
  hud->life->widMax = Make::Label(life, "widMax", "MAX", 28)->gameObject();
  hud->life->widMax->GetComponent<engine::ui::UILabel>()->color = ScreenText::kInk;
  hud->life->widMax->SetActive(false);
  hud->lifeShop = ShopButton<WidgetOpenLifeShop>(row, "LifeShop", 70);

  engine::GameObject* noAds = Make::Child(row, "NoAds", {240, 0, 0});
  noAds->SetActive(false);  // binds its key when it first wakes
  hud->noAds = noAds->AddComponent<WidgetNoAdsRemainTimer>();
  hud->noAds->dataTypeKey = "NO_ADS";
  hud->noAds->widIcon = Make::At(Make::Label(noAds, "widIcon", "AD", 24), -50, 0)->gameObject();
  hud->noAds->widIcon->SetActive(false);
  hud->noAds->lblRemainTime = Make::Label(noAds, "lblRemainTime", "", 26);
  noAds->SetActive(true);
  return hud;
}
