// The rank popup against the local backend: the top 100 or the ranks around
// the player with its tab, the pinned own row and the focus on it; rows by
// their record; answers it cannot show.

#include <string>

#include "foundation/text/CompositeFormat.h"
#include "game/screens/title/PanelRank.h"
#include "platform/widgets/UIPanel.h"
#include "tests/game/screens/LayoutChecks.h"
#include "tests/game/screens/title/TitleTestSupport.h"

namespace {

using Korvi::PopupType;

// The fixture registers the real rank popup and signs a guest in, whose id is the player's key in
// the seeded scores. A test seeds scores, clears the cached ranks where it asks more than once,
// opens the popup and then reads the rows the scroll view has bound. Those rows are reused cells,
// so the helpers check that a cell is active and has data before they trust its labels.
class RankTest : public titletest::TitleTest {
 public:
  void SetUp() override {
    TitleTest::SetUp();
    Build([this](engine::Transform* root) {
      rank = PanelRank::Create(root);
      popups->Register(PopupType::vask_Rank, rank);
    });
    SignInGuestWithToken();
    me = *AuthService::playerId();
  }

  // Waits for the request to finish and then for the list to settle, so rows can be read on
  // return. A failed ASSERT leaves only this helper.
  void Open() {
    ASSERT_NE(manager->OpenPopup(PopupType::vask_Rank), nullptr);
    Until([&] { return !GameService::isBusy(); });
    Settle();
  }
  // The rows on screen that show the player's own record.
  int MyRowsShown() const {
    int n = 0;
    for (const auto& row : rank->scrollView->GetVisibleItems()) {
      auto* item = dynamic_cast<RankItem*>(row.get());
      // A cell can be inactive or without a record, and both are passed over. The last condition
      // asks by data id whether the row is fully visible, so an own row cut by the edge does not
      // count.
      if (item && item->gameObject()->activeInHierarchy() && item->realData && item->realData->user.me &&
          rank->scrollView->IsItemShownPerfectly(item->GetDataId()))
        ++n;
    }
    return n;
  }
  // Parents count here: a tab button is not shown when the whole tab bar is hidden.
  static bool Shown(engine::Component* c) { return c->gameObject()->activeInHierarchy(); }

  PanelRank* rank = nullptr;
  std::string me;
};

TEST_F(RankTest, ThePlayersRankChoosesTheListAndTheTabSwapsIt) {
  // 150 rivals from 2490 down to 1000 points, 10 apart.
  for (int i = 1; i <= 150; ++i)
    server->SeedSeasonScore(Korvi::Format("p{0:D3}", i), Korvi::Format("Rival {0}", i), 1000 + (150 - i) * 10);
  // Rival 99 has 1510 points and rival 100 has 1500. With 1505 the player has 99 rivals ahead and
  // is 100th, the last place in the top list, so no tabs are needed. With 1495 there are 100
  // ahead, and the player at 101 gets the five ranks around it and the tab to the top 100.
  struct Case {
    int score, place;
    bool tabs;
    std::size_t rows;
  } const cases[] = {
      {1505, 100, false, 100},
      {1495, 101, true, 5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.place);
    // Seeding the same id again replaces the score, even with a lower one: 1505 becomes 1495.
    server->SeedSeasonScore(me, "Mia", c.score);
    // Without this the second case could be shown the ranks kept from the first.
    GameService::ClearCache(GameService::API_EP_RANKS);
    Open();
    EXPECT_EQ(rank->widMe->lblRank->text(), std::to_string(c.place));
    EXPECT_TRUE(rank->widMe->widMe->activeSelf());
    EXPECT_EQ(rank->widTabs->activeSelf(), c.tabs);
    EXPECT_EQ(rank->scrollView->ranks.size(), c.rows);
    EXPECT_EQ(MyRowsShown(), 1) << "the list starts at the player's own row";

    if (c.tabs) {
      // Of the two tab buttons only the one leading to the other list is shown, so they trade
      // places with each tap.
      EXPECT_FALSE(Shown(rank->btnAround.get()));
      Tap(rank->btnTop100.get());
      EXPECT_EQ(rank->scrollView->ranks.size(), 100u);
      EXPECT_TRUE(Shown(rank->btnAround.get()));
      EXPECT_FALSE(Shown(rank->btnTop100.get()));
      // Checked first because the next lines use the row it returns.
      ASSERT_NE(rank->scrollView->GetFirstItemOfShownPerfectly(), nullptr);
      EXPECT_LT(rank->scrollView->GetFirstItemOfShownPerfectly()->GetDataId(), 5)
          << "not in the top 100: the list goes to its first rows";
      // Going back must also bring the focus back to the player's row, not only the five records.
      Tap(rank->btnAround.get());
      EXPECT_EQ(rank->scrollView->ranks.size(), 5u);
      EXPECT_EQ(MyRowsShown(), 1);
    }
    Tap(rank->btnClose.get());
    Settle();
    EXPECT_FALSE(IsOpen(PopupType::vask_Rank));
  }
}

// A guest's name is its id, 28 characters long.
const std::string kGuestId = "pXq7Lm2RtV9sKd4WzB1nHc8YfJ3e";

// What the player sees of the list: the clip area and each bound row, on the design screen.
layoutcheck::Box ClipBox(const RankList& list) {
  // The box starts inside out, so the first corner replaces all four edges and the later ones only
  // widen it.
  layoutcheck::Box box{1e9f, 1e9f, -1e9f, -1e9f};
  const engine::Transform* root = list.transform()->root();
  for (const engine::Vector3& corner : list.uiPanel->worldCorners()) {
    // The corner is taken into the root's own space, where the middle of the screen is 0. Adding
    // half the design size moves the origin to a corner of the screen, so that the box can be
    // compared with those of ScreenBox.
    const engine::Vector3 p = root->InverseTransformPoint(corner);
    box.left = std::min(box.left, p.x + engine::kDesignWidth / 2.0f);
    box.right = std::max(box.right, p.x + engine::kDesignWidth / 2.0f);
    box.bottom = std::min(box.bottom, p.y + engine::kDesignHeight / 2.0f);
    box.top = std::max(box.top, p.y + engine::kDesignHeight / 2.0f);
  }
  return box;
}
bool Inside(const layoutcheck::Box& inner, const layoutcheck::Box& outer) {
  // Half a unit of tolerance keeps rounding in the positions from failing a row that fits.
  constexpr float kSlack = 0.5f;
  return inner.left >= outer.left - kSlack && inner.right <= outer.right + kSlack &&
         inner.bottom >= outer.bottom - kSlack && inner.top <= outer.top + kSlack;
}
// A row has one look for the player and one for others, and the box is taken from the one in use.
// A row without a record is measured as another player's.
layoutcheck::Box RowBox(const RankItem& row) {
  const engine::GameObject* look = row.realData && row.realData->user.me ? row.widMe.get() : row.widOther.get();
  return layoutcheck::ScreenBox(look->GetComponent<engine::ui::UISprite>());
}

TEST_F(RankTest, EveryRowWhoseRankShowsIsWholeFromRankOneAtTheTopAndThePlayersRowIsShown) {
  // A player alone, a list shorter than a page, a list of exactly one page, a place in the middle
  // of the top 100, and the last place outside it. The player counts must not fall from one case
  // to the next: rivals are seeded over the same ids, so a smaller case would still find the extra
  // ones of a larger case before it.
  struct Case {
    int players, place;  // ranked players, the player's place among them
  } const cases[] = {{1, 1}, {4, 4}, {6, 2}, {120, 50}, {120, 120}};
  for (const Case& c : cases) {
    SCOPED_TRACE(Korvi::Format("{0} players, the player {1}", c.players, c.place));
    // Rivals ahead of the player score from 10000 down, those behind it from 1000 down.
    for (int i = 0; i + 1 < c.players; ++i)
      server->SeedSeasonScore(Korvi::Format("r{0:D3}", i), i == 0 ? kGuestId : "Rival",
                              (i + 1 < c.place ? 10000 : 1000) - i * 10);
    // Half a step below the last rival ahead, so there are no ties. At place 50, 49 rivals score
    // from 10000 to 9520 and the player gets 9505, while those behind start at 510.
    server->SeedSeasonScore(me, "Mia", 10000 - (c.place - 1) * 10 - 5);
    GameService::ClearCache(GameService::API_EP_RANKS);
    Open();
    layoutcheck::SaveFrame(Korvi::Format("rank-{0}-{1}", c.players, c.place));
    RankList& list = *rank->scrollView;
    ASSERT_EQ(rank->widMe->lblRank->text(), std::to_string(c.place));
    const layoutcheck::Box clip = ClipBox(list);
    const RankItem* top = nullptr;
    int whole = 0;
    bool mine = false;
    for (const auto& ref : list.GetVisibleItems()) {
      auto* row = dynamic_cast<RankItem*>(ref.get());
      if (!row || !row->gameObject()->activeInHierarchy() || !row->realData) continue;
      const layoutcheck::Box rankBox = layoutcheck::ScreenBox(row->lblRank.get());
      // A row may peek in at the edge as long as its rank stays hidden. Once any part of the rank
      // is in sight, the whole row has to be.
      if (rankBox.top <= clip.bottom || rankBox.bottom >= clip.top) continue;  // its rank is out of sight
      EXPECT_TRUE(Inside(RowBox(*row), clip)) << "rank " << row->lblRank->text() << " is cut by the list's edge";
      ++whole;
      mine |= row->realData->user.me;
      // Heights grow upwards, so the row with the greatest top edge is the first one on screen.
      // The order of the cells says nothing about it.
      if (!top || RowBox(*row).top > RowBox(*top).top) top = row;
    }
    // Six rows fill a page, and a shorter list shows all it has: 4 players give 4 rows, the top
    // 100 gives 6.
    EXPECT_EQ(whole, std::min(6, static_cast<int>(list.ranks.size()))) << "a full page of whole rows";
    EXPECT_TRUE(mine) << "the player's own row is in sight";
    ASSERT_NE(top, nullptr);
    // Up to place 6 the player's row is on the first page, so the list has no reason to scroll
    // away from rank 1.
    if (c.place <= 6) {
      EXPECT_EQ(top->lblRank->text(), "1");
      EXPECT_NEAR(RowBox(*top).top, clip.top, 6) << "rank 1 stands at the top of the list";
      // A label can be in the right place and still not be drawn, so the pixels are counted as
      // well.
      EXPECT_GT(layoutcheck::DrawnPixels(top->lblRank.get()), 20) << "and its rank is drawn";
    }
    Tap(rank->btnClose.get());
    Settle();
  }
}

TEST_F(RankTest, ALongNameKeepsToItsPlaceBetweenThePictureAndTheScore) {
  // The rival with the long name leads and the player trails far behind, so the list has just
  // these two rows.
  server->SeedSeasonScore("r000", kGuestId, 12345);
  server->SeedSeasonScore(me, "Mia", 10);
  Open();
  const RankItem* first = nullptr;
  for (const auto& ref : rank->scrollView->GetVisibleItems())
    if (auto* row = dynamic_cast<RankItem*>(ref.get()); row && row->realData && !row->realData->user.me) first = row;
  ASSERT_NE(first, nullptr);
  const std::string shown = first->lblNick->text(), ellipsis = "…";
  // Guards the subtraction below, which would wrap around if the text were shorter than the
  // ellipsis. Both sizes are in bytes, and the ellipsis takes three of them in UTF-8.
  ASSERT_GT(shown.size(), ellipsis.size());
  const std::string head = shown.substr(0, shown.size() - ellipsis.size());
  EXPECT_EQ(shown.substr(head.size()), ellipsis) << shown;
  // What is left of the name must be a prefix of the full id, so the cut is at the end and not at
  // the front.
  EXPECT_EQ(kGuestId.rfind(head, 0), 0u) << "the name's beginning, cut: " << shown;
  const layoutcheck::Box nick = layoutcheck::ScreenBox(first->lblNick.get());
  EXPECT_LE(first->lblNick->printedSize().x, first->lblNick->width());
  EXPECT_TRUE(Inside(nick, RowBox(*first)));
  // The casts give the labels and the picture one pointer type, which the braced list needs.
  for (const engine::ui::UIWidget* other : {static_cast<engine::ui::UIWidget*>(first->lblRank.get()),
                                             static_cast<engine::ui::UIWidget*>(first->lblScore.get()),
                                             first->texProfile->GetComponent<engine::ui::UIWidget>()})
    EXPECT_FALSE(layoutcheck::Overlap(nick, layoutcheck::ScreenBox(other))) << other->gameObject()->name();
  EXPECT_FALSE(first->sprCountry->gameObject()->activeInHierarchy()) << "no flag: no placeholder";
}

// Same popup and sign-in as the base fixture, but the rank request goes to a transport that holds
// it until the test supplies the body. This allows answers the local backend is not asked to give.
class RankAnswerTest : public RankTest {
 public:
  void SetUp() override {
    RankTest::SetUp();
    // Comes after the base SetUp, whose sign-in needs the local backend's answers.
    GameService::Install(nullptr, nullptr, transport, nullptr);
  }
  void Answer(const std::string& body) {
    ASSERT_NE(manager->OpenPopup(PopupType::vask_Rank), nullptr);
    // Exactly one request must be waiting. With ranks still cached the popup may have no need to
    // ask, so callers clear the cache before they use this helper again.
    ASSERT_EQ(transport->posts.size(), 1u);
    transport->Answer(200, online_test::Envelope(body));
    Settle();
  }
  std::shared_ptr<online_test::FakeTransport> transport = std::make_shared<online_test::FakeTransport>();
};

TEST_F(RankAnswerTest, RowsShowTheirRecordAndAMissingListKeepsThePreviousOne) {
  // Rank 0 stands for no rank and shows as a dash, "m" marks the player's own record, and "w"
  // carries the reward, whose "ra" of 5 shows as x5.
  Answer(R"({"total":2,"rankTop100":[{"r":1,"s":50,"n":"Ann","c":"KR","l":3,"w":{"rt":10200,"ra":5,"ri":0}},)"
         R"({"r":0,"s":0,"n":"Mia","m":1,"w":""}],"me":{"r":0,"s":0,"n":"Mia","m":1}})");
  ASSERT_FALSE(IsOpen(PopupType::vask_Error));
  EXPECT_EQ(rank->total, 2);
  EXPECT_EQ(rank->widMe->lblRank->text(), "-");
  RankItem* first = nullptr;
  RankItem* mine = nullptr;
  // The conditional picks which of the two pointers is assigned, so a single pass finds both the
  // player's row and the other one.
  for (const auto& row : rank->scrollView->GetVisibleItems())
    if (auto* item = dynamic_cast<RankItem*>(row.get()); item && item->realData)
      (item->realData->user.me ? mine : first) = item;
  ASSERT_TRUE(first && mine);
  EXPECT_EQ(first->lblRank->text(), "1");
  EXPECT_EQ(first->lblNick->text(), "Ann");
  EXPECT_EQ(first->lblScore->text(), "50");
  EXPECT_TRUE(first->widReward->gameObject()->activeSelf());
  EXPECT_EQ(first->widReward->lblReward->text(), "x5");
  EXPECT_EQ(first->widReward->sprReward[0]->spriteName(), "SkillGem");
  EXPECT_TRUE(first->widOther->activeSelf());
  EXPECT_FALSE(first->widMe->activeSelf());
  EXPECT_EQ(mine->lblRank->text(), "-");
  EXPECT_FALSE(mine->widReward->gameObject()->activeSelf()) << "an empty \"w\" is no reward";
  manager->ClosePopupWithoutTween(PopupType::vask_Rank);
  Settle();
  GameService::ClearCache(GameService::API_EP_RANKS);

  // This answer has the own row but no list. The own rank must change from a dash to 2 while the
  // two records received before stay.
  Answer(R"({"total":3,"me":{"r":2,"s":9,"n":"Mia","m":1}})");
  EXPECT_EQ(rank->rankTop100.size(), 2u) << "a missing list keeps the last one received";
  EXPECT_EQ(rank->widMe->lblRank->text(), "2");
}

TEST_F(RankAnswerTest, AnswersWithoutTheOwnRowOrWithBadListsAreRequestErrors) {
  // In turn: no own row, an own row that is a list, a top list that is an object, a rank that is a
  // string, a total too large for a 32-bit integer, and a total that is not whole. The last two
  // have a valid own row, so only the total can cause the error.
  for (const char* body : {R"({"total":1,"rankTop100":[]})", R"({"me":[1]})",
                           R"({"rankTop100":{"r":1},"me":{"r":1,"m":1}})", R"({"me":{"r":"first"}})",
                           R"({"total":1e10,"me":{"r":1,"m":1}})", R"({"total":2.5,"me":{"r":1,"m":1}})"}) {
    SCOPED_TRACE(body);
    Answer(body);
    ASSERT_TRUE(IsOpen(PopupType::vask_Error));
    EXPECT_EQ(error->state, ResponseState::REQUEST_ERROR);
    CloseError();
    // Closing the error also closes the rank popup, so the next body starts from a fresh one.
    EXPECT_FALSE(IsOpen(PopupType::vask_Rank));
    GameService::ClearCache(GameService::API_EP_RANKS);
  }
}

}  // namespace
