/*
 * Builds in code the widget trees that the cat screens instantiate by name: list rows for cats,
 * cushions and stickers, the sticker border, and a reward picture for each sticker item. Register
 * ties every name to a builder, and a builder receives an empty root, adds the children and stores
 * them in the fields of the component that later drives them. What a builder leaves unset stays
 * null in that component. Registration has to come before anything instantiates these names.
 */
#include "game/screens/cats/CatScreenTemplates.h"

#include "foundation/text/CompositeFormat.h"
#include "game/screens/cats/CatFriendShipView.h"
#include "game/screens/cats/CatImageView.h"
#include "game/screens/cats/CatInvenScrollView.h"
#include "game/screens/cats/CatProfileButton.h"
#include "game/screens/cats/DecoScrollViews.h"
#include "game/screens/cats/ItemBuyButton.h"

#include <type_traits>
#include "game/screens/cats/ProfileStickerBorder.h"
#include "game/screens/common/ScreenText.h"
#include "platform/anim/Collider.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/LayerMask.h"
#include "platform/engine/Log.h"
#include "platform/engine/Templates.h"
#include "platform/render/SpriteAtlas.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/widgets/Make.h"
#include "platform/widgets/UIProgressBar.h"
#include "platform/widgets/UIScrollView.h"
#include "platform/widgets/UITexture.h"
#include "puzzle/tables/TableCatItem.h"

namespace {

namespace Make = engine::ui::Make;

// Three cells of a collection row fit the inventory's 560-pixel list.
constexpr int kCellWidth = 170;
// Two steps plus one cell width make 2 * 185 + 170 = 540, which stays inside the 560 and leaves a
// gap of 15 between cells.
constexpr float kCellStep = 185;

void BuildRewardPicture(engine::GameObject& root, const std::string& sprite) {
  root.SetLayer(engine::LayerMask::kUI);
  engine::ui::Make::Sprite(&root, "Picture", sprite);
}

// Returns a renderer even when the atlas does not load; it then merely has no sprite, so callers
// can go on setting its fields.
engine::SpriteRenderer* WorldSprite(engine::GameObject& go, const std::string& sprite) {
  auto* renderer = go.AddComponent<engine::SpriteRenderer>();
  if (auto atlas = engine::SpriteAtlas::Load("Atlas/Game")) renderer->sprite = atlas->GetSharedSprite(sprite);
  return renderer;
}

// The frame is sliced at one world unit square until Attach sizes it; the corner's collider
// covers its picture.
void BuildStickerBorder(engine::GameObject& root) {
  root.SetLayer(engine::LayerMask::kUI);
  auto* border = root.AddComponent<ProfileStickerBorder>();
  engine::GameObject* frame = engine::GameObject::Create("BorderBg", root.transform());
  border->spBorderBg = WorldSprite(*frame, "StickerBorder");
  border->spBorderBg->drawMode = engine::SpriteDrawMode::Sliced;
  border->spBorderBg->size = {1, 1};
  engine::GameObject* corner = engine::GameObject::Create("CloseBg", frame->transform());
  border->spCloseBg = WorldSprite(*corner, "StickerClose");
  // Attach scales the corner by the frame's width: its picture is drawn at a fifth of a unit then.
  border->spCloseBg->pixelsPerUnit = 200;
  auto* box = corner->AddComponent<engine::BoxCollider>();
  // At 200 pixels a unit, 0.2 units correspond to 40 pixels of the corner's picture. Changing
  // pixelsPerUnit means changing this box as well, or the touch area and the picture drift apart.
  box->size = {0.2f, 0.2f, 0.2f};
  engine::GameObject* icon = engine::GameObject::Create("CloseIcon", corner->transform());
  border->spCloseIcon = WorldSprite(*icon, "StickerCloseIcon");
  border->spCloseIcon->pixelsPerUnit = 200;
  // The layer is set on each object by hand, down to the icon two levels below the frame.
  for (engine::GameObject* go : {frame, corner, icon}) go->SetLayer(root.layer());
}

// A square picture at depth 5. The callers rely on that number: the overlay of the not owned state
// goes to 6, the gauge is made with 7 and the labels use 9.
engine::ui::UITexture* Picture(Make::Parent parent, const std::string& name, int size, float y) {
  auto* texture = Make::Child(parent, name, {0, y, 0})->AddComponent<engine::ui::UITexture>();
  texture->SetDimensions(size, size);
  texture->SetDepth(5);
  return texture;
}

// An open button over a state's whole cell; drags on it scroll the list.
engine::ui::UIButton* OpenButton(engine::GameObject* state) {
  engine::ui::UIButton* button = Make::Button(state, "btnProfileOpen", "Panel_Inner", {kCellWidth, 230}, {});
  button->gameObject()->AddComponent<engine::ui::UIDragScrollView>();
  return button;
}

// Builds all states of a cell on top of each other at the same place; CatProfileButton::SetState
// later shows the one that fits. Gauge and level hang on the cell itself and not on a state, so
// SetState has to switch them separately.
void BuildCatProfileButton(engine::GameObject& cell) {
  auto* button = cell.AddComponent<CatProfileButton>();
  engine::GameObject* lock = Make::Child(&cell, "stateLock");
  // A locked cell has no open button, so its background carries the drag component itself;
  // otherwise the list could not be dragged from there.
  Make::Sprite(lock, "Bg", "Button_Grey", {kCellWidth, 230})
      ->gameObject()
      ->AddComponent<engine::ui::UIDragScrollView>();
  Make::Label(lock, "Mark", "?", 72);
  button->stateLock = lock;

  engine::GameObject* has = Make::Child(&cell, "stateHas");
  button->stateHas = has;
  engine::ui::UIButton* openHas = OpenButton(has);
  button->btnProfileOpen.emplace_back(openHas);
  // Both pictures hang under the open button in roots of their own, so SetThumbnailHas can swap
  // one for the other while the button stays.
  button->firstThumbnailHas_Root = Make::Child(openHas, "firstThumbnailHas_Root");
  button->firstThumbnailHas = Picture(button->firstThumbnailHas_Root.get(), "firstThumbnailHas", 150, 15);
  button->thumbnailHas_Root = Make::Child(openHas, "thumbnailHas_Root");
  button->thumbnailHas = Picture(button->thumbnailHas_Root.get(), "thumbnailHas", 150, 15);

  engine::GameObject* noHas = Make::Child(&cell, "stateNoHas");
  button->stateNoHas = noHas;
  engine::ui::UIButton* openNoHas = OpenButton(noHas);
  button->btnProfileOpen.emplace_back(openNoHas);
  button->thumbnailNoHas = Picture(openNoHas, "thumbnailNoHas", 150, 15);
  // The same thumbnail is drawn twice: a darkened copy below and a normal one above it, whose
  // fillAmount follows the friendship value.
  button->thumbnailNoHas->color = engine::Color(0.35f, 0.35f, 0.35f, 1);
  button->thumbnailNoHasFill = Picture(openNoHas, "thumbnailNoHasFill", 150, 15);
  button->thumbnailNoHasFill->SetDepth(6);

  engine::GameObject* runAway = Make::Child(&cell, "stateRunAway");
  button->stateRunAway = runAway;
  button->thumbnailRunAway = Picture(runAway, "thumbnailRunAway", 150, 15);
  // Switched off at once, though SetState hides it too, so the cell does not show it before its
  // first SetState.
  runAway->SetActive(false);

  // The bar is 170 - 20 = 150 wide, the same as the pictures. Its label shares the position at -82
  // and is drawn above it through its higher depth.
  engine::ui::UIProgressBar* bar =
      CatFriendShipView::MakeBar(cell.transform(), "friendShipProgress", kCellWidth - 20, 18, 7);
  bar->transform()->SetLocalPosition({0, -82, 0});
  button->friendShipProgress = bar;
  button->lblFriendShipProgress = Make::At(Make::Label(&cell, "lblFriendShipProgress", "", 22), 0, -82);
  button->lblFriendShipProgress->SetDepth(9);

  button->levelRoot = Make::Child(&cell, "levelRoot", {0, 95, 0});
  button->lblLevel = Make::Label(button->levelRoot.get(), "lblLevel", "", 24);
  button->lblLevel->SetDepth(9);
  button->lblLevel->color = ScreenText::kInk;  // on the card's light top

}

void BuildCatInvenRow(engine::GameObject& root) {
  root.SetLayer(engine::LayerMask::kUI);
  auto* row = root.AddComponent<CatInvenScrollViewItem>();
  for (int i = 0; i < CatInvenScrollView::COUNT_PER_VIEW; ++i) {
    // For i = 0, 1, 2 the offsets are -185, 0 and 185. The minus one centres exactly three cells,
    // so a different COUNT_PER_VIEW needs another formula.
    engine::GameObject* cell = Make::Child(&root, Korvi::Format("Cat{0}", i), {(i - 1) * kCellStep, 0, 0});
    BuildCatProfileButton(*cell);
    // Buttons are entered from left to right, and CatInvenScrollViewItem::SetData matches them to
    // the row's cats by index.
    row->catProfileButtons.emplace_back(cell->GetComponent<CatProfileButton>());
  }
}

// The on and off buttons lie on the same spot with a price label each, so only one of them should
// be visible at a time.
ItemBuyButton* BuyButton(engine::GameObject* state) {
  auto* buy = Make::Child(state, "btnBuy", {0, -50, 0})->AddComponent<ItemBuyButton>();
  buy->btnBuyOn = Make::Button(buy, "btnBuyOn", "Button_Green", {130, 44}, {});
  buy->lblPriceOn = Make::Label(buy->btnBuyOn.get(), "lblPriceOn", "", 24);
  buy->btnBuyOff = Make::Button(buy, "btnBuyOff", "Button_Grey", {130, 44}, {});
  buy->lblPriceOff = Make::Label(buy->btnBuyOff.get(), "lblPriceOff", "", 24);
  return buy;
}

// One cell: owned (a select button under the picture), worn (the picture on a highlighted
// ground, with a detach button for the sticker list) and not owned (a dimmed picture and
// the buy button).
template <class Cell>
Cell* BuildDecoCell(engine::GameObject* go, bool detach) {
  // Cell may be any component with the state, picture and button fields filled in here; the rows
  // below use the cushion and the sticker cell.
  auto* cell = go->AddComponent<Cell>();
  engine::GameObject* has = Make::Child(go, "stateHas");
  cell->stateHas = has;
  engine::ui::UIButton* select = Make::Button(has, "btnSelect", "Panel_Inner", {140, 140}, {});
  select->gameObject()->AddComponent<engine::ui::UIDragScrollView>();
  cell->btnSelect = select;
  // Fill_White is only the sprite the pictures are built with; the cell is handed the widgets so
  // that the item's own sprite can be set on them.
  cell->imgHas = Make::Sprite(select, "imgHas", "Fill_White", {100, 100});
  engine::GameObject* equip = Make::Child(go, "stateEquip");
  cell->stateEquip = equip;
  Make::Sprite(equip, "Ground", "Button_Orange", {140, 140})
      ->gameObject()
      ->AddComponent<engine::ui::UIDragScrollView>();
  cell->imgEquip = Make::Sprite(equip, "imgEquip", "Fill_White", {100, 100});
  if (detach) {
    auto* button = Make::At(Make::Button(equip, "btnDetach", "Button_Close", {44, 44}, {}), 52, 52);
    // The test is made at compile time, so the assignment is not instantiated for a cell type that
    // has no btnDetach member. A runtime check on detach alone would still have to compile for
    // both.
    if constexpr (std::is_same_v<Cell, StickerScrollViewSubItem>) cell->btnDetach = button;
  }
  engine::GameObject* noHas = Make::Child(go, "stateNoHas");
  cell->stateNoHas = noHas;
  Make::Sprite(noHas, "Ground", "Button_Grey", {140, 140})->gameObject()->AddComponent<engine::ui::UIDragScrollView>();
  cell->imgNoHas = Make::Sprite(noHas, "imgNoHas", "Fill_White", {90, 90});
  cell->imgNoHas->color = engine::Color(0.6f, 0.6f, 0.6f, 1);
  cell->btnBuy = BuyButton(noHas);
  return cell;
}

template <class Cell>
void BuildDecoRow(engine::GameObject& root, bool detach) {
  root.SetLayer(engine::LayerMask::kUI);
  auto* row = root.AddComponent<DecoScrollViewItem>();
  // The offsets run from -225 for i = 0 to 225 for i = 3, which is centred for four cells; the 140
  // wide grounds leave 10 between them. Sticker rows take their count from CushionScrollView too,
  // so both lists must agree on it.
  for (int i = 0; i < CushionScrollView::ITEM_COUNT_PER_VIEW; ++i) {
    engine::GameObject* go = Make::Child(&root, Korvi::Format("Item{0}", i), {(i - 1.5f) * 150.0f, 0, 0});
    row->subItems.emplace_back(BuildDecoCell<Cell>(go, detach));
  }
}

}  // namespace

void CatScreenTemplates::Register() {
  engine::Templates::Register(CushionScrollView::kRowTemplate,
                              [](engine::GameObject& root) { BuildDecoRow<CushionScrollViewSubItem>(root, false); });
  engine::Templates::Register(StickerScrollView::kRowTemplate,
                              [](engine::GameObject& root) { BuildDecoRow<StickerScrollViewSubItem>(root, true); });
  engine::Templates::Register(CatInvenScrollView::kRowTemplate, BuildCatInvenRow);
  engine::Templates::Register(ProfileStickerBorder::kTemplate, BuildStickerBorder);
  TableCatItem* items = TableCatItem::instance();
  // The loop below needs the sticker ids, so the table is initialised here if it has none yet.
  // With an empty list no reward picture would be registered.
  if (items->GetItemIds_Sticker().empty()) items->Init();
  for (int id : items->GetItemIds_Sticker()) {
    const TableCatItem::Data& data = items->GetData(id);
    // Copied into a string of its own and captured by value, because the builder can run long
    // after this loop and must not depend on the table's record.
    const std::string sprite = data.Resource;
    // The name comes from the same format that CatItemImageView::Set uses, so the two match by
    // construction. Resource serves twice: as part of the template's name and as the sprite it
    // shows.
    engine::Templates::Register(Korvi::Format(CatItemImageView::kRewardUIFormat, data.Resource),
                                [sprite](engine::GameObject& root) { BuildRewardPicture(root, sprite); });
  }
}
