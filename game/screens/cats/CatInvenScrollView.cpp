/*
 * Turns the cat table into sorted rows of up to three cats and shows a row on its profile buttons.
 * SetDatas has GetDatas cut the ordered ids into Data records, and the scroll view base takes that
 * list; SetData then spreads one record over the buttons of one row.
 */
#include "game/screens/cats/CatInvenScrollView.h"

#include <algorithm>
#include <tuple>

#include "game/screens/cats/CatProfileButton.h"
#include "platform/widgets/EventDelegate.h"
#include "puzzle/tables/TableCat.h"
#include "shell/storage/UserStorage.h"

void CatInvenScrollViewItem::SetData(std::shared_ptr<DataBase> record) {
  ScrollViewItemBase::SetData(record);
  // A record of another type, or null, gives a null realData, and the row stays blank.
  realData = std::dynamic_pointer_cast<Data>(record);
  // All buttons are switched off first, so a row that showed three cats and now gets one does not
  // keep the other two.
  for (const auto& button : catProfileButtons)
    if (button) button->gameObject()->SetActive(false);
  if (!realData) return;
  for (size_t i = 0; i < realData->catIdList.size() && i < catProfileButtons.size(); ++i) {
    CatProfileButton* button = catProfileButtons[i].get();
    if (!button) continue;
    button->gameObject()->SetActive(true);
    button->catID = realData->catIdList[i];
    button->SetState(button->catID);
  }
}

std::vector<int> CatInvenScrollView::GetOrderedCatIds() {
  TableCat* table = TableCat::instance();
  std::vector<int> ids = table->GetCatIds();
  // Tuples compare field by field and false sorts before true: an owned cat of weight 10 has
  // (false, false, -10, id) and precedes one of weight 5 with -5. The id settles ties.
  auto key = [table](int id) {
    // Negated so that owned, appeared and heavier cats come first in ascending order.
    return std::make_tuple(!UserStorage::HasCat(id), !UserStorage::DidCatAppearance(id),
                           -table->GetHighRewardWeight(id), id);
  };
  std::stable_sort(ids.begin(), ids.end(), [&](int a, int b) { return key(a) < key(b); });
  return ids;
}

std::shared_ptr<ScrollViewBase::DataList> CatInvenScrollView::GetDatas() {
  const std::vector<int> ids = GetOrderedCatIds();
  auto rows = std::make_shared<DataList>();
  for (size_t start = 0; start < ids.size(); start += COUNT_PER_VIEW) {
    const size_t end = std::min(ids.size(), start + COUNT_PER_VIEW);
    // With 7 cats the rows start at 0, 3 and 6; the last one covers the range 6 to 7 and holds a
    // single id.
    rows->push_back(std::make_shared<CatInvenScrollViewItem::Data>(
        static_cast<int>(start),
        std::vector<int>(ids.begin() + static_cast<long>(start), ids.begin() + static_cast<long>(end))));
  }
  return rows;
}

void CatInvenScrollView::SetDatas() {
  SetDataList(GetDatas(), false, engine::ui::WeakCall(this, &CatInvenScrollView::SortToShowPerfectly, 0));
}

CatInvenScrollView* CatInvenScrollView::Create(engine::Transform* parent, engine::Vector2Int viewSize) {
  return ScrollViewBase::Create<CatInvenScrollView>(parent, "CatScrollView", viewSize, kRowHeight, true, kRowTemplate);
}
