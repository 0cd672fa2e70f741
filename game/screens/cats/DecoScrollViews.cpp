/*
 * Turns the item table into rows of four cells and keeps those cells in step with the profile
 * editor. SetDatas cuts the ids into pages, the scroll view hands a page to a row through SetData,
 * and the row gives each id to a cell, whose Set leads to SetState and then Show. A click goes out
 * as an event with the item id; PanelProfile makes the change and dispatches one of its own, on
 * which the cells read ownership and worn state afresh.
 */
#include "game/screens/cats/DecoScrollViews.h"

#include "foundation/text/CompositeFormat.h"
#include "framework/core/EventBus.h"
#include "framework/core/EventBusSubscriber.h"
#include "framework/storage/Constants.h"
#include "game/screens/cats/CatEventParam.h"
#include "game/screens/cats/ItemBuyButton.h"
#include "game/screens/cats/PanelProfile.h"
#include "platform/widgets/EventDelegate.h"
#include "shell/storage/UserStorage.h"

using Korvi::GameEventType;

DecoPageData::DecoPageData(int id, PanelProfile* editor, std::vector<int> ids)
    : DataBase(id), profile(editor), itemIds(std::move(ids)) {}

namespace {

// With ten ids and four per page, start runs 0, 4, 8: the pages hold 4, 4 and 2 ids and have the
// dataIDs 0, 4 and 8. perPage must be above zero, or start would never advance.
std::shared_ptr<ScrollViewBase::DataList> Pages(const std::vector<int>& ids, int perPage, PanelProfile* profile) {
  auto pages = std::make_shared<ScrollViewBase::DataList>();
  for (size_t start = 0; start < ids.size(); start += static_cast<size_t>(perPage)) {
    const size_t end = std::min(ids.size(), start + static_cast<size_t>(perPage));
    pages->push_back(std::make_shared<DecoPageData>(
        static_cast<int>(start), profile,
        std::vector<int>(ids.begin() + static_cast<long>(start), ids.begin() + static_cast<long>(end))));
  }
  return pages;
}

// Filled from the start, then the first page sorted into view.
void SetPages(ScrollViewBase* view, std::shared_ptr<ScrollViewBase::DataList> pages) {
  // The first dataID is read before the list is moved away below; -1 marks an empty list, for
  // which nothing is sorted into view. The callback holds the view weakly, since it may run when
  // the view is gone.
  const int first = pages->empty() ? -1 : pages->front()->dataID;
  engine::Ref<ScrollViewBase> self = view;
  view->SetDataList(std::move(pages), true, [self, first] {
    if (self && first >= 0) self->SortToShowPerfectly(first);
  });
}

}  // namespace

// ---- Cells ----

void DecoCellBase::Awake() {
  Korvi::Listen(this, &DecoCellBase::OnEvent);
  Korvi::Listen(this, &DecoCellBase::OnPlainEvent);
}

void DecoCellBase::Start() {
  if (engine::ui::UIButton* b = btnSelect.get())
    engine::ui::EventDelegate::Add(b->onClick, engine::ui::WeakCall(this, &DecoCellBase::OnClick_Select));
  // detachButton() is null for a cushion cell, which therefore has no detach click to wire.
  if (engine::ui::UIButton* b = detachButton())
    engine::ui::EventDelegate::Add(b->onClick, engine::ui::WeakCall(this, &DecoCellBase::OnClick_Detach));
}

void DecoCellBase::Show(Shown state, const std::string& sprite) {
  // A pooled cell may still show the state of its former item, so all three are switched off
  // before one is switched on.
  for (const auto* go : {&stateHas, &stateEquip, &stateNoHas})
    if (*go) (*go)->SetActive(false);
  // The pairs hold copies of the references, and binding the temporary pair to a const reference
  // keeps it alive to the end of the method.
  const auto& [root, image] = state == Shown::NoHas   ? std::pair{stateNoHas, imgNoHas}
                              : state == Shown::Equip ? std::pair{stateEquip, imgEquip}
                                                      : std::pair{stateHas, imgHas};
  if (root) root->SetActive(true);
  if (image) image->SetSpriteName(sprite);
}

void CushionScrollViewSubItem::Set(PanelProfile* editor, int itemID) {
  profile = editor;
  id = itemID;
  SetState();
  isReady = true;
}

void CushionScrollViewSubItem::SetState() {
  if (btnBuy) btnBuy->Set(id, true);
  // Ownership is asked first, so an item that is not owned shows the buy state even if the editor
  // has it on. Without an editor an owned cushion shows as not worn.
  const Shown state = !UserStorage::HasItem(id)                ? Shown::NoHas
                      : profile && id == profile->curCushionID ? Shown::Equip
                                                               : Shown::Has;
  Show(state, Korvi::Format(Korvi::Constants::SPRITE_NAME_FORMAT_CUSHION, id));
}

void CushionScrollViewSubItem::OnClick_Select() {
  Korvi::EventBus::Dispatch(GameEventType::OnClick_Cushion, Korvi::Value(id));
}

void CushionScrollViewSubItem::OnGameEvent(GameEventType type, const Korvi::Value& param) {
  if (type == GameEventType::OnAddItem) {
    // No isReady test is needed here: before the first Set the id is -1, which the id of an added
    // item does not match.
    if (EventId(param) == id) SetState();
  } else if (type == GameEventType::OnSetCushion && isReady) {
    // Every cushion cell that has been set redraws, because the cushion taken off must lose its
    // worn state as the new one gains it.
    SetState();
  }
}

void StickerScrollViewSubItem::Set(PanelProfile* editor, int itemID) {
  profile = editor;
  id = itemID;
  data = &TableCatItem::instance()->GetData(itemID);
  // Must be known before SetState, which uses it to choose between asking the editor about
  // stickers and about items.
  isSticker = data->Type == Korvi::Constants::ITEM_TYPE_STICKER;
  SetState();
  isReady = true;
}

void StickerScrollViewSubItem::SetState() {
  data = &TableCatItem::instance()->GetData(id);
  if (btnBuy) btnBuy->Set(id, false);
  const bool attached = profile && (isSticker ? profile->IsStickerAttached(id) : profile->IsItemAttached(id));
  const Shown state = !UserStorage::HasItem(id) ? Shown::NoHas : attached ? Shown::Equip : Shown::Has;
  Show(state, data->Resource);
}

void StickerScrollViewSubItem::OnClick_Select() {
  Korvi::EventBus::Dispatch(isSticker ? GameEventType::OnClick_Sticker : GameEventType::OnClick_Item, Korvi::Value(id));
}

void StickerScrollViewSubItem::OnClick_Detach() {
  Korvi::EventBus::Dispatch(isSticker ? GameEventType::OnTouch_DeleteSticker : GameEventType::OnTouch_DeleteItem,
                            Korvi::Value(id));
}

void StickerScrollViewSubItem::OnGameEvent(GameEventType type, const Korvi::Value& param) {
  // SetState looks the id up in the table, so it must not run while the id is still the initial
  // -1.
  if (!isReady) return;
  switch (type) {
    case GameEventType::OnAddItem:
      if (EventId(param) == id) SetState();
      break;
    // The redraw is not limited to the item just changed: PanelProfile::SetItem takes off items at
    // the same Position and announces just the attachment, so another cell may have to drop its
    // worn state.
    case GameEventType::OnAttachItemOnProfile:
    case GameEventType::OnDetachItemOnProfile:
    case GameEventType::OnAttachStickerOnProfile:
    case GameEventType::OnDetachStickerOnProfile:
      SetState();
      break;
    default:
      break;
  }
}

// ---- Rows and lists ----

void DecoScrollViewItem::SetData(std::shared_ptr<DataBase> record) {
  ScrollViewItemBase::SetData(record);
  realData = std::dynamic_pointer_cast<DecoPageData>(record);
  // Hiding all cells first leaves the unused ones of a short page hidden: a last page of two ids
  // shows cells 0 and 1. A record that is not a DecoPageData leaves the whole row empty.
  for (const auto& cell : subItems)
    if (cell) cell->gameObject()->SetActive(false);
  if (!realData) return;
  for (size_t i = 0; i < realData->itemIds.size() && i < subItems.size(); ++i) {
    DecoCellBase* cell = subItems[i].get();
    if (!cell) continue;
    cell->gameObject()->SetActive(true);
    if (auto* cushion = dynamic_cast<CushionScrollViewSubItem*>(cell))
      cushion->Set(realData->profile.get(), realData->itemIds[i]);
    else if (auto* sticker = dynamic_cast<StickerScrollViewSubItem*>(cell))
      sticker->Set(realData->profile.get(), realData->itemIds[i]);
  }
}

std::shared_ptr<ScrollViewBase::DataList> CushionScrollView::GetDatas(PanelProfile* profile) {
  return Pages(TableCatItem::instance()->GetItemIds_Prop(), ITEM_COUNT_PER_VIEW, profile);
}

void CushionScrollView::SetDatas(PanelProfile* profile) { SetPages(this, GetDatas(profile)); }

std::shared_ptr<ScrollViewBase::DataList> StickerScrollView::GetDatas(PanelProfile* profile) {
  return Pages(TableCatItem::instance()->GetItemIds_Sticker(), ITEM_COUNT_PER_VIEW, profile);
}

void StickerScrollView::SetDatas(PanelProfile* profile) { SetPages(this, GetDatas(profile)); }
