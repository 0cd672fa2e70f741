#pragma once
// What the two recycling lists do alike with their rows: the toolkit's
// Korvi::ScrollViewListBase and the game's pooled ScrollViewBase. The two
// bases and their row classes stay apart, each as it was specified (they
// name their fields and ids differently, and keep rows differently); these
// helpers are the steps in which they agree, so that the rule lives once.
//
// A row class here is any with the fields both row bases have: `data`,
// `SetData`, `SetBaseData`, `moveLimitMark`, `moveLimit`, `children`,
// `childrenOriginLocalPos` and `curMoveX`.

#include <cmath>
#include <cstddef>
#include <memory>
#include <vector>

#include "platform/engine/Ref.h"
#include "platform/engine/Transform.h"

namespace engine::ui {
class UIScrollView;
class UIWrapContent;
}  // namespace engine::ui

namespace Korvi::ListRows {

/// The wrap content's range of places for `count` records: a vertical list
/// counts its places down from 0 (and always has at least two, so that a
/// single record still wraps), a horizontal one up from 0.
void SetWrapRange(engine::ui::UIWrapContent& wrap, bool vertical, int count);

/// Puts the wrap content's rows back at their first places, one row size apart
/// from the start of the list, every row active, and sorts them as the wrap
/// content expects.
void PlaceRowsFromStart(engine::ui::UIWrapContent& wrap, bool vertical);

/// Moves the scroll view by `amount` along the list, a row at a time at most,
/// so that the wrap content rebinds every place passed over. Does nothing when
/// the rows have no size.
void MoveByRows(engine::ui::UIScrollView& scrollView, engine::ui::UIWrapContent& wrap, bool vertical, float amount);

/// A scroll bar that follows a moving list: the value it shows next, a fifth
/// of the way from `shown` to `target`, so that it glides rather than jumps.
float SmoothedBarValue(float shown, float target);

/// Binds the row at `rowPosition` among `rows` to the record of the wrap
/// content's place `place` (a vertical list's places are negative). With
/// `storeOnly` the row keeps the record without redrawing, for a pass that
/// redraws every row at its end. Places and rows out of range are ignored.
template <class Row, class Record>
void BindRow(const std::vector<engine::Ref<Row>>& rows, const std::vector<std::shared_ptr<Record>>* records,
             int rowPosition, int place, bool storeOnly) {
  if (!records) return;
  const int index = std::abs(place);
  if (index >= static_cast<int>(records->size())) return;
  if (rowPosition < 0 || rowPosition >= static_cast<int>(rows.size())) return;
  Row* row = rows[static_cast<std::size_t>(rowPosition)].get();
  if (!row) return;
  const auto& record = (*records)[static_cast<std::size_t>(index)];
  if (storeOnly)
    row->SetBaseData(record);
  else
    row->SetData(record);
}

/// The sideways push of a row with a move-limit mark: records the row's direct
/// children and their local positions afresh (a row reused for another list
/// must not record them twice) and the push's reach, the mark's distance from
/// the row's centre. A row without a mark is left as it is.
template <class Row>
void RecordSidewaysPush(Row& row) {
  engine::Transform* mark = row.moveLimitMark.get();
  if (!mark) return;
  row.moveLimit = std::abs(mark->localPosition().x);
  row.children.clear();
  row.childrenOriginLocalPos.clear();
  for (engine::Transform* child : row.transform()->children()) {
    row.children.emplace_back(child);
    row.childrenOriginLocalPos.push_back(child->localPosition());
  }
}

/// Places every recorded child at its recorded x + `distance`, keeping where
/// it stands otherwise; the distance applied last again does nothing.
template <class Row>
void PushSideways(Row& row, float distance) {
  if (distance == row.curMoveX) return;
  row.curMoveX = distance;
  for (std::size_t i = 0; i < row.children.size(); ++i)
    if (engine::Transform* child = row.children[i].get()) {
      const engine::Vector3 now = child->localPosition();
      child->SetLocalPosition({row.childrenOriginLocalPos[i].x + distance, now.y, now.z});
    }
}

/// The steps both bases take alike on their own members, most of them private:
/// each base declares `friend struct Korvi::ListRows::Steps;`. A list class here
/// has `ignoreSetData`, `UpdateAllItem`, `ResetPosition`, `Move`,
/// `AllRecordsFit`, `IsLastItemOutsideMin` and `AttachToMax`.
struct Steps {
  /// Runs `moves` while the rows only store the records of the places they pass
  /// (BindRow's `storeOnly`), then redraws every row once: a jump across many
  /// places draws each row once instead of once a place.
  template <class List, class Moves>
  static void MoveStoringOnly(List& list, Moves&& moves) {
    list.ignoreSetData = true;
    moves();
    list.ignoreSetData = false;
    list.UpdateAllItem();
  }

  /// After new records, with the rows back at the start: the list goes back to
  /// where it stood (`remembered`, the scroll view's local position) unless the
  /// records all fit now (it stays at the start) or the last row would stand
  /// past the end (the list is brought to its end).
  template <class List>
  static void KeepPlace(List& list, engine::Vector3 remembered) {
    list.Move(remembered);
    if (list.AllRecordsFit())
      list.ResetPosition();
    else if (list.IsLastItemOutsideMin())
      list.AttachToMax();
  }
};

}  // namespace Korvi::ListRows
