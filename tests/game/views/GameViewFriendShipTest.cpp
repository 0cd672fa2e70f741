// The game view's friendship gauge in the program itself, on the local
// backend: the playing cat's picture and count, drawn on the game view, and
// following the friendship the cat earns.

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "foundation/text/CompositeFormat.h"
#include "game/play/GameControllerBase.h"
#include "game/screens/cats/CatFriendShipView.h"
#include "game/screens/cats/CatImageView.h"
#include "game/screens/hud/Hud.h"
#include "puzzle/tables/TableCat.h"
#include "shell/storage/UserStorage.h"
#include "tests/app/FlowTestSupport.h"
#include "tests/game/screens/LayoutChecks.h"

namespace {

using Korvi::SceneType;

// Both tests touch the title's start button, wait for the game scene and then read the live view
// through Manager(). The first works out the cat, caption, texture and fill it expects from
// UserStorage and TableCat, compares them with the gauge, and samples a drawn pixel so that a
// picture hidden behind the view fails too. It changes the stored friendship only after the checks
// on the playing cat, because that moves the gauge to another cat. The second judges legibility by
// counting light or dark pixels inside each text's box on the screen.
class GameViewFriendShipTest : public flowtest::FlowTest {
 public:
  void SetUp() override {
    FlowTest::SetUp();
    SignedInBefore();
    EnterLobby();
  }
};

TEST_F(GameViewFriendShipTest, TheGameViewShowsThePlayingCatsFriendshipAndFollowsIt) {
  Tap(Title()->btnStartPlay.get());
  ASSERT_TRUE(Pump([] { return Manager()->GetCurSceneType() == SceneType::Game; }));
  StepSeconds(1);
  const int cat = UserStorage::CurPlayer();
  CatFriendShipView* view = Manager()->gameController->catFriendShipView.get();
  ASSERT_NE(view, nullptr) << "the game view holds the gauge";
  ASSERT_TRUE(view->gameObject()->activeInHierarchy());
  EXPECT_EQ(view->catID, cat);
  TableCat* cats = TableCat::instance();
  // Reads the storage anew at each call. The check inside is an EXPECT because a fatal ASSERT
  // cannot be used in a function that returns a value.
  auto count = [&] {
    // A cat not owned counts towards obtaining it, unless that needs nothing: then towards its next level.
    const int obtain = cats->GetObtainValue(cat);
    // The whole `||` expression is the condition. An unowned cat with 3 friendship and an obtain
    // value of 10 gives "3/10"; with an obtain value of 0 the level-up value becomes the target.
    const int target = UserStorage::HasCat(cat) || obtain == 0 ? cats->GetLevelUpValue(cat) : obtain;
    EXPECT_GT(target, 0);
    // The top level replaces the count altogether, though the target above must be positive even
    // then.
    return UserStorage::IsCatLevelMax(cat) ? std::string("MAX")
                                           : Korvi::Format("{0}/{1}", UserStorage::GetFriendShip(cat), target);
  };
  EXPECT_EQ(view->lblProgress->text(), count());
  // A cat not owned shows dark, its fill growing from the bottom: at the centre while it is half full.
  CatImageView* picture = UserStorage::HasCat(cat)                                ? view->thumbnailHas.get()
                          : view->thumbnailNoHas_Fill->tex->fillAmount >= 0.5f ? view->thumbnailNoHas_Fill.get()
                                                                                  : view->thumbnailNoHas.get();
  ASSERT_TRUE(picture->gameObject()->activeInHierarchy());
  // Fatal, since the texture is dereferenced below; it also keeps two null textures from passing
  // as equal.
  ASSERT_NE(picture->tex->mainTexture, nullptr);
  EXPECT_EQ(picture->tex->mainTexture, CatImageView::LoadThumbnail(cat));
  if (const char* dir = std::getenv("CUSHION_UI_CAPTURE_DIR"))
    engine::RenderPipeline::CaptureScreenshot(std::string(dir) + "/game_friendship.png");

  // Drawn: the thumbnail's centre is the thumbnail's own colour, not the view behind it.
  const engine::Color32 drawn = PixelOf(picture);
  const engine::Texture2D& texture = *picture->tex->mainTexture;
  const engine::Color32 plain = texture.GetPixel32(texture.width() / 2, texture.height() / 2);
  const engine::Color tint = picture->tex->color;
  // The tint scales each colour channel and the cast drops the fraction: 200 under a tint of 0.5
  // becomes 100. Alpha is left untinted and is not compared.
  const engine::Color32 expected(static_cast<std::uint8_t>(plain.r * tint.r), static_cast<std::uint8_t>(plain.g * tint.g),
                                 static_cast<std::uint8_t>(plain.b * tint.b), plain.a);
  // The limit is on the sum of the three differences: 10 off in each channel passes, 11 in each
  // fails.
  EXPECT_LE(std::abs(drawn.r - expected.r) + std::abs(drawn.g - expected.g) + std::abs(drawn.b - expected.b), 30)
      << int(drawn.r) << "," << int(drawn.g) << "," << int(drawn.b);

  // Friendship earned by a cat not yet owned brings that cat to the gauge, filling towards obtaining it.
  constexpr int kOther = 5;
  UserStorage::SetCatAppearance(kOther);
  ASSERT_FALSE(UserStorage::HasCat(kOther));
  const int target = cats->GetObtainValue(kOther);
  // Leaves room for the single point added next to keep the fill partial and the cat unowned.
  ASSERT_GT(target, 2);
  UserStorage::AddCatFriendShip(kOther, 1);
  // The gauge has one frame to follow the change.
  StepFrames(1);
  EXPECT_EQ(view->catID, kOther);
  EXPECT_EQ(view->lblProgress->text(), Korvi::Format("{0}/{1}", UserStorage::GetFriendShip(kOther), target));
  // The cast avoids integer division: 1 of 3 must give about 0.33, not 0.
  EXPECT_FLOAT_EQ(view->progress->value(), static_cast<float>(UserStorage::GetFriendShip(kOther)) / target);
  EXPECT_TRUE(view->thumbnailNoHas_Fill->gameObject()->activeInHierarchy());
  EXPECT_FALSE(view->thumbnailHas->gameObject()->activeInHierarchy());
  if (const char* dir = std::getenv("CUSHION_UI_CAPTURE_DIR"))
    engine::RenderPipeline::CaptureScreenshot(std::string(dir) + "/game_friendship_other.png");
}

TEST_F(GameViewFriendShipTest, TheGameViewsTextsAreLightOnItsBackdropAndTheHudsCountsDarkOnTheirPlates) {
  Tap(Title()->btnStartPlay.get());
  ASSERT_TRUE(Pump([] { return Manager()->GetCurSceneType() == SceneType::Game; }));
  StepSeconds(1);
  GameControllerBase* game = Manager()->gameController.get();
  for (const engine::ui::UILabel* text : {game->lblLevel.get(), game->lblStage.get(), game->lblCurrentMoves.get(),
                                          game->catFriendShipView->lblProgress.get()})
    EXPECT_GT(layoutcheck::LightPixels(layoutcheck::ScreenBox(text)), 20) << text->text() << ": light text";

  ::Hud* hud = nullptr;
  // Hidden HUDs are skipped; if several are active, the last one found is used.
  for (::Hud* h : engine::Object::FindObjectsOfType<::Hud>())
    if (h->gameObject()->activeInHierarchy()) hud = h;
  ASSERT_NE(hud, nullptr);
  const engine::ui::UILabel* coins = hud->coin->GetComponentInChildren<engine::ui::UILabel>();
  const engine::ui::UILabel* timer = hud->life->remainTimer->lblRemainTime.get();
  ASSERT_TRUE(timer->gameObject()->activeInHierarchy()) << "a life was spent on the stage";
  const auto frame = engine::RenderPipeline::CaptureScreen();
  for (const engine::ui::UILabel* count : {coins, timer}) {
    const layoutcheck::Box box = layoutcheck::ScreenBox(count);
    EXPECT_GT(layoutcheck::DarkPixels(box), 20) << count->text() << ": dark ink";
    // Samples four pixels left of the text at mid-height, to hit the plate and not the ink: a box
    // with left 100, bottom 40 and top 60 reads (96, 50).
    const engine::Color32 plate =
        frame->GetPixel32(static_cast<int>(box.left) - 4, static_cast<int>((box.bottom + box.top) / 2));
    // The channels together must exceed 600, so (210, 200, 195) passes with one channel below 200.
    EXPECT_GT(plate.r + plate.g + plate.b, 3 * 200) << count->text() << ": on a light plate";
  }
}

}  // namespace
