// The cat views: a dressed cat model, thumbnails, item pictures, the
// friendship gauge and a level's row of cat thumbnails.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "foundation/text/CompositeFormat.h"
#include "framework/core/EventBus.h"
#include "game/screens/cats/CatFriendShipView.h"
#include "game/screens/cats/CatImageView.h"
#include "game/screens/cats/CatProfileView.h"
#include "game/screens/cats/LevelCatImageList.h"
#include "game/screens/cats/ProfileStickerBase.h"
#include "platform/anim/Animation.h"
#include "platform/engine/AssetLookups.h"
#include "platform/engine/Resources.h"
#include "platform/engine/Transform.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/widgets/Make.h"
#include "puzzle/tables/TableCat.h"
#include "shell/anim/AnimationPlayer.h"
#include "tests/game/screens/cats/CatScreenFixture.h"

using namespace engine;
using namespace engine::ui;

namespace {

// The view has its pivot but no cat yet, so each test decides when the model is made and can
// register its own template before that.
class CatProfileViewTest : public CatScreenTest {
 public:
  CatProfileView* view = nullptr;
  void SetUp() override {
    CatScreenTest::SetUp();
    GameObject* go = Child("CatView", root);
    view = go->AddComponent<CatProfileView>();
    view->Init(Child("Pivot", go)->transform());
  }
};

// A cat whose template's sprites draw at orders 3 to 9: each sticker draws 3 above the highest
// of the cat and of the stickers before it.
TEST_F(CatProfileViewTest, StickersDrawThreeAboveEverythingMadeBeforeThem) {
  // Registered under the path of cat 1, so it must come before CreateCat(1). The fixture's
  // TearDown clears all templates, which keeps this model out of the other tests.
  Templates::Register("Cat/Cat_001", [](GameObject& cat) {
    for (int order = 3; order <= 9; ++order) {
      GameObject* part = GameObject::Create(Korvi::Format("Part{0}", order), cat.transform());
      part->AddComponent<SpriteRenderer>()->sortingOrder = order;
    }
    GameObject* hidden = GameObject::Create("Hidden", cat.transform());
    // Far above the rest on purpose: if it were counted, catMaxDepth would be 51 instead of 10.
    hidden->AddComponent<SpriteRenderer>()->sortingOrder = 50;
    hidden->SetActive(false);  // inactive sprites do not count
  });
  ASSERT_NE(view->CreateCat(1), nullptr);
  EXPECT_EQ(view->catMaxDepth, 10);  // raised by 1 for the UI
  // With the cat at 10, sticker 41 draws at 13 and the next depth is 16; 42 draws at 16, next 19.
  // Removing 42 brings the next depth back to 16, which 43 then takes, so next is 19 again.
  // Removing 41 changes nothing, because 43 at 16 is still the highest. Once 43 is gone only the
  // cat counts, and next is 13.
  struct Step {
    int sticker;  // made when > 0, removed when < 0
    int nextDepth;
  } steps[] = {{41, 16}, {42, 19}, {-42, 16}, {43, 19}, {-41, 19}, {-43, 13}};
  std::vector<int> depths;
  for (const auto& s : steps) {
    if (s.sticker > 0) {
      ProfileSticker* sticker = view->CreateSticker(s.sticker);
      ASSERT_NE(sticker, nullptr) << s.sticker;
      depths.push_back(sticker->Depth());
    } else {
      view->RemoveSticker(-s.sticker);
    }
    EXPECT_EQ(view->GetNextDepth(), s.nextDepth) << s.sticker;
  }
  // Only the three steps that make a sticker add a depth; 43 reuses the 16 that 42 gave up.
  EXPECT_EQ(depths, (std::vector<int>{13, 16, 16}));
  EXPECT_TRUE(view->items.empty());
}

TEST_F(CatProfileViewTest, ANewCatReplacesTheModelAndForgetsItsItems) {
  GameObject* first = view->CreateCat(2);
  ASSERT_NE(first, nullptr);
  ASSERT_NE(view->CreateItem(10), nullptr);  // a face item, hung under the head's anchor
  // Entries are keyed by item id, and the entry leads to the object that was made, whose parent
  // shows which anchor was chosen.
  EXPECT_EQ(view->items.at(10)->transform()->parent()->gameObject()->name(), "Pivot_Face");
  ProfileSticker* sticker = view->CreateSticker(41, {0.5f, 0.25f, 0});
  ASSERT_NE(sticker, nullptr);
  EXPECT_NEAR(sticker->transform()->localPosition().x, 0.5f, 1e-5f);
  ASSERT_NE(view->CreateCushion(27), nullptr);
  // A face item, a sticker and a cushion were made, yet two entries are expected: the number of
  // entries is not the number of things made.
  EXPECT_EQ(view->items.size(), 2u);
  GameObject* second = view->CreateCat(3);
  ASSERT_NE(second, nullptr);
  EXPECT_TRUE(view->items.empty());
  // No frame is stepped after CreateCat(3), so the old model must have left the pivot by the time
  // the call returns. Leaving it there until the end of the frame would make this count two.
  EXPECT_EQ(view->catPivot->children().size(), 1u);
  EXPECT_EQ(view->catPivot->children().front()->gameObject(), second);
  EXPECT_EQ(view->cat.get(), second);
  // Disabling forgets the entries; the models stay.
  view->CreateItem(18);
  view->gameObject()->SetActive(false);
  EXPECT_TRUE(view->items.empty());
  // The search has to include inactive objects, since the view above the model has just been
  // switched off.
  EXPECT_NE(second->GetComponentInChildren<ProfileItemSticker>(true), nullptr);
}

TEST_F(CatProfileViewTest, AnimationsPlayPauseAndResumeByTheLastName) {
  GameObject* cat = view->CreateCat(1);
  ASSERT_NE(cat, nullptr);
  AnimationPlayer* player = view->GetAnimationPlayer();
  ASSERT_NE(player, nullptr);
  EXPECT_EQ(view->GetAnimationPlayer(), player);  // added once
  auto* animation = cat->GetComponentInChildren<Animation>(true);
  view->PauseAni();  // before any play: nothing
  view->ResumeAni();
  EXPECT_FALSE(animation->IsPlaying("LAniCatClick_down"));
  int ended = 0;
  view->SetWrapMode("LAniCatClick_down", WrapMode::Once);
  view->PlayAni("LAniCatClick_down", [&] { ++ended; });
  EXPECT_EQ(view->aniName, "LAniCatClick_down");
  EXPECT_TRUE(animation->IsPlaying("LAniCatClick_down"));
  StepFrames(2);
  view->PauseAni();
  // The time is read while paused; half a second of frames must then leave it unchanged, and a
  // single frame after resuming must move it on.
  const float held = animation->GetState("LAniCatClick_down")->time;
  StepSeconds(0.5);
  EXPECT_FLOAT_EQ(animation->GetState("LAniCatClick_down")->time, held);
  // Neither PauseAni nor ResumeAni takes a clip name; they act on aniName, which PlayAni has set.
  view->ResumeAni();
  StepFrames(1);
  EXPECT_GT(animation->GetState("LAniCatClick_down")->time, held);
  // Pausing and resuming must not pass for the end of the clip, so the callback has not run.
  EXPECT_EQ(ended, 0);
}

TEST_F(CatProfileViewTest, TheSilhouettePaintsEverySpriteBlackAndHideCatHidesTheModel) {
  GameObject* cat = view->CreateCat(1);
  ASSERT_NE(cat, nullptr);
  auto sprites = cat->GetComponentsInChildren<SpriteRenderer>(true);
  ASSERT_FALSE(sprites.empty());
  // One sprite is switched off first, to show that the black also reaches sprites that are
  // inactive at the time.
  sprites.back()->gameObject()->SetActive(false);
  view->SetColorBlack();
  for (const SpriteRenderer* s : cat->GetComponentsInChildren<SpriteRenderer>(true))
    EXPECT_EQ(s->color, Color(0, 0, 0, 1)) << s->gameObject()->name();
  view->HideCat();
  // What gets switched off is the object that carries the Animation, so the search must include
  // inactive objects to find it.
  EXPECT_FALSE(cat->GetComponentInChildren<Animation>(true)->gameObject()->activeSelf());
}

class CatPicturesTest : public CatScreenTest {};

TEST_F(CatPicturesTest, ThumbnailsLoadByTheCatsFourDigitId) {
  auto* view = Child("Thumb", root)->AddComponent<CatImageView>();
  // The view is built by hand here, so its texture widget must be assigned before Set is called.
  view->tex = Make::Child(view, "Tex")->AddComponent<UITexture>();
  for (int id : {1, 12, 24}) {
    view->Set(id);
    ASSERT_NE(view->tex->mainTexture, nullptr) << id;
    // The pointers are compared: loading the same id again must give the same texture object, not
    // an equal copy.
    EXPECT_EQ(view->tex->mainTexture, CatImageView::LoadThumbnail(id));
    EXPECT_EQ(view->tex->mainTexture->width(), 128);
  }
  // Rules out one fallback picture being handed out for every id.
  EXPECT_NE(CatImageView::LoadThumbnail(1), CatImageView::LoadThumbnail(2));
  view->SetFillAmount(0.25f);
  EXPECT_FLOAT_EQ(view->tex->fillAmount, 0.25f);
}

TEST_F(CatPicturesTest, ThumbnailsDecodedAheadOneAFrameAreTheOnesViewsShowEvenAfterASceneLoad) {
  // The textures decoded from now on, by path.
  struct DecodedTextures {
    std::vector<std::string> names;
    DecodedTextures() {
      // The observer captures this object's address, so the object must stay where it is for as
      // long as the observer is set.
      AssetLookups::SetObserver([this](std::string_view kind, const std::string& name, bool) {
        if (kind == "Texture2D") names.push_back(name);
      });
    }
    // Also runs when an ASSERT leaves the test early, so the observer is gone before the list it
    // writes to.
    ~DecodedTextures() { AssetLookups::SetObserver(nullptr); }
  } textures;
  std::vector<std::string>& decoded = textures.names;
  const std::vector<int> cats = TableCat::instance()->GetCatIds();
  // With a single cat, decoding everything at once would look the same as decoding one a frame.
  ASSERT_GT(cats.size(), 2u);
  CatImageView::DecodeThumbnailsAhead();
  CatImageView::DecodeThumbnailsAhead();  // already under way: starts nothing
  EXPECT_TRUE(decoded.empty()) << "the caller's frame decodes nothing";
  StepFrames(1);
  EXPECT_EQ(decoded, std::vector<std::string>{Korvi::Format(CatImageView::kThumbnailFormat, cats[0])});
  // One frame more than the remaining cats need. The count still has to equal the number of cats,
  // which shows that the second request did not decode anything twice.
  StepFrames(static_cast<int>(cats.size()));
  EXPECT_EQ(decoded.size(), cats.size());

  decoded.clear();
  // No view in this test uses the thumbnails yet, so they survive this call only if something
  // other than a view keeps hold of them.
  Resources::UnloadUnusedAssets();  // as a scene load does
  auto* view = Child("Thumb", root)->AddComponent<CatImageView>();
  view->tex = Make::Child(view, "Tex")->AddComponent<UITexture>();
  for (int id : cats) {
    view->Set(id);
    ASSERT_NE(view->tex->mainTexture, nullptr) << id;
    EXPECT_EQ(view->tex->mainTexture, CatImageView::LoadThumbnail(id)) << id;
  }
  // The message is evaluated only when the check fails, that is when the list has an entry, so
  // front() is not called on an empty list.
  EXPECT_TRUE(decoded.empty()) << decoded.front();
}

TEST_F(CatPicturesTest, ItemPicturesAreACushionSpriteOrTheItemsPictureObject) {
  auto* view = Child("Item", root)->AddComponent<CatItemImageView>();
  view->spCushion = Make::Sprite(view, "Cushion", "box_026_base");
  view->spCushionShadow = Make::Sprite(view, "Shadow", "Fill_White");
  view->itemPivot = Make::Child(view, "Pivot")->transform();
  // The cases alternate between item pictures and cushions, so each Set also has to clear away
  // what the case before showed.
  struct Case {
    int id;
    bool cushion;
    const char* shows;
  } cases[] = {
      {41, false, "Sticker_001"}, {40, true, "box_040_base"}, {10, false, "Face_001"}, {26, true, "box_026_base"}};
  for (const auto& c : cases) {
    view->Set(c.id);
    StepFrames(1);  // the previous picture goes at the end of the frame
    EXPECT_EQ(view->spCushion->gameObject()->activeSelf(), c.cushion) << c.id;
    EXPECT_EQ(view->spCushionShadow->gameObject()->activeSelf(), c.cushion) << c.id;
    if (c.cushion) {
      EXPECT_EQ(view->spCushion->spriteName(), c.shows);
      EXPECT_TRUE(view->itemPivot->children().empty()) << c.id;
    } else {
      ASSERT_EQ(view->itemPivot->children().size(), 1u) << c.id;
      auto* sprite = view->itemPivot->children().front()->GetComponentInChildren<UISprite>();
      ASSERT_NE(sprite, nullptr);
      EXPECT_EQ(sprite->spriteName(), c.shows);
      // A sprite can carry a name that its atlas lacks; this checks that the name leads to an
      // actual sprite.
      EXPECT_NE(sprite->GetAtlasSprite(), nullptr) << c.shows;
    }
  }
}

// Builds by hand what the view needs: a label, a bar with its foreground, and three thumbnails.
// All of them must be assigned before Set is called.
class FriendShipViewTest : public CatScreenTest {
 public:
  CatFriendShipView* view = nullptr;
  void SetUp() override {
    CatScreenTest::SetUp();
    GameObject* go = Child("FriendShip", root);
    view = go->AddComponent<CatFriendShipView>();
    view->lblProgress = Make::Label(go, "Progress", "", 24);
    auto* track = Make::Sprite(go, "Bar", "Fill_White", {200, 20});
    view->progress = track->gameObject()->AddComponent<UIProgressBar>();
    view->progress->foregroundWidget = Make::Sprite(track, "Fore", "Fill_White", {200, 20});
    // The loop runs over the addresses of the view's own members, so the assignment at its end
    // fills the view's fields and not copies.
    for (auto* slot : {&view->thumbnailNoHas, &view->thumbnailNoHas_Fill, &view->thumbnailHas}) {
      auto* thumb = Make::Child(go, "Thumb")->AddComponent<CatImageView>();
      thumb->tex = thumb->gameObject()->AddComponent<UITexture>();
      *slot = thumb;
    }
  }
  bool Shown(CatImageView* v) const { return v->gameObject()->activeSelf(); }
};

TEST_F(FriendShipViewTest, TheGaugeCountsTowardsObtainingOrTheNextLevel) {
  Meet(21, 30);           // obtain value 120
  Meet(3, 7, true);       // level-up value 14
  Meet(4, 16, true, 10);  // at the top level
  Meet(1, 0);             // obtained at 0: it counts towards its next level, 10
  struct Case {
    int cat;
    const char* label;
    // The friendship as a share of its goal: 30 / 120 is 0.25 and 7 / 14 is 0.5. At the top level
    // there is no goal left, so the bar is full and the label reads MAX.
    float bar;
    bool owned;
  } cases[] = {{21, "30/120", 0.25f, false}, {3, "7/14", 0.5f, true}, {4, "MAX", 1, true}, {1, "0/10", 0, false}};
  for (const auto& c : cases) {
    view->Set(c.cat);
    EXPECT_EQ(view->lblProgress->text(), c.label) << c.cat;
    EXPECT_FLOAT_EQ(view->progress->value(), c.bar) << c.cat;
    EXPECT_EQ(Shown(view->thumbnailHas.get()), c.owned) << c.cat;
    EXPECT_EQ(Shown(view->thumbnailNoHas.get()), !c.owned) << c.cat;
    EXPECT_EQ(Shown(view->thumbnailNoHas_Fill.get()), !c.owned) << c.cat;
    // An unowned cat is checked through its fill thumbnail, whose fill amount has to match the
    // bar; an owned cat has a thumbnail of its own.
    CatImageView* shown = c.owned ? view->thumbnailHas.get() : view->thumbnailNoHas_Fill.get();
    EXPECT_EQ(shown->tex->mainTexture, CatImageView::LoadThumbnail(c.cat)) << c.cat;
    if (!c.owned) {
      EXPECT_FLOAT_EQ(view->thumbnailNoHas_Fill->tex->fillAmount, c.bar) << c.cat;
    }
  }
}

TEST_F(FriendShipViewTest, FriendshipEventsShowTheirCatUnlessTheShownCatIsAtTheTop) {
  Meet(21, 30);
  Meet(5, 6);
  Meet(4, 16, true, 10);
  view->Set(21);
  // The view is not set again: adding 30 to the stored 30 raises the event that brings the label
  // to 60/120.
  UserStorage::AddCatFriendShip(21, 30);
  EXPECT_EQ(view->lblProgress->text(), "60/120");
  UserStorage::AddCatFriendShip(5, 6);  // another cat: shown instead
  EXPECT_EQ(view->catID, 5);
  EXPECT_EQ(view->lblProgress->text(), "12/24");
  view->Set(4);
  UserStorage::AddCatFriendShip(5, 1);  // the shown cat is at the top: ignored
  EXPECT_EQ(view->catID, 4);
  EXPECT_EQ(view->lblProgress->text(), "MAX");
  // Back to a cat below the top level first. With cat 4 still shown the event would be ignored
  // anyway, and the last check would prove nothing about listening.
  view->Set(21);
  view->gameObject()->SetActive(false);  // no longer listening
  UserStorage::AddCatFriendShip(5, 1);
  EXPECT_EQ(view->catID, 21);
}

TEST_F(CatPicturesTest, ALevelsRowShowsItsCatsOnOrOffAndHidesTheRest) {
  auto* list = Child("LevelCats", root)->AddComponent<LevelCatImageList>();
  for (int i = 0; i < 4; ++i) {
    LevelCatImageList::Item item;
    item.root = Make::Child(list, Korvi::Format("Item{0}", i));
    for (auto* slot : {&item.onImg, &item.offImg}) {
      auto* img = Make::Child(item.root.get(), "Img")->AddComponent<CatImageView>();
      img->tex = img->gameObject()->AddComponent<UITexture>();
      *slot = img;
    }
    list->items.push_back(item);
  }
  // The cats come from the shipped table, so the next two checks make sure that there is a first
  // cat to own and that all of them fit the four places.
  const std::vector<int> cats = TableLevelPack::instance()->GetData(1).GetCats();
  ASSERT_GE(cats.size(), 1u);
  ASSERT_LE(cats.size(), 4u);
  Meet(cats[0], 0, true);
  list->Set(1);
  for (size_t i = 0; i < list->items.size(); ++i) {
    const auto& item = list->items[i];
    EXPECT_EQ(item.root->activeSelf(), i < cats.size()) << i;
    if (i >= cats.size()) continue;
    // Only the first cat was given an owned record, so it alone shows its on image and the others
    // show their off image.
    const bool owned = i == 0;
    EXPECT_EQ(item.onImg->gameObject()->activeSelf(), owned) << i;
    EXPECT_EQ(item.offImg->gameObject()->activeSelf(), !owned) << i;
    EXPECT_EQ((owned ? item.onImg : item.offImg)->tex->mainTexture, CatImageView::LoadThumbnail(cats[i])) << i;
  }
  // More cats than places: as many as there are places.
  list->items.resize(2);
  list->Set(1);
  // Both remaining places must be on, which relies on level 1 having at least two cats.
  for (const auto& item : list->items) EXPECT_TRUE(item.root->activeSelf());
  list->Set(9999);  // an unknown level shows none
  for (const auto& item : list->items) EXPECT_FALSE(item.root->activeSelf());
}

}  // namespace
