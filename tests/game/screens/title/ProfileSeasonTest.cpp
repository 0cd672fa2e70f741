// The profile card from local values, and the season result against the
// local backend: its two panels, the claim by reward kind, a reward granted
// once, and answers without their result.

#include <string>

#include "game/screens/shop/PanelRewardAttend.h"
#include "game/screens/shop/PanelRewardCoin.h"
#include "game/screens/shop/PanelRewardRuby.h"
#include "game/screens/title/PanelSeasonResult.h"
#include "game/screens/title/PanelVaskProfile.h"
#include "online/records/GameServerRecords.h"
#include "shell/storage/UserStorage.h"
#include "tests/game/screens/LayoutChecks.h"
#include "tests/game/screens/title/TitleTestSupport.h"

namespace {

using Korvi::PopupType;

// The fixture puts the real profile and season popups next to bare reward popups and signs a guest
// in, whose id names the player on the local backend. The profile tests write the local records
// and then open the card; the season tests seed scores, end the season and then open the result,
// which asks the backend. The last test swaps the transport for one it answers by hand.
class ProfileSeasonTest : public titletest::TitleTest {
 public:
  void SetUp() override {
    TitleTest::SetUp();
    Build([this](engine::Transform* root) {
      profile = PanelVaskProfile::Create(root);
      season = PanelSeasonResult::Create(root);
      popups->Register(PopupType::vask_Profile, profile);
      popups->Register(PopupType::vask_SeasonResult, season);
      // The reward popups are the shop's; bare panels of their classes stand in for them.
      AddPopup<gametest::NotedAs<PanelRewardCoin>>(root->gameObject(), PopupType::vask_RewardCoin);
      AddPopup<gametest::NotedAs<PanelRewardRuby>>(root->gameObject(), PopupType::vask_RewardRuby);
      AddPopup<gametest::NotedAs<PanelRewardAttend>>(root->gameObject(), PopupType::vask_RewardAttend);
    });
    SignInGuestWithToken();
    // The id is an optional, so it may only be read after the sign-in above.
    me = *AuthService::playerId();
  }

  // Set is given the mode after the popup is open. The wait then covers the request, so callers
  // can read the labels as soon as this returns.
  void OpenSeason(int mode) {
    auto* popup = manager->Open<PanelSeasonResult>(PopupType::vask_SeasonResult);
    ASSERT_EQ(popup, season);
    popup->Set(mode);
    Until([&] { return !GameService::isBusy(); });
    Settle();
  }

  PanelVaskProfile* profile = nullptr;
  PanelSeasonResult* season = nullptr;
  std::string me;
};

TEST_F(ProfileSeasonTest, TheCardShowsTheLevelOfTheStarsAndTheSeasonStanding) {
  // A level takes 100 stars, counted from level 1: 99 stars are still Lv.1, 100 are Lv.2 and 250
  // are Lv.3. A season rank of 0 means no standing and shows as a dash.
  struct Case {
    int stars, seasonRank;
    const char* level;
    const char* rank;
  } const cases[] = {
      {0, 0, "Lv.1", "-"}, {1, 3, "Lv.1", "3"}, {99, 0, "Lv.1", "-"}, {100, 1, "Lv.2", "1"}, {250, 12, "Lv.3", "12"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stars);
    UserStorage::SetTotalStar(c.stars);
    // The records are changed before the popup opens, as the labels are read right after opening.
    GameServerRecords::Shared().season.rank = c.seasonRank;
    GameServerRecords::Shared().season.score = 40;
    ASSERT_NE(manager->OpenPopup(PopupType::vask_Profile), nullptr);
    EXPECT_EQ(profile->lblLevel->text(), c.level);
    EXPECT_EQ(profile->lblSeasonRank->text(), c.rank);
    EXPECT_EQ(profile->lblRecordScore->text(), std::to_string(c.stars));
    EXPECT_EQ(profile->lblSeasonScore->text(), "40");
    EXPECT_EQ(profile->lblUserId->text(), me);
    EXPECT_EQ(profile->lblNick->text(), AuthService::playerName().value_or(""));
    Settle();
    // The frame is saved only after the popup has settled, and the boxes below are measured in
    // that same state.
    layoutcheck::SaveFrame("profile-card");
    // The guest's long name and id keep to the card, right of the picture.
    const layoutcheck::Box card = layoutcheck::ScreenBox(profile->texProfile->GetComponent<engine::ui::UIWidget>());
    for (engine::ui::UILabel* text : {profile->lblNick.get(), profile->lblUserId.get()}) {
      EXPECT_LE(text->printedSize().x, text->width()) << text->text();
      const layoutcheck::Box box = layoutcheck::ScreenBox(text);
      EXPECT_GT(box.left, card.right) << text->text();
      EXPECT_LT(box.right, engine::kDesignWidth / 2.0f + 310 - 10) << text->text() << " runs off the card";
    }
    EXPECT_FALSE(profile->sprCountry->gameObject()->activeInHierarchy()) << "no flag: no placeholder";
    Tap(profile->btnClose.get());
    Settle();
    EXPECT_FALSE(IsOpen(PopupType::vask_Profile));
  }
}

TEST_F(ProfileSeasonTest, AResultWithoutRewardShowsThePlainPanelAndTheBackKeyStays) {
  // The rival's 500 points put the player's 50 in second place. The season ends with a reward for
  // one place only, so the player gets a rank but no reward.
  server->SeedSeasonScore("rival", "Rival", 500);
  server->SeedSeasonScore(me, "Mia", 50);
  server->EndSeason(online_test::Json{{"rt", 10200}, {"ra", 5}, {"ri", 0}}, 1);
  OpenSeason(1);
  EXPECT_EQ(season->lblSeason->text(), "Season 1 Best");
  EXPECT_EQ(season->lblSeasonDate->text(), "season 1");
  EXPECT_EQ(season->lblRank->text(), "2");
  EXPECT_TRUE(season->widResult->activeSelf());
  EXPECT_FALSE(season->widResultAndReward->activeSelf());

  // The back key must leave the result open; the close button is what ends it.
  PressBack();
  EXPECT_TRUE(IsOpen(PopupType::vask_SeasonResult));
  Tap(season->btnClose.get());
  Settle();
  EXPECT_FALSE(IsOpen(PopupType::vask_SeasonResult));
}

TEST_F(ProfileSeasonTest, TheRewardIsGrantedOnceAndClaimedInThePopupOfItsKind) {
  server->SeedSeasonScore(me, "Mia", 80);
  server->EndSeason(online_test::Json{{"rt", 10200}, {"ra", 5}, {"ri", 0}}, 3);
  // Read before the popup opens, because asking for the result is what grants the reward. The five
  // rubies are already there before the claim button is tapped.
  const int rubies = Player(me)["ruby"];
  OpenSeason(0);
  EXPECT_EQ(season->lblRank->text(), "1");
  ASSERT_TRUE(season->widResultAndReward->activeSelf());
  EXPECT_EQ(season->widReward->type, ProductItemType::ruby);
  EXPECT_EQ(season->widReward->lblReward->text(), "x5");
  EXPECT_EQ(season->widReward->sprReward[0]->spriteName(), "SkillGem");
  EXPECT_EQ(Player(me)["ruby"].get<int>(), rubies + 5);

  // Counted just before the tap, so any request sent by claiming would show as a difference.
  const int requests = server->RequestCount("/api/game/season");
  Tap(season->btnClaim.get());
  EXPECT_TRUE(IsOpen(PopupType::vask_RewardRuby));
  EXPECT_EQ(server->RequestCount("/api/game/season"), requests) << "claiming sends nothing";
  manager->ClosePopupWithoutTween(PopupType::vask_RewardRuby);
  Settle();
  // Claiming also ends the result popup: the test closes only the reward popup itself.
  EXPECT_FALSE(IsOpen(PopupType::vask_SeasonResult));

  // Asked again, the backend has nothing left to grant.
  OpenSeason(0);
  // The total is still the first one plus five, so the second request added nothing. The popup
  // falls back to a dash and the plain panel.
  EXPECT_EQ(Player(me)["ruby"].get<int>(), rubies + 5);
  EXPECT_EQ(season->lblRank->text(), "-");
  EXPECT_TRUE(season->widResult->activeSelf());

  // Each kind has its popup; only coins and rubies have their own.
  struct Case {
    ProductItemType type;
    PopupType popup;
  } const cases[] = {{ProductItemType::coin, PopupType::vask_RewardCoin},
                     {ProductItemType::ruby, PopupType::vask_RewardRuby},
                     {ProductItemType::hint, PopupType::vask_RewardAttend},
                     {ProductItemType::reward, PopupType::vask_RewardAttend}};
  for (const Case& c : cases) EXPECT_EQ(PanelSeasonResult::RewardPopupOf(c.type), c.popup);
}

TEST_F(ProfileSeasonTest, AnAnswerWithoutItsResultIsARequestError) {
  auto transport = std::make_shared<online_test::FakeTransport>();
  // Installed after the fixture has signed in through the local backend. From here on a request
  // waits until the test answers it.
  GameService::Install(nullptr, nullptr, transport, nullptr);
  // The result is absent, then a list instead of an object, then an object whose rank is a string.
  // Each arrives with status 200, so the error comes from reading the body and not from the
  // transport.
  for (const char* body : {R"({})", R"({"result":[1]})", R"({"result":{"rank":"first"}})"}) {
    SCOPED_TRACE(body);
    ASSERT_NE(manager->OpenPopup(PopupType::vask_SeasonResult), nullptr);
    season->Set(1);
    transport->Answer(200, online_test::Envelope(body));
    Settle();
    ASSERT_TRUE(IsOpen(PopupType::vask_Error));
    EXPECT_EQ(error->state, ResponseState::REQUEST_ERROR);
    CloseError();
    // Closing the error takes the season popup with it, which leaves the next body a fresh popup
    // to open.
    EXPECT_FALSE(IsOpen(PopupType::vask_SeasonResult));
  }
}

}  // namespace
