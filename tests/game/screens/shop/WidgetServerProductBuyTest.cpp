/*
 * Builds a buy widget, binds a product to it, presses it and checks how the attempt ends. Most
 * tests follow one path: a click, perhaps a popup, perhaps a POST to the backend, then a
 * `purchased` report and a `completed` report, with `isWaitingBuy` true while something is still
 * pending. The fixture's recorders outlive a widget, so the tests that loop over cases clear the
 * ones they check before binding again. Balances come from the GameData singleton and are set
 * before the click that depends on them.
 */
#include "game/screens/shop/WidgetServerProductBuy.h"

#include <gtest/gtest.h>

#include "tests/game/screens/shop/ShopTestSupport.h"

namespace {

using namespace shoptest;

class WidgetServerProductBuyTest : public ShopTest {};

// Each row presses the button with a price of 300 that the player cannot meet, or with a video
// while offline, and checks which popup takes over. The rows show the choice: the charge popup if
// one is set, else the not-enough popup, else none, with rubies going straight to not-enough. A
// second press at the end of the row proves that the attempt was fully released.
TEST_F(WidgetServerProductBuyTest, WhoCannotPayIsRoutedToTheChargeOrNotEnoughPopupAndNothingIsSent) {
  struct Case {
    const char* name;
    MoneyType money;
    // Copied to the widget's `chargePanelType` and `notEnoughPanelType`; `none` means that the
    // step is not configured.
    PopupType charge, notEnough;
    bool online;
    PopupType opened;  // none: no popup
    // Compared with the popup's product, so it is read just for the rows that open a not-enough
    // kind of popup. In the rows that end at once it has no effect.
    ProductItemType missing;
  } const cases[] = {
      {"coins short, charge set", MoneyType::coin, PopupType::vask_ShopCoin, PopupType::vask_NeedMoney, true,
       PopupType::vask_ShopCoin, ProductItemType::coin},
      {"coins short, no charge", MoneyType::coin, PopupType::none, PopupType::vask_NeedMoney, true,
       PopupType::vask_NeedMoney, ProductItemType::coin},
      {"lives short, charge set", MoneyType::life, PopupType::vask_ShopLife, PopupType::vask_NeedMoney, true,
       PopupType::vask_ShopLife, ProductItemType::life},
      {"rubies short never charge", MoneyType::ruby, PopupType::vask_ShopCoin, PopupType::vask_NeedMoney, true,
       PopupType::vask_NeedMoney, ProductItemType::ruby},
      {"no panel at all", MoneyType::coin, PopupType::none, PopupType::none, true, PopupType::none,
       ProductItemType::coin},
      {"a video offline", MoneyType::ad, PopupType::vask_ShopCoin, PopupType::vask_NeedMoney, false, PopupType::none,
       ProductItemType::reward},
      {"a plain popup that is no not-enough popup", MoneyType::coin, PopupType::exitGame, PopupType::none, true,
       PopupType::exitGame, ProductItemType::coin},
  };
  // With 100 coins, no rubies and no lives, a price of 300 is out of reach in all three
  // currencies.
  GameData::instance().SetCoin(100, true);
  GameData::instance().SetRuby(0, true);
  GameData::instance().SetLife(0, 0);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Set anew in each row, because the offline row would otherwise leave the rows after it
    // without a network.
    engine::net::Reachability::SetOverride(c.online);
    WidgetServerProductBuy* widget = MakeWidget();
    widget->chargePanelType = c.charge;
    widget->notEnoughPanelType = c.notEnough;
    // A finished row leaves `clicks` at 2 and an entry in `completed`, which would break the exact
    // comparisons below.
    clicks = 0, purchased.clear(), completed.clear();
    Bind(widget, Product(41005, c.money, 300));
    // Runs the button's own handler list instead of calling Click(), so a button that was left
    // unbound fails here too.
    engine::ui::EventDelegate::Execute(widget->btnBuy->onClick);
    StepFrames(2);
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(Posts("/api/shop/prod/buy"), 0) << "the purchase is never sent";
    EXPECT_TRUE(purchased.empty());
    // The exitGame popup does open, but it is not a VPanelNotEnough, so the widget has nothing to
    // wait for and reports the failure while that popup is still on screen.
    if (c.opened == PopupType::none || c.opened == PopupType::exitGame) {
      EXPECT_EQ(completed, std::vector<bool>{false}) << "ends at once";
      EXPECT_FALSE(widget->isWaitingBuy);
    } else {
      EXPECT_TRUE(completed.empty()) << "waits for the popup";
      // A popup of another class gives null here, and the assertion stops the test before
      // `product` is read through it.
      auto* notEnough = dynamic_cast<VPanelNotEnough*>(popups->GetOpeningPopup(c.opened));
      ASSERT_NE(notEnough, nullptr);
      EXPECT_EQ(notEnough->product.type, c.missing);
      // The need-money popup serves both currencies and has to show the part for the missing one:
      // coin on and ruby off for a coin price, the reverse for a ruby price.
      if (c.opened == PopupType::vask_NeedMoney) {
        auto* need = static_cast<PanelNeedMoney*>(notEnough);
        EXPECT_EQ(need->widCoin->activeSelf(), c.missing == ProductItemType::coin);
        EXPECT_EQ(need->widRuby->activeSelf(), c.missing == ProductItemType::ruby);
      }
      EXPECT_TRUE(widget->isWaitingBuy);
      widget->Click();
      EXPECT_EQ(clicks, 1) << "a second click while waiting is ignored";
    }
    // For the waiting rows it is this close that delivers the single `false` checked below. The
    // exitGame row has its `false` already and must not get a second one.
    if (c.opened != PopupType::none) {
      EXPECT_TRUE(Open(c.opened));
      // Done before the next press because a request still in flight can keep the backend busy,
      // and a busy backend makes the widget ignore clicks.
      DrainPosts();  // a shop's list request
      Close(c.opened);
    }
    EXPECT_EQ(completed, std::vector<bool>{false}) << "one attempt, one completion";
    EXPECT_FALSE(widget->isWaitingBuy);
    widget->Click();
    EXPECT_EQ(clicks, 2) << "pressable again";
    // The press just above opened the same popup again, so it is closed before its widget is
    // destroyed.
    if (c.opened != PopupType::none) {
      DrainPosts();
      Close(c.opened);
    }
    engine::Object::DestroyImmediate(widget->gameObject());
  }
}

// The player can afford the product, so the running request is the one thing that holds the click
// back. The click is dropped entirely: not counted, not queued and not left waiting.
TEST_F(WidgetServerProductBuyTest, AClickWhileTheBackendIsBusyDoesNothing) {
  WidgetServerProductBuy* widget = MakeWidget();
  GameData::instance().SetCoin(1000, true);
  Bind(widget, Product(41005, MoneyType::coin, 300));
  // Left unanswered on purpose, which keeps isBusy() true during the click.
  GameService::GetCoins([](const Json&) {}, [](ResponseState) {});
  ASSERT_TRUE(GameService::isBusy());
  widget->Click();
  EXPECT_EQ(clicks, 0);
  EXPECT_FALSE(widget->isWaitingBuy);
  // The one post is the GetCoins request above; a purchase would make it two.
  EXPECT_EQ(transport->posts.size(), 1u);
}

// The plain successful path, with neither a confirmation nor a completion popup configured, so the
// answer itself finishes the attempt.
TEST_F(WidgetServerProductBuyTest, APurchaseSendsOnceAndCompletesAfterItsAnswer) {
  WidgetServerProductBuy* widget = MakeWidget();
  GameData::instance().SetCoin(1000, true);
  Bind(widget, Product(41005, MoneyType::coin, 300));
  widget->Click();
  // Pressed while the first purchase is in flight; it must not send a second one.
  widget->Click();
  ASSERT_EQ(Posts("/api/shop/prod/buy"), 1);
  EXPECT_EQ(transport->DecodedField("_p").find("pid=41005") != std::string::npos, true);
  EXPECT_TRUE(completed.empty());
  // The backend's balance after the sale: 1000 - 300 = 700 coins.
  AnswerBody(Json{{"money", Json{{"coin", 700}, {"ruby", 0}}}});
  EXPECT_EQ(responses, 1);
  EXPECT_EQ(purchased, std::vector<bool>{true});
  EXPECT_EQ(completed, std::vector<bool>{true});
  EXPECT_FALSE(widget->isWaitingBuy);
}

// However the request fails, the error popup comes first and the attempt stays open behind it.
// Closing that popup leads to one `false` in `purchased` and one in `completed`, also when the
// player is sent to the title.
TEST_F(WidgetServerProductBuyTest, AFailedPurchaseShowsTheErrorAndEndsOnceItCloses) {
  struct Case {
    const char* name;
    int code;  // 0: the connection fails
    bool toTitle;
  } const cases[] = {
      {"server error", 500, false},
      {"no answer", 0, false},
      {"access denied", 405, true},
  };
  GameData::instance().SetCoin(1000, true);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    WidgetServerProductBuy* widget = MakeWidget();
    purchased.clear(), completed.clear(), lines.clear();
    Bind(widget, Product(41005, MoneyType::coin, 300));
    widget->Click();
    // A broken connection is not an answer with a status code, so it takes its own route through
    // the transport and gets a frame to be handled.
    if (c.code == 0) {
      transport->Fail("connection reset");
      StepFrames(1);
    } else {
      AnswerError(c.code);
    }
    EXPECT_TRUE(Open(PopupType::vask_Error));
    EXPECT_TRUE(completed.empty()) << "the failure is shown first";
    CloseError();
    StepSeconds(2);
    EXPECT_EQ(purchased, std::vector<bool>{false});
    EXPECT_EQ(completed, std::vector<bool>{false});
    EXPECT_FALSE(widget->isWaitingBuy) << "never stuck, access denied included";
    EXPECT_EQ(Has("Enter title"), c.toTitle);
    engine::Object::DestroyImmediate(widget->gameObject());
  }
}

// With a confirmation popup set, the click asks first and the purchase depends on the answer.
// Declining, by button or back key, ends the attempt without a completion report, while a yes that
// meets a busy backend is reported as a failure.
TEST_F(WidgetServerProductBuyTest, TheConfirmationAnswersOnceAndAYesWhileBusyEndsAsAFailure) {
  GameData::instance().SetCoin(1000, true);
  struct Case {
    const char* name;
    int answer;  // 0 no button, 1 yes, 2 back key, 3 yes while busy
    // Counts all posts, not just purchases. In the busy row the single post is the GetCoins
    // request, so the purchase itself was not sent.
    int posts;
    // The state right after the answer. It is empty for a plain yes because the purchase has been
    // sent but not yet answered.
    std::vector<bool> completed;
  } const cases[] = {
      {"no", 0, 0, {}},
      {"yes", 1, 1, {}},
      {"back key", 2, 0, {}},
      {"yes while busy", 3, 1, {false}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    WidgetServerProductBuy* widget = MakeWidget();
    widget->confirmPanelType = kConfirm;
    completed.clear();
    Bind(widget, Product(41005, MoneyType::coin, 300));
    widget->Click();
    StepSeconds(0.5);  // the opening tween
    auto* confirm = dynamic_cast<VPanelConfirmBuy*>(popups->GetOpeningPopup(kConfirm));
    ASSERT_NE(confirm, nullptr);
    EXPECT_EQ(confirm->product.price.amount, 300);
    // Started after the popup opened and before the yes. Any earlier, the busy backend would have
    // swallowed the click and no confirmation would have appeared.
    if (c.answer == 3) GameService::GetCoins([](const Json&) {}, [](ResponseState) {});
    if (c.answer == 0) engine::ui::EventDelegate::Execute(confirm->btnClose->onClick);
    if (c.answer == 1 || c.answer == 3) engine::ui::EventDelegate::Execute(confirm->btnYes->onClick);
    if (c.answer == 2) PressBack();
    StepFrames(2);
    EXPECT_FALSE(Open(kConfirm));
    EXPECT_EQ(static_cast<int>(transport->posts.size()), c.posts);
    EXPECT_EQ(completed, c.completed);
    EXPECT_EQ(widget->isWaitingBuy, c.answer == 1) << "only a sent purchase still waits";
    // The back key row expects 0 posts right after a row that left 1, so the list has to be
    // emptied between rows.
    DrainPosts();
    engine::Object::DestroyImmediate(widget->gameObject());
  }
}

// The two reports come apart here: `purchased` arrives with the answer, but `completed` and the
// end of waiting are held back until the player closes the completion popup.
TEST_F(WidgetServerProductBuyTest, TheCompletionPopupKeepsTheAttemptUntilItCloses) {
  GameData::instance().SetCoin(1000, true);
  WidgetServerProductBuy* widget = MakeWidget();
  widget->completeFeedbackPanelType = PopupType::vask_CompleteBuy;
  Bind(widget, Product(41005, MoneyType::coin, 300));
  widget->Click();
  AnswerBody(Json::object());
  EXPECT_TRUE(Open(PopupType::vask_CompleteBuy));
  EXPECT_EQ(purchased, std::vector<bool>{true});
  EXPECT_TRUE(completed.empty());
  EXPECT_TRUE(widget->isWaitingBuy);
  Close(PopupType::vask_CompleteBuy);
  EXPECT_EQ(completed, std::vector<bool>{true});
  EXPECT_FALSE(widget->isWaitingBuy);
}

// Binding a second product while the first purchase is unanswered resets the widget. The answer
// that arrives afterwards belongs to the abandoned attempt and must not be reported as a result
// for the new product.
TEST_F(WidgetServerProductBuyTest, InitForgetsAWaitingAttemptAndItsLateAnswerCallsNothing) {
  GameData::instance().SetCoin(1000, true);
  WidgetServerProductBuy* widget = MakeWidget();
  Bind(widget, Product(41005, MoneyType::coin, 300));
  widget->Click();
  ASSERT_TRUE(widget->isWaitingBuy);
  Bind(widget, Product(41006, MoneyType::coin, 300));
  EXPECT_FALSE(widget->isWaitingBuy);
  AnswerBody(Json::object());
  EXPECT_TRUE(purchased.empty());
  EXPECT_TRUE(completed.empty());
  // The widget was bound twice by now; a handler added on each bind would make one press count as
  // two clicks.
  EXPECT_EQ(widget->btnBuy->onClick.size(), 1u) << "the button is bound once";
}

// The balance covers the price, so the refusal comes from the predicate alone. Twice over means
// one `false` in `purchased` and one in `completed`, both during the click itself.
TEST_F(WidgetServerProductBuyTest, ARefusingPredicateReportsTheFailureTwiceOverAndSendsNothing) {
  GameData::instance().SetCoin(1000, true);
  WidgetServerProductBuy* widget = MakeWidget();
  Bind(widget, Product(41005, MoneyType::coin, 300));
  widget->SetBuyPredicate([](const DProduct&) { return false; });
  widget->Click();
  EXPECT_EQ(purchased, std::vector<bool>{false});
  EXPECT_EQ(completed, std::vector<bool>{false});
  EXPECT_TRUE(transport->posts.empty());
}

// One widget is bound again for each row, so the rows also check that nothing lingers: the
// affordable look has to return after a row that disabled it. With 500 coins, a price of 1500
// disables the button and a price of 300 does not.
TEST_F(WidgetServerProductBuyTest, TheDisplayFollowsStockPriceAndBalance) {
  GameData::instance().SetCoin(500, true);
  WidgetServerProductBuyMoney* widget = nullptr;
  {
    engine::GameObject* go = engine::ui::Make::Child(title->uiRoot.get(), "Buy");
    widget = go->AddComponent<WidgetServerProductBuyMoney>();
    widget->btnBuy = engine::ui::Make::Button(go, "btnBuy", "Button_Green", {100, 60}, nullptr);
    widget->lblPrice = engine::ui::Make::Label(go, "lblPrice", "", 20);
    widget->widBuyNormal = engine::ui::Make::Child(go, "normal");
    widget->widBuyFree = engine::ui::Make::Child(go, "free");
    widget->widEnabledChildren.emplace_back(engine::ui::Make::Child(go, "on"));
    widget->widDisabledChildren.emplace_back(engine::ui::Make::Child(go, "off"));
  }
  struct Case {
    const char* name;
    bool disableOnLimited;
    int stock, price;
    bool enabled, canBuy, free;
    // The price label is filled in for a free product too, although the free part is shown in
    // place of the normal one.
    const char* priceText;
  } const cases[] = {
      {"affordable", false, 10, 300, true, true, false, "300"},
      {"too dear", false, 10, 1500, false, false, false, "1,500"},
      {"sold out, limited", true, 0, 300, false, false, false, "300"},
      {"sold out, unlimited look", false, 0, 300, true, true, false, "300"},
      {"free", false, 10, 0, true, true, true, "0"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The two flags are opposites in each row, so one reason to disable is tested at a time: the
    // balance with `useDisableState`, the stock with `disableOnLimited`. That is why stock 0 at an
    // affordable price stays enabled in the unlimited row.
    widget->useDisableState = !c.disableOnLimited;
    widget->disableOnLimited = c.disableOnLimited;
    Bind(widget, Product(10101, MoneyType::coin, c.price, RewardType::COIN, 500, c.stock));
    EXPECT_EQ(widget->isEnabled(), c.enabled);
    EXPECT_EQ(widget->CanBuy(), c.canBuy);
    EXPECT_EQ(widget->widEnabledChildren[0]->activeSelf(), c.enabled);
    EXPECT_EQ(widget->widDisabledChildren[0]->activeSelf(), !c.enabled);
    EXPECT_EQ(widget->widBuyFree->activeSelf(), c.free);
    EXPECT_EQ(widget->widBuyNormal->activeSelf(), !c.free);
    EXPECT_EQ(widget->lblPrice->text(), c.priceText);
  }
}

// Needs no fixture, since IconName is called without a widget.
TEST(WidgetProductTest, EachCurrencyKindHasItsIcon) {
  struct Case {
    ProductItemType type;
    const char* icon;
  } const cases[] = {
      {ProductItemType::coin, "SkillCoin"},  {ProductItemType::ruby, "SkillGem"},
      {ProductItemType::life, "SkillHeart"}, {ProductItemType::tket, "SkillTicket"},
      {ProductItemType::hint, "SkillHint"},  {ProductItemType::sticker, ""},
      {ProductItemType::reward, ""},
  };
  // There is no trace per row, so the printed number of the kind tells which row failed.
  for (const Case& c : cases) EXPECT_EQ(WidgetProduct::IconName(c.type), c.icon) << static_cast<int>(c.type);
}

}  // namespace
