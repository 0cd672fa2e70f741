#pragma once
// Korvi::ScrollViewItemBase: one row object of a recycling list. The list
// binds the row to whichever record now belongs at its place; row classes
// override SetData to redraw. A row with a move-limit mark can slide its
// children sideways (the list's distance effect).

#include <memory>
#include <vector>

#include "platform/engine/Behaviour.h"
#include "platform/engine/Math.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Transform.h"

namespace Korvi {

class ScrollViewListBase;

class ScrollViewItemBase : public engine::Behaviour {
 public:
  /// One record. Ids are unique within a list: every lookup goes by id.
  class DataBase {
   public:
    explicit DataBase(int id) : dataId(id) {}
    virtual ~DataBase() = default;
    int dataId;
  };

  /// The row's number at creation.
  int wrapIndex = 0;
  engine::Ref<ScrollViewListBase> scrollView;  // weak
  std::shared_ptr<DataBase> data;
  engine::Ref<engine::Transform> moveLimitMark;  // weak; optional
  /// The absolute local x of the mark; 0 without one.
  float moveLimit = 0;
  /// The direct children and their local positions at Init, kept only with a mark.
  std::vector<engine::Ref<engine::Transform>> children;
  std::vector<engine::Vector3> childrenOriginLocalPos;
  /// The sideways offset now applied.
  float curMoveX = 0;

  virtual void OnBeforeDestroy() {}
  /// Stores the record; row classes override it to redraw.
  virtual void SetData(std::shared_ptr<DataBase> record) { data = std::move(record); }
  virtual void SetScale(float scale);
  virtual engine::Transform* GetScaleTarget() { return transform(); }
  virtual void SetFocus(bool focus) {}
  /// Moves every recorded child to its recorded x + distance; the current offset again does nothing.
  virtual void MoveVisual(float distance);

  void Init(int index, ScrollViewListBase* list);
  /// The record's id, or -1 before the row has one.
  int GetDataId() const { return data ? data->dataId : -1; }
  /// Stores the record without redrawing.
  void SetBaseData(std::shared_ptr<DataBase> record) { data = std::move(record); }
  void MoveVisualToLeft(float rate) { MoveVisual(-moveLimit * rate); }
  void MoveVisualToRight(float rate) { MoveVisual(moveLimit * rate); }
};

}  // namespace Korvi
