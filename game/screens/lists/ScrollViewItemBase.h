#pragma once
// ScrollViewItemBase: one row object of a pooled scroll view. The view binds
// the row to the record of whatever place the wrap content moved it to; row
// classes override SetData to redraw. A row whose template sets a move-limit
// mark can slide its children sideways (the view's distance effect).

#include <memory>
#include <vector>

#include "platform/engine/Behaviour.h"
#include "platform/engine/Math.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Transform.h"

class ScrollViewBase;

class ScrollViewItemBase : public engine::Behaviour {
 public:
  /// One record of a list. Lookups by id take the first record with that id.
  class DataBase {
   public:
    explicit DataBase(int id = 0) : dataID(id) {}
    virtual ~DataBase() = default;
    int dataID;
  };

  /// The row's index among the view's rows, fixed when it is taken for a data list.
  int WrapIndex = 0;
  engine::Ref<engine::Transform> moveLimitMark;  // weak; optional, set in the template
  std::shared_ptr<DataBase> data;
  engine::Ref<ScrollViewBase> scrollView;  // weak
  /// The direct children and their local positions as recorded by the last Init (only with a mark).
  std::vector<engine::Ref<engine::Transform>> children;  // weak
  std::vector<engine::Vector3> childrenOriginLocalPos;
  float moveLimit = 0;
  float curMoveX = 0;

  /// Stores the record; row classes override it to redraw.
  virtual void SetData(std::shared_ptr<DataBase> record) { data = std::move(record); }
  /// Scales the scale target uniformly.
  virtual void SetScale(float scaleFactor);
  virtual engine::Transform* GetScaleTarget() { return transform(); }
  /// Places every recorded child at its recorded x + moveX; the shift applied last again does nothing.
  virtual void MoveVisual(float moveX);

  /// Stores the view and the wrap index; with a mark, records the children afresh, so
  /// that a row reused for another data list does not record them twice.
  void Init(int wrapIndex, ScrollViewBase* view);
  /// The record's id; -1 before the row has one.
  int GetDataID() const { return data ? data->dataID : -1; }
  /// Stores the record without redrawing.
  void SetBaseData(std::shared_ptr<DataBase> record) { data = std::move(record); }
  void MoveVisualToLeft(float rate) { MoveVisual(-moveLimit * rate); }
  void MoveVisualToRight(float rate) { MoveVisual(moveLimit * rate); }
};
