// The profile editor as a player reaches it in the program itself, on the
// local backend: from the title's inventory button to a cat, a sticker dragged
// past the background's edge, the close button's picture in the collection,
// and the same picture and sticker after the program starts again.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "foundation/engine/AssetFiles.h"
#include "game/screens/cats/CatInvenScrollView.h"
#include "game/screens/cats/CatProfileButton.h"
#include "game/screens/cats/PanelProfile.h"
#include "game/screens/cats/ProfileStickerBase.h"
#include "game/screens/items/PanelInventory.h"
#include "online/service/GameService.h"
#include "platform/engine/Object.h"
#include "platform/render/Display.h"
#include "shell/storage/UserStorage.h"
#include "shell/tables/TableStage.h"
#include "tests/app/FlowTestSupport.h"
#include "tests/game/screens/LayoutChecks.h"

namespace {

using Korvi::PopupType;

constexpr int kSticker = 41;

class ProfileLobbyTest : public flowtest::FlowTest {
 public:
  void SetUp() override {
    FlowTest::SetUp();
    // A player past the first stage, whose title shows the inventory button.
    BootPastTheFirstStageToLobby();
  }
  /// Saves the frame when captures are asked for, to look at.
  static void Capture(const std::string& name) {
    if (const char* dir = std::getenv("CUSHION_UI_CAPTURE_DIR"))
      engine::RenderPipeline::CaptureScreenshot(std::string(dir) + "/" + name + ".png");
  }
  /// The inventory's button of `cat`, as the title's cat button opens it.
  CatProfileButton* OpenInventoryAt(int cat) {
    EXPECT_TRUE(Title()->btnPlayerSelect->gameObject()->activeInHierarchy());
    // The button is ignored while a backend call is in flight.
    EXPECT_TRUE(Pump([] { return !GameService::isBusy(); }));
    Tap(Title()->btnPlayerSelect.get());
    StepSeconds(1);
    auto* inventory = dynamic_cast<PanelInventory*>(Manager()->GetOpeningPopup(PopupType::inventory));
    if (!inventory) return nullptr;
    for (auto* button : engine::Object::FindObjectsOfType<CatProfileButton>())
      if (button->catID == cat && button->gameObject()->activeInHierarchy()) return button;
    return nullptr;
  }
  static engine::ui::UIButton* OpenButton(CatProfileButton* button) {
    for (auto& open : button->btnProfileOpen)
      if (open && open->gameObject()->activeInHierarchy()) return open.get();
    return nullptr;
  }
  void PressBackKey() {
    engine::Input::InjectKey(engine::KeyCode::Escape, true);
    StepFrames(1);
    engine::Input::InjectKey(engine::KeyCode::Escape, false);
    StepFrames(1);
  }
  static PanelProfile* Editor() { return dynamic_cast<PanelProfile*>(Manager()->GetOpeningPopup(PopupType::profile)); }
  static bool Near(engine::Color32 a, engine::Color32 b, int tolerance = 24) {
    return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance && std::abs(a.b - b.b) <= tolerance;
  }
  static std::string Text(engine::Color32 c) {
    return std::to_string(c.r) + "," + std::to_string(c.g) + "," + std::to_string(c.b);
  }
  /// The saved picture's colour at its centre, as the collection draws it.
  static engine::Color32 PictureCentre(int cat) {
    engine::Texture2D picture(2, 2);
    if (!picture.LoadImage(Korvi::AssetFiles::ReadAll(GameManager::GetCatProfilePicFilePath(cat)))) return {};
    return picture.GetPixel32(picture.width() / 2, picture.height() / 2);
  }
};

TEST_F(ProfileLobbyTest, ASavedPictureAndADraggedStickerSurviveARestart) {
  // The player owns cat 1, which wears a sticker in the middle of its background.
  const int cat = 1;
  UserStorage::SetCatAppearance(cat);
  UserStorage::AddMyCat(cat);
  UserStorage::AddItem(kSticker);
  UserStorage::SetCatData(cat, UserStorage::GetCatCushion(cat), UserStorage::GetCatItems(cat), {{kSticker, {}}});
  std::filesystem::remove(GameManager::GetCatProfilePicFilePath(cat));

  CatProfileButton* button = OpenInventoryAt(cat);
  ASSERT_NE(button, nullptr);
  ASSERT_TRUE(button->firstThumbnailHas->gameObject()->activeInHierarchy()) << "no picture yet: the thumbnail";
  Capture("lobby_inventory_before");
  EXPECT_GT(layoutcheck::InkedPixels(button->lblLevel.get()), 20)
      << button->lblLevel->text() << ": dark ink on the light card";
  Tap(OpenButton(button));
  StepSeconds(1);
  PanelProfile* editor = Editor();
  ASSERT_NE(editor, nullptr);
  ASSERT_EQ(editor->catID, cat);
  Capture("lobby_editor_opened");

  // Dragged far to the right and up: it stops at the background's corner.
  ProfileSticker* sticker = editor->curStickers.Find(kSticker)->get();
  ASSERT_NE(sticker, nullptr);
  const engine::Vector2 from = ScreenOf(sticker);
  engine::Input::InjectPointerDown(from);
  StepFrames(1);
  for (int step = 1; step <= 10; ++step) {
    engine::Input::InjectPointerMove({from.x + 60.0f * step, from.y + 80.0f * step});
    StepFrames(1);
  }
  const engine::Bounds bg = editor->GetProfileBgBounds();
  const engine::Vector3 extents = sticker->StickerBounds().extents;
  EXPECT_NEAR(sticker->transform()->position().x, bg.max().x - extents.x, 1e-3f);
  EXPECT_NEAR(sticker->transform()->position().y, bg.max().y - extents.y, 1e-3f);
  engine::Input::InjectPointerUp(ScreenOf(sticker));
  StepFrames(1);
  const engine::Vector3 dropped = sticker->transform()->localPosition();
  Capture("lobby_editor_dragged");
  // The dressed cat and the sticker are drawn over the popup, not hidden behind its panels.
  const engine::Color32 plain = editor->profileBg->mainTexture->GetPixel32(0, 0);
  EXPECT_FALSE(Near(PixelOf(sticker), plain, 8)) << "the sticker is drawn";
  const engine::Vector2 centre = ScreenOf(editor->profileBg.get());
  const int w = editor->profileBg->width(), h = editor->profileBg->height();
  int drawn = 0;
  for (int y = static_cast<int>(centre.y) - h / 2; y < centre.y + h / 2; y += 4)
    for (int x = static_cast<int>(centre.x) - w / 2; x < centre.x + w / 2; x += 4)
      drawn += !Near(engine::Display::frame().GetPixel32(x, y), plain, 8);
  EXPECT_GT(drawn, (w / 4) * (h / 4) / 50) << "the cat is drawn on the background";

  Tap(editor->btnClose.get());
  StepSeconds(1);
  EXPECT_FALSE(IsOpen(PopupType::profile));
  ASSERT_TRUE(std::filesystem::exists(GameManager::GetCatProfilePicFilePath(cat)));
  ASSERT_EQ(UserStorage::GetCatStickerDatas(cat).size(), 1u);
  EXPECT_NEAR(UserStorage::GetCatStickerDatas(cat)[0].localPos.x, dropped.x, 1e-4f);
  EXPECT_NEAR(UserStorage::GetCatStickerDatas(cat)[0].localPos.y, dropped.y, 1e-4f);

  // The collection draws the picture, not the thumbnail.
  ASSERT_TRUE(button->thumbnailHas->gameObject()->activeInHierarchy());
  const engine::Color32 picture = PictureCentre(cat);
  const engine::Color32 shown = PixelOf(button->thumbnailHas.get());
  EXPECT_TRUE(Near(shown, picture)) << Text(shown) << " drawn, the picture has " << Text(picture);
  // The thumbnail is the same cat in the same fur, so its pixels can match the picture's: it must be gone.
  EXPECT_FALSE(button->firstThumbnailHas->gameObject()->activeInHierarchy()) << "still the thumbnail";
  Capture("lobby_inventory_after");

  // The program starts again from what it stored.
  Startup::Shutdown();
  server->Stop();
  RestartEngine();
  engine::ui::UIToolkit::Install(true);  // the touches through the UI camera, as the fixture's start-up installs them
  Startup::InstallEverything(true);
  StartServer();
  EnterLobby();
  ASSERT_EQ(UserStorage::GetCatStickerDatas(cat).size(), 1u);
  EXPECT_NEAR(UserStorage::GetCatStickerDatas(cat)[0].localPos.x, dropped.x, 1e-4f);
  EXPECT_NEAR(UserStorage::GetCatStickerDatas(cat)[0].localPos.y, dropped.y, 1e-4f);
  Capture("lobby_restarted");
  button = OpenInventoryAt(cat);
  ASSERT_NE(button, nullptr);
  ASSERT_TRUE(button->thumbnailHas->gameObject()->activeInHierarchy()) << "the saved picture, after the restart";
  const engine::Color32 again = PixelOf(button->thumbnailHas.get());
  EXPECT_TRUE(Near(again, picture)) << Text(again);
  Capture("lobby_inventory_restarted");
  Tap(OpenButton(button));
  StepSeconds(1);
  editor = Editor();
  ASSERT_NE(editor, nullptr);
  ProfileSticker* reopened = editor->curStickers.Find(kSticker)->get();
  ASSERT_NE(reopened, nullptr);
  EXPECT_NEAR(reopened->transform()->localPosition().x, dropped.x, 1e-4f);
  EXPECT_NEAR(reopened->transform()->localPosition().y, dropped.y, 1e-4f);
  Capture("lobby_editor_restarted");

  // The back key closes it again and keeps the picture as it was.
  PressBackKey();
  StepSeconds(1);
  EXPECT_FALSE(IsOpen(PopupType::profile));
  EXPECT_TRUE(Near(PictureCentre(cat), picture, 0));
}

}  // namespace
