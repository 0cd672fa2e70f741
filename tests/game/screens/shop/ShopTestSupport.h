#pragma once
// The lobby of the game's tests with the shop popups registered and the
// backend client over a transport that holds every post until the test
// answers it, so that a test decides when the backend is busy and what it says.

#include <memory>
#include <string>

#include "game/screens/common/PanelError.h"
#include "game/screens/shop/PanelCompleteBuy.h"
#include "game/screens/shop/PanelNeedMoney.h"
#include "game/screens/shop/PanelRewardCoin.h"
#include "game/screens/shop/PanelShopCoin.h"
#include "game/screens/shop/PanelShopHint.h"
#include "game/screens/shop/PanelShopLife.h"
#include "game/screens/shop/VPanelConfirmBuy.h"
#include "game/screens/shop/WidgetServerProductBuy.h"
#include "platform/net/Reachability.h"
#include "platform/widgets/Make.h"
#include "shell/data/GameData.h"
#include "tests/game/GameTestSupport.h"
#include "tests/online/support/OnlineTestSupport.h"

namespace shoptest {

using Json = nlohmann::ordered_json;
using Korvi::PopupType;

/// A product on sale, as the backend lists it or a screen builds it.
inline DProduct Product(int pid, MoneyType money, int price, RewardType gives = RewardType::COIN, int amount = 1,
                        int stock = DProduct::kUnlimited) {
  return DProduct(pid, stock, 0, Money{money, price}, {DReward(gives, amount, 0)});
}

/// A shop list answer of `products`.
inline Json ListBody(const std::vector<DProduct>& products, int remainTime = 0) {
  Json items = Json::array();
  for (const DProduct& p : products)
    items.push_back(Json{{"pid", p.pid},
                         {"amount", p.amount},
                         {"remainTime", 0},
                         {"mt", static_cast<int>(p.cost.type)},
                         {"ma", p.cost.amount},
                         {"rs", Json::array({Json{{"rt", static_cast<int>(p.rewards->front().type)},
                                                  {"ra", p.rewards->front().amount},
                                                  {"ri", 0}}})}});
  return Json{{"list", Json{{"remainTime", remainTime}, {"items", items}}}};
}

class ShopTest : public gametest::LobbyTest {
 public:
  void SetUp() override {
    gametest::LobbyTest::SetUp();
    folder = online_test::FreshFolder("ShopTest");
    secrets = std::make_shared<SecretStore>((folder / "secure").string());
    GameService::Install(host, std::make_shared<online_test::FakeRecords>(fakeData), transport, secrets);
    GameServiceSettings s = GameServiceSettings::Load();
    s.apiHost = "https://backend.test/pc";
    s.extraCaFile.clear();
    GameService::Configure(s);
    engine::net::Reachability::SetOverride(true);
    BuildLobby();
    engine::Transform* root = popups->block->transform()->parent();
    Register(PopupType::vask_Error, PanelError::Create(root));
    Register(PopupType::vask_ShopCoin, PanelShopCoin::Create(root));
    Register(PopupType::vask_ShopHint, PanelShopHint::Create(root));
    Register(PopupType::vask_ShopLife, PanelShopLife::Create(root));
    Register(PopupType::vask_NeedMoney, PanelNeedMoney::Create(root));
    Register(PopupType::vask_CompleteBuy, PanelCompleteBuy::Create(root));
    Register(PopupType::vask_RewardCoin, PanelRewardCoin::Create(root));
    // The confirmation has no type of its own: it borrows one that nothing else uses here.
    Register(kConfirm, VPanelConfirmBuy::Create(root));
  }
  void TearDown() override {
    engine::net::Reachability::SetOverride(std::nullopt);
    std::filesystem::remove_all(folder);
    gametest::LobbyTest::TearDown();
  }

  static constexpr PopupType kConfirm = PopupType::vask_JoinSeason;

  void Register(PopupType type, PopupBase* popup) {
    popups->Register(type, popup);
    popup->Init(type);
    popup->gameObject()->SetActive(false);
  }

  /// A buy widget on a button of its own under the title view.
  WidgetServerProductBuy* MakeWidget() {
    engine::GameObject* go = engine::ui::Make::Child(title->uiRoot.get(), "Buy");
    auto* widget = go->AddComponent<WidgetServerProductBuy>();
    widget->btnBuy = engine::ui::Make::Button(go, "btnBuy", "Button_Green", {100, 60}, nullptr);
    return widget;
  }

  /// Binds `widget` to `product` with callbacks that count into this test.
  void Bind(WidgetServerProductBuy* widget, const DProduct& product) {
    widget->Init(
        product, "test", [this](const DProduct&) { ++clicks; },
        [this](const DProduct&, bool success) { purchased.push_back(success); },
        [this](const DProduct&, bool success) { completed.push_back(success); }, [this](const Json&) { ++responses; });
  }

  bool Open(PopupType type) const { return popups->GetOpeningPopup(type) != nullptr; }
  void Close(PopupType type) {
    manager->ClosePopupWithoutTween(type);
    StepSeconds(0.5);  // the closing tween
  }
  /// The player closes the error popup (which runs its follow-up).
  void CloseError() {
    auto* error = dynamic_cast<PanelError*>(popups->GetOpeningPopup(PopupType::vask_Error));
    ASSERT_NE(error, nullptr);
    error->OnClick_Close();
    StepSeconds(0.5);
  }
  /// The posts held so far whose address ends with `path`.
  int Posts(const std::string& path) const {
    int n = 0;
    for (const auto& p : transport->posts) n += p.url.size() >= path.size() && p.url.ends_with(path);
    return n;
  }
  void AnswerBody(const Json& body) {
    transport->Answer(200, online_test::Envelope(body.dump()));
    StepFrames(1);
  }
  /// Answers every held post with an empty list, so that the backend is idle again.
  void DrainPosts() {
    while (!transport->posts.empty()) AnswerBody(ListBody({}));
  }
  void AnswerError(int code) {
    transport->Answer(200, online_test::Envelope("{}", code));
    StepFrames(1);
  }

  std::shared_ptr<online_test::FakeHost> host = std::make_shared<online_test::FakeHost>();
  online_test::FakeGameData fakeData;
  std::shared_ptr<online_test::FakeTransport> transport = std::make_shared<online_test::FakeTransport>();
  std::shared_ptr<SecretStore> secrets;
  std::filesystem::path folder;
  int clicks = 0, responses = 0;
  std::vector<bool> purchased, completed;
};

}  // namespace shoptest
