// Every name the game asks its loaders for resolves: the templates, atlases,
// sprites, textures, fonts, animation clips and sounds that the screens and
// templates name in code, and those that the design tables name. The loaders
// report each lookup (engine::AssetLookups); the tests build the real screens
// and templates and feed the tables' rows through the code that turns them
// into names, so no list of names is kept here. A name that does not resolve
// fails once, with the first thing that asked for it.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <vector>

#include "app/PopupList.h"
#include "foundation/text/CompositeFormat.h"
#include "framework/storage/Constants.h"
#include "game/manager/CatAssembly.h"
#include "game/play/BlockThemeInfos.h"
#include "game/screens/cats/CatImageView.h"
#include "game/screens/progress/LevelBanner.h"
#include "platform/anim/AnimationClip.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/SoundKit.h"
#include "platform/engine/AssetLookups.h"
#include "platform/engine/Resources.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Templates.h"
#include "platform/render/Font.h"
#include "platform/render/Texture2D.h"
#include "platform/widgets/UIButton.h"
#include "platform/widgets/UISprite.h"
#include "puzzle/tables/RowsById.h"
#include "puzzle/tables/TableCat.h"
#include "puzzle/tables/TableCatItem.h"
#include "puzzle/tables/TableLevelPack.h"
#include "puzzle/tables/TablePuzzle.h"
#include "puzzle/tables/TableText.h"
#include "tests/app/FlowTestSupport.h"

namespace {

using Korvi::PopupType;
using Korvi::SceneType;

// The names that did not resolve, each with whoever asked for it.
class MissingNames {
 public:
  // The observer holds a pointer to this object, so the destructor has to take it out, and copying
  // is ruled out. Create the object before Boot, so that the lookups of the start-up are seen too.
  MissingNames() {
    engine::AssetLookups::SetObserver([this](std::string_view kind, const std::string& name, bool found) {
      if (!found) Miss(kind, name);
    });
  }
  ~MissingNames() { engine::AssetLookups::SetObserver(nullptr); }
  MissingNames(const MissingNames&) = delete;
  MissingNames& operator=(const MissingNames&) = delete;

  /// Who asks from now on.
  std::string user = "start-up";

  // Keeps one entry per kind and name, however many ask: a sprite missing in two popups gives one
  // entry with two users. Checks that do not go through a loader call it directly.
  void Miss(std::string_view kind, const std::string& name) {
    askedBy_[std::string(kind) + " \"" + name + "\""].insert(user);
  }

  /// Sprites named on widgets are looked up when drawn; a hidden widget is
  /// not drawn, so every widget under `root` is checked here, active or not.
  void CheckWidgets(const engine::GameObject* root) {
    if (!root) return;
    // `user` is rewritten for each sprite below. Building it from this saved text keeps the paths
    // from piling up, and the last line puts it back for the caller.
    const std::string asker = user;
    for (engine::ui::UISprite* sprite : root->GetComponentsInChildren<engine::ui::UISprite>(true)) {
      user = asker + " at " + PathOf(sprite->gameObject());
      CheckSprite(sprite, sprite->spriteName());
      // A button shows these looks only in their states, so an ordinary draw would not ask for all
      // four. They are checked against the atlas of the sprite on the same object.
      if (const auto* button = sprite->gameObject()->GetComponent<engine::ui::UIButton>())
        for (const std::string* look :
             {&button->normalSprite, &button->hoverSprite, &button->pressedSprite, &button->disabledSprite})
          CheckSprite(sprite, *look);
    }
    user = asker;
  }

  // Nothing is reported on destruction, so a test must call this at its end. Users are kept
  // sorted: the one named is the first in string order, and 3 users read as that one "and 2 more".
  void ReportFailures() const {
    for (const auto& [what, users] : askedBy_)
      ADD_FAILURE() << "missing " << what << " (asked by " << *users.begin()
                    << (users.size() > 1 ? " and " + std::to_string(users.size() - 1) + " more" : "") << ")";
  }

 private:
  // An empty name asks for no sprite and passes. The atlas is tested first because a sprite
  // without one has nothing to look the name up in.
  void CheckSprite(const engine::ui::UISprite* sprite, const std::string& name) {
    if (name.empty()) return;
    if (!sprite->atlas())
      Miss("atlas of the sprite", name);
    else if (!sprite->atlas()->HasSprite(name))
      Miss("Sprite", sprite->atlas()->name + "/" + name);
  }

  static std::string PathOf(const engine::GameObject* go) {
    std::string path = go->name();
    for (const engine::Transform* t = go->transform()->parent(); t; t = t->parent())
      path = t->gameObject()->name() + "/" + path;
    return path;
  }

  std::map<std::string, std::set<std::string>> askedBy_;
};

bool HasDescendant(const engine::GameObject* root, const std::string& name) {
  bool found = false;
  root->VisitTree(true, [&](const engine::GameObject* go) {
    // `found` is overwritten at each visit, so the walk has to end at the match, which is what
    // returning false asks for; a later object would otherwise set it back to false.
    found = go->name() == name;
    return !found;
  });
  return found;
}

class AssetNamesTest : public flowtest::FlowTest {
 protected:
  void BootToLobby() {
    SignedInBefore();
    Boot();
    ASSERT_TRUE(Pump(&InLobby));
    ASSERT_NE(Manager(), nullptr);
  }
  static void CheckScene(MissingNames& missing) {
    for (engine::GameObject* root : engine::SceneManager::GetActiveScene().GetRootGameObjects())
      missing.CheckWidgets(root);
  }
};

// The walks below trust that every loader tells of a name it cannot resolve.
TEST_F(AssetNamesTest, EveryLoaderReportsANameItCannotResolve) {
  // `kind` and `name` must equal what the loader reports, not what was asked: the sprite case asks
  // for "NoSprite" in Atlas/Game but expects "Game/NoSprite".
  struct Case {
    std::string kind, name;
    std::function<void()> load;
  };
  const std::vector<Case> cases = {
      {"template", "Nowhere/None", [] { engine::Templates::Instantiate("Nowhere/None"); }},
      {"TextAsset", "Table/NoTable", [] { engine::Resources::Load<engine::TextAsset>("Table/NoTable"); }},
      {"Texture2D", "Thumbnail/None", [] { engine::Resources::Load<engine::Texture2D>("Thumbnail/None"); }},
      {"SpriteAtlas", "Atlas/None", [] { engine::SpriteAtlas::Load("Atlas/None"); }},
      {"Sprite", "Game/NoSprite", [] { engine::SpriteAtlas::Load("Atlas/Game")->GetSprite("NoSprite"); }},
      {"Font", "Fonts/None", [] { engine::Font::Load("Fonts/None"); }},
      {"AnimationClip", "Anim/None", [] { engine::AnimationClip::Load("Anim/None"); }},
      {"AudioClip", "Sound/None", [] { engine::Resources::Load<engine::AudioClip>("Sound/None"); }},
      {"SoundKitItem", "SFX_None", [] { engine::SoundKit::Shared().Play("SFX_None"); }},
  };
  for (const Case& c : cases) {
    std::vector<std::string> misses;
    engine::AssetLookups::SetObserver([&misses](std::string_view kind, const std::string& name, bool found) {
      if (!found) misses.push_back(std::string(kind) + " " + name);
    });
    c.load();
    // Taken out before `misses` goes out of scope, since the observer writes to it by reference.
    engine::AssetLookups::SetObserver(nullptr);
    EXPECT_NE(std::find(misses.begin(), misses.end(), c.kind + " " + c.name), misses.end())
        << c.kind << " " << c.name << " was not reported";
  }
}

// Each step sets `user` before it builds anything, so a lookup made while building is put down to
// the right screen. The loaders report what is built and drawn; CheckWidgets then covers the
// widgets that were not drawn.
TEST_F(AssetNamesTest, EveryNameTheScreensAndTemplatesAskForResolves) {
  MissingNames missing;
  BootToLobby();
  missing.user = "the lobby";
  CheckScene(missing);
  GameManager* manager = Manager();
  for (SceneType view : {SceneType::title, SceneType::SelectLevel, SceneType::SelectStage}) {
    missing.user = std::string("view ") + std::string(Korvi::ToString(view));
    manager->ChangeTo(view);
    StepSeconds(1);
    CheckScene(missing);
  }
  manager->ChangeTo(SceneType::title);
  StepSeconds(1);
  // The app's own popup list drives the loop, so a new entry is covered without a change here. A
  // type that opens no popup is passed over.
  for (const LobbyPopups::Entry& entry : LobbyPopups::All()) {
    missing.user = "popup " + std::string(Korvi::ToString(entry.type));
    PopupBase* popup = manager->OpenPopup(entry.type);
    if (!popup) continue;
    StepSeconds(0.5);
    missing.CheckWidgets(popup->gameObject());
    manager->ClosePopupWithoutTween(entry.type);
    StepFrames(2);
  }

  engine::GameObject* holder = engine::GameObject::Create("TemplateHolder");
  // Walks every registered path, so templates that none of the screens above opened are built too.
  // Each one is destroyed before the next is made, which keeps its lookups under its own name.
  for (const std::string& path : engine::Templates::Paths()) {
    missing.user = "template " + path;
    engine::GameObject* made = engine::Templates::Instantiate(path, holder->transform());
    if (!made) {
      ADD_FAILURE() << "the template " << path << " does not build";
      continue;
    }
    StepFrames(1);  // its components wake and draw once
    missing.CheckWidgets(made);
    engine::Object::DestroyImmediate(made);
  }
  missing.ReportFailures();
}

TEST_F(AssetNamesTest, EveryNameTheTablesGiveResolves) {
  MissingNames missing;
  BootToLobby();
  engine::GameObject* holder = engine::GameObject::Create("TableHolder");
  const TablePuzzle* puzzles = TablePuzzle::instance();

  // Two kinds of check alternate here. A Load call reports its own miss to the observer, so its
  // result is dropped; after Exists, Has and FindItem the test calls Miss itself.
  for (const TableLevelPack::Data& level : TableLevelPack::instance()->GetAllDatas()) {
    missing.user = "level " + std::to_string(level.ID);
    engine::Resources::Load<engine::Texture2D>(LevelBanner::ThumbnailPath(level.BgID));
    // D3 pads the number to three digits: BgID 7 asks for "ThemeBg/ThemeBg_007".
    if (const std::string bg = Korvi::Format("ThemeBg/ThemeBg_{0:D3}", level.BgID); !engine::Templates::Exists(bg))
      missing.Miss("template", bg);
    // A theme needs a block for both orientations and both lengths, 2 x 2 = 4 templates, so a
    // level with three themes is checked for 12.
    for (const std::string& theme : TableText::Split(level.Blocks))
      for (auto orientation : {BlockOrientation::Horizontal, BlockOrientation::Vertical})
        for (int length : {2, 3})
          if (const std::string path = BlockThemeInfos::GetBlockPath(theme, orientation, length);
              !engine::Templates::Exists(path))
            missing.Miss("template", path);
    for (const std::string& fixed : level.GetFixedBlocks())
      if (!engine::Templates::Exists(BlockThemeInfos::GetObstacleFixedPath(fixed)))
        missing.Miss("template", BlockThemeInfos::GetObstacleFixedPath(fixed));
    for (int cat : level.GetCats())
      if (!TableCat::instance()->Has(cat)) missing.Miss("cat", std::to_string(cat));
    for (int cushion : level.GetCushions())
      if (!TableCatItem::instance()->Has(cushion)) missing.Miss("cat item", std::to_string(cushion));
    // The level names a sound kit item, not a clip, so there are two names to resolve: the item,
    // then the resource it points to. Without the item there is no resource to load.
    const engine::SoundKitItem* music = engine::SoundKit::Shared().FindItem(level.Bgm);
    if (!music)
      missing.Miss("SoundKitItem", level.Bgm);
    else
      engine::AudioClip::Load(music->resource);
    // A pack that exists but has no puzzles counts as missing too; the count is asked only for a
    // pack that exists.
    if (!puzzles->HasPack(level.DbPack) || puzzles->GetPuzzelCount(level.DbPack) == 0)
      missing.Miss("puzzle pack", level.DbTable + " " + std::to_string(level.DbPack));
  }

  // Each cat dressed in each item, through the code that dresses the cats.
  RowsById<TableCat::Data> cats;
  ASSERT_TRUE(cats.Load("cats", TableCat::FILE_PATH));
  RowsById<TableCatItem::Data> items;
  ASSERT_TRUE(items.Load("cat items", TableCatItem::FILE_PATH));
  auto itemViews = engine::Object::FindObjectsOfType<CatItemImageView>(true);
  for (int catId : cats.ids) {
    missing.user = "cat " + std::to_string(catId);
    CatImageView::LoadThumbnail(catId);
    engine::GameObject* cat = CatAssembly::CreatePlayer(catId, holder->transform());
    if (!cat) continue;
    for (const TableCatItem::Data& item : items.datas) {
      missing.user = "cat item " + std::to_string(item.ID) + " on cat " + std::to_string(catId);
      // Position names an object inside the cat, so it is searched in each cat's own tree: the
      // same item can miss its pivot on one cat and find it on another. An empty Position is not
      // searched.
      if (!item.Position.empty() && !HasDescendant(cat, item.Position)) missing.Miss("pivot", item.Position);
      if (item.Type == Korvi::Constants::ITEM_TYPE_BOX)
        CatAssembly::CreateCushion(item.ID, cat->transform());
      else
        CatAssembly::CreateItem(item.ID, cat->transform());
      // The picture does not depend on the cat, so the first cat's pass is enough: 3 cats and 10
      // items make 30 dressings but only 10 rounds of pictures.
      if (catId != cats.ids.front()) continue;
      // The item's picture in the lists and reward popups.
      for (CatItemImageView* view : itemViews) {
        view->Set(item.ID);
        missing.CheckWidgets(view->gameObject());
      }
    }
    engine::Object::DestroyImmediate(cat);
  }

  missing.user = "the sound kit";
  engine::SoundKit& kit = engine::SoundKit::Shared();
  // The ids come from the kit itself, so FindItem is used without a null check here, unlike for a
  // level's Bgm above.
  for (const std::string& category : kit.GetCategoryNames())
    for (const std::string& id : kit.GetCategoryItemIds(category)) engine::AudioClip::Load(kit.FindItem(id)->resource);

  missing.user = "the language settings";
  const nlohmann::ordered_json languages = engine::Resources::LoadSettingsJson("LanguageSettings");
  ASSERT_TRUE(languages.is_object());
  // Each font field is read at the top level and again in each language's setting, so with 5
  // languages one field makes 6 font lookups.
  for (const char* field : {"fontHeader", "fontNormal", "fontNumber"}) {
    engine::Font::Load(languages.value(field, std::string()));
    for (const auto& setting : languages["settings"]) {
      missing.user = "the language " + setting.value("language", std::string());
      engine::Font::Load(setting.value(field, std::string()));
    }
  }
  missing.ReportFailures();
}

}  // namespace
