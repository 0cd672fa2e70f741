// The cat profile editor in a small lobby: filling, dressing, the change
// check, both ways of closing, the picture and its safe write.
#include "game/screens/cats/PanelProfile.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "foundation/engine/AssetFiles.h"
#include "framework/core/EventBus.h"
#include "game/art/CatTemplates.h"
#include "game/screens/cats/CatProfileButton.h"
#include "game/screens/cats/CatProfileView.h"
#include "game/screens/cats/CatScreenTemplates.h"
#include "game/screens/cats/DecoScrollViews.h"
#include "game/screens/cats/ProfileStickerBase.h"
#include "game/screens/cats/ProfileStickerBorder.h"
#include "platform/anim/AnimResources.h"
#include "platform/engine/DesignSize.h"
#include "platform/engine/Subscription.h"
#include "platform/engine/Templates.h"
#include "platform/input/Input.h"
#include "platform/render/Display.h"
#include "puzzle/tables/TableCat.h"
#include "puzzle/tables/TableCatItem.h"
#include "shell/storage/UserStorage.h"
#include "tests/game/GameTestSupport.h"

using namespace engine;
using Korvi::GameEventType;
using Korvi::PopupType;

namespace {

// Runs the profile editor in a small lobby and drives it mainly with the events that its cells and
// stickers send. SetUp stores cat 3 already dressed, and OpenFor opens the editor on that record.
// The tests then check the editor's fields, the recorded events, what closing wrote to UserStorage
// and, for the close button, the picture file. Opening, closing and taking the picture go on over
// several frames, so time is stepped before their results are read.
class PanelProfileTest : public gametest::LobbyTest {
 public:
  std::vector<engine::Subscription> subscriptions;  // the events this test listens to
  PanelProfile* profile = nullptr;
  std::vector<std::pair<GameEventType, int>> events;  // with -1 for no parameter

  void SetUp() override {
    LobbyTest::SetUp();
    RegisterAnimationResources();
    TableCat::instance()->Init();
    TableCatItem::instance()->Init();
    CatTemplates::Register();
    CatScreenTemplates::Register();
    BuildLobby();
    UserStorage::userData = {};
    // This differs from cat 3's own cushion 27, so a test that finds 27 in the editor knows it
    // came from the cat's record.
    UserStorage::SetCurCushion(26);
    auto* root = Object::FindObjectOfType<ui::UIRoot>();
    profile = PanelProfile::Create(root->transform());
    popups->Register(PopupType::profile, profile);
    profile->Init(PopupType::profile);
    // Two handlers fill the same list: one takes events that carry an int, the other takes the
    // attach and detach events, which are recorded without an id.
    subscriptions.push_back(Korvi::EventBus::Subscribe<GameEventType>(this, &PanelProfileTest::OnEvent));
    subscriptions.push_back(Korvi::EventBus::Subscribe<GameEventType>(this, &PanelProfileTest::OnPlainEvent));
    // Cat 3 owns cushions 26 and 27, face items 10 and 11, glasses 18 and stickers 41 and 42;
    // it wears cushion 27, item 10 and sticker 41.
    for (int item : {26, 27, 10, 11, 18, 41, 42}) UserStorage::userData.itemIds.push_back(item);
    UserStorage::CatData cat;
    cat.id = 3;
    cat.has = true;
    cat.cushionID = 27;
    cat.items = {10};
    cat.stickers = {{41, {0.25f, -0.5f, 0}}};
    UserStorage::userData.catDatas.push_back(cat);
    // Removes pictures left by an earlier test, so a file found later was written by the current
    // one. It also clears a plain file standing at this path, and does nothing if the path is
    // absent.
    std::filesystem::remove_all(GameManager::GetCatProfilePicDir());
  }
  void TearDown() override {
    Korvi::EventBus::Unsubscribe<GameEventType>(this, &PanelProfileTest::OnEvent);
    Korvi::EventBus::Unsubscribe<GameEventType>(this, &PanelProfileTest::OnPlainEvent);
    Templates::Clear();
    LobbyTest::TearDown();
  }
  void OnEvent(GameEventType type, const Korvi::Value& param) {
    if (const int* id = param.TryGet<int>()) events.emplace_back(type, *id);
  }
  void OnPlainEvent(GameEventType type) {
    // The range relies on the enum's order: the attach and detach types for items and stickers
    // must stay together between these two ends, and a type inserted among them would be recorded
    // too.
    if (type >= GameEventType::OnAttachItemOnProfile && type <= GameEventType::OnDetachStickerOnProfile)
      events.emplace_back(type, -1);
  }
  int Count(GameEventType type) const {
    int n = 0;
    for (const auto& e : events) n += e.first == type;
    return n;
  }

  /// Opens the editor for a cat as a collection button does, and lets it finish opening.
  void OpenFor(int catID) {
    auto* opened = manager->Open<PanelProfile>(PopupType::profile);
    ASSERT_EQ(opened, profile);
    opened->Set(catID);
    // The events sent while the cat is being dressed are dropped after this second, so Count
    // starts from zero on an open editor.
    StepSeconds(1);
    events.clear();
  }
  // Keeps the stored order, so comparing the result checks the order of the stickers as well.
  std::vector<int> Ids(const std::vector<UserStorage::CatStickerData>& stickers) const {
    std::vector<int> ids;
    for (const auto& s : stickers) ids.push_back(s.id);
    return ids;
  }
};

TEST_F(PanelProfileTest, OpeningDressesTheCatAsStoredAndFillsTheStickerTabOnce) {
  OpenFor(3);
  EXPECT_EQ(profile->catID, 3);
  EXPECT_EQ(profile->curCushionID, 27);
  // Item ids come first and sticker ids after them, in one list.
  EXPECT_EQ(profile->GetCurItemIDs(), (std::vector<int>{10, 41}));
  ASSERT_TRUE(profile->IsStickerAttached(41));
  const Vector3 at = profile->curStickers.Find(41)->get()->transform()->localPosition();
  EXPECT_NEAR(at.x, 0.25f, 1e-5f);
  EXPECT_NEAR(at.y, -0.5f, 1e-5f);
  EXPECT_EQ(profile->curStickers.Find(41)->get()->profile.get(), profile);
  EXPECT_FALSE(profile->stickerBorder->gameObject()->activeSelf());  // stored stickers are not selected
  EXPECT_EQ(UserStorage::GetCatIdShowedProfile(), 3);
  ASSERT_NE(profile->stickerScrollView->itemDataList, nullptr);
  // Opening fills only the tab that is showing; the cushion list has no data until its tab is
  // clicked.
  EXPECT_EQ(profile->cushionScrollView->itemDataList, nullptr);
  // The cushion tab, twice: filled once.
  profile->tabView->Click_Tab(1);
  StepFrames(3);
  auto filled = profile->cushionScrollView->itemDataList;
  ASSERT_NE(filled, nullptr);
  EXPECT_EQ(filled->size(), 4u);  // 15 cushions, four a row
  profile->tabView->Click_Tab(0);
  profile->tabView->Click_Tab(1);
  StepFrames(3);
  // Compares the shared pointers, so a new list with equal contents would fail: clicking the tab
  // again must not rebuild it.
  EXPECT_EQ(profile->cushionScrollView->itemDataList, filled);
  // The worn cushion's cell shows worn; after another cushion is chosen, owned.
  ASSERT_FALSE(profile->cushionScrollView->itemList.empty());
  auto* row = static_cast<DecoScrollViewItem*>(profile->cushionScrollView->itemList[0].get());
  // Cushion ids start at 26, four to a row, so 27 is the second cell of the first row.
  auto* worn = static_cast<CushionScrollViewSubItem*>(row->subItems[1].get());
  EXPECT_EQ(worn->id, 27);
  EXPECT_TRUE(worn->stateEquip->activeSelf());
  EXPECT_EQ(worn->imgEquip->spriteName(), "box_027_base");
  // The cell has to redraw on the event below even without its select button.
  worn->btnSelect = nullptr;
  Korvi::EventBus::Dispatch(GameEventType::OnClick_Cushion, Korvi::Value(26));
  EXPECT_TRUE(worn->stateHas->activeSelf());
  // Closed and reopened: filled again.
  PressBack();
  StepSeconds(1);
  // Closing drops the list's data, which is what lets the next opening fill it again.
  EXPECT_EQ(profile->cushionScrollView->itemDataList, nullptr);
  OpenFor(3);
  profile->tabView->Click_Tab(1);
  StepFrames(3);
  EXPECT_NE(profile->cushionScrollView->itemDataList, nullptr);
}

// The check runs on closing and compares the end result, not the clicks: cushion 27 to 26 and back
// to 27 is no change. Taking sticker 41 off and on puts it at the template's place instead of its
// stored 0.25, -0.5, and this still counts as unchanged, so a sticker's position is not part of
// the comparison.
TEST_F(PanelProfileTest, TheChangeCheckComparesCushionAndItemsWithTheOpening) {
  struct Case {
    const char* what;
    std::vector<std::pair<GameEventType, int>> clicks;
    bool changed;
  } cases[] = {
      {"nothing", {}, false},
      {"cushion away and back", {{GameEventType::OnClick_Cushion, 26}, {GameEventType::OnClick_Cushion, 27}}, false},
      {"another cushion", {{GameEventType::OnClick_Cushion, 26}}, true},
      {"an item on the same anchor", {{GameEventType::OnClick_Item, 11}}, true},
      {"the worn item again", {{GameEventType::OnClick_Item, 10}}, false},
      {"sticker off and on", {{GameEventType::OnTouch_DeleteSticker, 41}, {GameEventType::OnClick_Sticker, 41}}, false},
      {"a new sticker", {{GameEventType::OnClick_Sticker, 42}}, true},
  };
  for (const auto& c : cases) {
    OpenFor(3);
    // These are the events that the cells and the stickers' delete button send, so no list has to
    // be built or tab opened.
    for (const auto& [type, id] : c.clicks) Korvi::EventBus::Dispatch(type, Korvi::Value(id));
    PressBack();
    StepSeconds(1);
    EXPECT_EQ(Count(GameEventType::OnChangeProfile), c.changed ? 1 : 0) << c.what;
    // Restore the stored cat for the next case.
    UserStorage::SetCatData(3, 27, {10}, {{41, {0.25f, -0.5f, 0}}});
  }
}

TEST_F(PanelProfileTest, ItemsReplaceTheirAnchorsAndStickersAttachOnceSelectedOnTop) {
  OpenFor(3);
  Korvi::EventBus::Dispatch(GameEventType::OnClick_Item, Korvi::Value(11));  // same anchor as 10
  // A replacement is announced by a single attach event; the item that gives way sends no detach
  // of its own.
  EXPECT_EQ(Count(GameEventType::OnAttachItemOnProfile), 1);
  EXPECT_EQ(Count(GameEventType::OnDetachItemOnProfile), 0);
  EXPECT_FALSE(profile->IsItemAttached(10));
  Korvi::EventBus::Dispatch(GameEventType::OnClick_Item, Korvi::Value(18));  // another anchor: both worn
  // Item 11 stands where 10 was, and 18 is added after it.
  EXPECT_EQ(profile->curItems.Keys(), (std::vector<int>{11, 18}));
  Korvi::EventBus::Dispatch(GameEventType::OnClick_Sticker, Korvi::Value(41));  // already on: nothing
  EXPECT_EQ(Count(GameEventType::OnAttachStickerOnProfile), 0);
  // Off and on again: at the template's place, selected, above the others.
  Korvi::EventBus::Dispatch(GameEventType::OnClick_Sticker, Korvi::Value(42));
  Korvi::EventBus::Dispatch(GameEventType::OnTouch_DeleteSticker, Korvi::Value(41));
  Korvi::EventBus::Dispatch(GameEventType::OnTouch_DeleteSticker, Korvi::Value(41));  // not attached: ignored
  // Two delete events were sent, but only the first found the sticker attached.
  EXPECT_EQ(Count(GameEventType::OnDetachStickerOnProfile), 1);
  Korvi::EventBus::Dispatch(GameEventType::OnClick_Sticker, Korvi::Value(41));
  ProfileSticker* again = profile->curStickers.Find(41)->get();
  // The stored place of 0.25, -0.5 is not remembered once the sticker has been taken off.
  EXPECT_EQ(again->transform()->localPosition(), Vector3{});
  EXPECT_GT(again->Depth(), profile->curStickers.Find(42)->get()->Depth());
  EXPECT_TRUE(profile->stickerBorder->gameObject()->activeSelf());
  EXPECT_EQ(profile->stickerBorder->ID, 41);
  // The stickers reuse the freed slot: 41 took the place 41 had.
  EXPECT_EQ(profile->GetCurItemIDs(), (std::vector<int>{11, 18, 41, 42}));
  // A touched sticker rises 5 above the highest.
  const int top = again->Depth();
  Korvi::EventBus::Dispatch(GameEventType::OnTouchStart_Sticker, Korvi::Value(42));
  EXPECT_EQ(profile->curStickers.Find(42)->get()->Depth(), top + 5);
}

TEST_F(PanelProfileTest, TheBackKeyStoresTheCatButWritesNoPicture) {
  OpenFor(3);
  Korvi::EventBus::Dispatch(GameEventType::OnClick_Sticker, Korvi::Value(42));
  // Moves only the object on screen. The stored position can match later only if closing reads it
  // back from the transform.
  profile->curStickers.Find(42)->get()->transform()->SetLocalPosition({0.5f, 0.25f, 0});
  PressBack();
  StepSeconds(1);
  EXPECT_EQ(manager->GetTopPopupType(), PopupType::none);
  // The new sticker is stored after the old one, which is why its position is read at index 1
  // below.
  EXPECT_EQ(Ids(UserStorage::GetCatStickerDatas(3)), (std::vector<int>{41, 42}));
  EXPECT_NEAR(UserStorage::GetCatStickerDatas(3)[1].localPos.x, 0.5f, 1e-4f);
  EXPECT_FALSE(std::filesystem::exists(GameManager::GetCatProfilePicFilePath(3)));
  EXPECT_EQ(Count(GameEventType::OnSaveProfileShot), 0);
}

TEST_F(PanelProfileTest, TheCloseButtonWritesThePictureWithoutStickersAndAnnouncesIt) {
  // The picture's pixels are checked here, so frames must really be drawn.
  RenderPipeline::SetEnabled(true);
  OpenFor(3);
  profile->OnClick_Close();
  EXPECT_FALSE(profile->curStickers.Find(41)->get()->gameObject()->activeSelf());  // hidden for the picture
  // OnClick_Close only prepares the shot by hiding the stickers; the picture is taken and they are
  // shown again during the following frames.
  StepFrames(2);
  // By now the closing editor may already have let go of the sticker, so both a missing and a
  // visible one are accepted; only one left hidden fails.
  EXPECT_TRUE(profile->curStickers.Find(41)->get() == nullptr ||
              profile->curStickers.Find(41)->get()->gameObject()->activeSelf());
  // The cat must hang under its usual parent again after the shot, or the next opening would find
  // it out of place.
  EXPECT_EQ(profile->catProfileRoot->parent(), profile->catPivotParent.get());
  const std::string path = GameManager::GetCatProfilePicFilePath(3);
  ASSERT_TRUE(std::filesystem::exists(path));
  // The size given here does not matter, as LoadImage replaces it with that of the file.
  Texture2D picture(2, 2);
  ASSERT_TRUE(picture.LoadImage(Korvi::AssetFiles::ReadAll(path)));
  EXPECT_GT(picture.width(), 50);
  EXPECT_GT(picture.height(), 50);
  // Not just the background: the cat is in it.
  const Color32 background = picture.GetPixel32(1, 1);
  int catPixels = 0;
  for (int y = 0; y < picture.height(); ++y)
    for (int x = 0; x < picture.width(); ++x) catPixels += !(picture.GetPixel32(x, y) == background);
  // More than a twentieth of the pixels must differ from the background: for a picture of 300 by
  // 300 that is over 4500 of 90000.
  EXPECT_GT(catPixels, picture.width() * picture.height() / 20);
  EXPECT_EQ(Count(GameEventType::OnSaveProfileShot), 1);
  StepSeconds(1);
  EXPECT_EQ(manager->GetTopPopupType(), PopupType::none);
  EXPECT_EQ(UserStorage::GetCatCushion(3), 27);
}

TEST_F(PanelProfileTest, ThePictureIsTheWholeDressedCatOnASquareSharpEnoughForTheCatCard) {
  RenderPipeline::SetEnabled(true);
  OpenFor(3);
  // The close button, touched through the UI camera.
  const Transform* root = Object::FindObjectOfType<ui::UIRoot>()->transform();
  const Vector3 at = root->InverseTransformPoint(profile->btnClose->transform()->position());
  // The root's local origin is the middle of the screen, while touches count from a corner, so
  // half the design size is added: a button at local 0, 0 is touched at the screen's centre.
  const Vector2 screen{kDesignWidth / 2.0f + at.x, kDesignHeight / 2.0f + at.y};
  Input::InjectPointerDown(screen);
  // Press and release fall in separate frames so that the UI sees each of them. The frames after
  // the release also leave time for the picture to be written.
  StepFrames(1);
  Input::InjectPointerUp(screen);
  StepFrames(3);
  Texture2D picture(2, 2);
  ASSERT_TRUE(picture.LoadImage(Korvi::AssetFiles::ReadAll(GameManager::GetCatProfilePicFilePath(3))));
  constexpr int kCardPicture = 150;  // the cat card's picture is square, 150 wide
  EXPECT_EQ(picture.width(), picture.height()) << "the card's shape";
  EXPECT_GE(picture.width(), 2 * kCardPicture) << "sharp on the card";
  // Nothing of the cat or its cushion touches an edge: the whole of it is inside.
  const Color32 background = picture.GetPixel32(0, 0);
  const auto differs = [&](int x, int y) { return !(picture.GetPixel32(x, y) == background); };
  // The starting values lie outside the picture, so the first differing pixel sets both ends. If
  // nothing was drawn, right - left is negative and the width check below fails.
  int left = picture.width(), right = -1, edges = 0;
  for (int y = 0; y < picture.height(); ++y)
    for (int x = 0; x < picture.width(); ++x) {
      if (!differs(x, y)) continue;
      left = std::min(left, x);
      right = std::max(right, x);
      // The conditions are joined into one bool, so a corner pixel counts once although it lies on
      // two edges.
      edges += x == 0 || y == 0 || x == picture.width() - 1 || y == picture.height() - 1;
    }
  EXPECT_EQ(edges, 0) << "the dressed cat runs off the picture";
  EXPECT_GT(right - left, picture.width() / 2) << "the cushion's two ends, " << left << " to " << right;
  EXPECT_GT(left, 0);
  EXPECT_LT(right, picture.width() - 1);
}

TEST_F(PanelProfileTest, AFailedWriteKeepsTheOldPictureAnnouncesNothingAndStillCloses) {
  OpenFor(3);
  // The picture folder cannot be made: a file stands in its place.
  std::filesystem::create_directories(std::filesystem::path(GameManager::GetCatProfilePicDir()).parent_path());
  // The temporary stream closes at the end of this statement, so the file is complete before the
  // editor tries to save.
  std::ofstream(GameManager::GetCatProfilePicDir()) << "in the way";
  profile->OnClick_Close();
  StepSeconds(1);
  EXPECT_EQ(Count(GameEventType::OnSaveProfileShot), 0);
  EXPECT_EQ(CountLogs("SaveProfilePic:: cannot write", LogType::Error), 1);
  EXPECT_EQ(manager->GetTopPopupType(), PopupType::none);
  EXPECT_EQ(UserStorage::GetCatItems(3), (std::vector<int>{10}));
  // Takes the blocking file away again, so that later saves can make their folder.
  std::filesystem::remove(GameManager::GetCatProfilePicDir());
}

// A process killed at any moment of a save leaves the old picture or the new one, never a torn file.
TEST_F(PanelProfileTest, AKilledSaveLeavesTheOldOrTheNewPicture) {
  // Each picture has a single colour, so one pixel is enough to tell which of the two was read.
  auto Plain = [](Color32 c) {
    Texture2D t(64, 64);
    for (int y = 0; y < 64; ++y)
      for (int x = 0; x < 64; ++x) t.SetPixel32(x, y, c);
    return t;
  };
  const Texture2D first = Plain(Color32(255, 0, 0, 255)), second = Plain(Color32(0, 0, 255, 255));
  // SaveProfilePic needs only the cat's id for its path, so the editor is not opened here.
  profile->catID = 3;
  // A whole picture must exist before the first kill, or there would be no old one to fall back
  // on. After that, whatever one round leaves is the old picture of the next.
  ASSERT_TRUE(profile->SaveProfilePic(first));
  const std::string path = GameManager::GetCatProfilePicFilePath(3);
  for (int round = 0; round < 12; ++round) {
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      // The child never leaves this loop, so it cannot run on into the rest of the test; it saves
      // the second and the first picture by turns until it is killed.
      for (int i = 0;; ++i) profile->SaveProfilePic(i % 2 ? first : second);
    }
    // The wait grows from 2 ms in round 0 to 18.5 ms in round 11, so the kills land at different
    // moments of a save.
    usleep(2000 + 1500 * round);
    // SIGKILL cannot be caught, so the child gets no chance to finish or tidy up. Waiting for it
    // afterwards makes sure that nothing is still writing when the file is read.
    kill(child, SIGKILL);
    waitpid(child, nullptr, 0);
    Texture2D read(2, 2);
    ASSERT_TRUE(read.LoadImage(Korvi::AssetFiles::ReadAll(path))) << "round " << round;
    const Color32 c = read.GetPixel32(10, 10);
    EXPECT_TRUE(c == Color32(255, 0, 0, 255) || c == Color32(0, 0, 255, 255)) << "round " << round;
  }
}

TEST_F(PanelProfileTest, APopupOverTheEditorHidesTheCatUntilItCloses) {
  OpenFor(3);
  // Started before the popup opens, so the last check can show that the cat comes back with the
  // same animation and not a default one.
  profile->profileView->PlayAni("LAniCatClick_down");
  manager->OpenPopup(PopupType::exitGame);
  StepSeconds(1);
  EXPECT_FALSE(profile->catProfileRoot->gameObject()->activeSelf());
  manager->ClosePopupWithoutTween(PopupType::exitGame);
  StepSeconds(1);
  EXPECT_TRUE(profile->catProfileRoot->gameObject()->activeSelf());
  EXPECT_EQ(profile->profileView->aniName, "LAniCatClick_down");
}

TEST_F(PanelProfileTest, ACollectionButtonOpensTheEditorForItsCat) {
  auto* button = GameObject::Create("Button")->AddComponent<CatProfileButton>();
  button->catID = 3;
  // The button has nothing but a cat id and finds the editor through the popup manager, where
  // SetUp registered it.
  button->OpenProfile();
  StepSeconds(1);
  EXPECT_EQ(manager->GetTopPopupType(), PopupType::profile);
  EXPECT_EQ(profile->catID, 3);
}

}  // namespace
