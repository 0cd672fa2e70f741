#pragma once
// ScrollViewBase: a list of records of any length in a clipped scrolling
// panel, drawn by a small pool of row objects. The wrap content moves a row
// that leaves one end of the clip area to the other end and reports it; the
// view binds the row to the record of its new place. Rows come from one
// template into a pool that grows on demand and never shrinks, and serve
// every data list the view is given. Around that: keeping the content's top
// on the clip area's top, bringing a record fully into view, centring on a
// record, a scroll bar, and two per-frame effects (rows scaled up near the
// origin, row contents pushed sideways by their distance from a centre mark).
//
// Geometry: the item size is the wrap content's; the clip corners are the
// panel's world corners in the wrap content's space; the clip size is the
// panel's clip height (vertical) or width. A data list of n records gets
// min(n, floor(clip size / item size) + 4) rows.
//
// The records belong to the caller; the view keeps the caller's list object
// and reads only dataID. Subclasses build the records and derive their rows
// from ScrollViewItemBase.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "framework/time/TaskManager.h"
#include "game/screens/cats/LevelCatImageList.h"  // the level rows show their cats
#include "game/screens/lists/CustomWrapContent.h"
#include "game/screens/lists/ScrollViewItemBase.h"
#include "platform/engine/Behaviour.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Math.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Routine.h"
#include "ui/list/ListRows.h"

namespace engine::ui {
class UICenterOnChild;
class UIPanel;
class UIScrollBar;
class UIScrollView;
class UIWrapContent;
}  // namespace engine::ui

class ScrollViewBase : public engine::Behaviour {
 public:
  using DataBase = ScrollViewItemBase::DataBase;
  using DataList = std::vector<std::shared_ptr<DataBase>>;

  struct PoolItemInfo {
    bool isUsing = false;
    engine::Ref<ScrollViewItemBase> item;  // weak; the pool object owns the row
  };

  // Set in the scene.
  engine::Ref<engine::ui::UIWrapContent> wrapContent;  // weak; a CustomWrapContent or the plain one
  engine::Ref<engine::ui::UIScrollView> scrollView;    // weak
  /// Resource path of the row template (its object carries a ScrollViewItemBase).
  std::string itemTemplate;
  float distLimit = 1, scaleMax = 1, scaleFactor = 1;
  bool itemDistanceAct = false;
  engine::Ref<engine::Transform> maxDistanceMark, centerMark;  // weak
  int itemPoolSize = 5;
  engine::Ref<engine::ui::UIScrollBar> scrollbar;  // weak; optional

  // Run time.
  std::shared_ptr<DataList> itemDataList;
  std::vector<engine::Ref<ScrollViewItemBase>>
      itemList;  // weak; in creation order, as among the wrap content's children
  std::function<void(ScrollViewItemBase*)> onFocusItem = [](ScrollViewItemBase*) {};
  std::function<void()> onBeforeCreatingItems = [] {};
  std::vector<PoolItemInfo> itemPool;
  engine::Ref<engine::Transform> poolItemParent;  // weak
  engine::Vector3 originScrollViewLocalPos;
  bool ignoreSetData = false;
  bool itemScaleAct = false;
  engine::Ref<engine::ui::UICenterOnChild> centerOnChild;  // weak
  int dataIndexForCenterOn = -1;
  int dataIdForSort = -1;
  int curCenterDataIndex = -1;
  engine::Vector3 scrollBeginPos;
  engine::Ref<engine::ui::UIPanel> uiPanel;  // weak

  virtual float GetItemVisualSize() const;
  virtual void OnClick_Item(int /*itemRealIndex*/, std::shared_ptr<DataBase> /*data*/) {}

  /// Once, when the owning screen is set up, before any other call.
  void Init();
  /// Starts over a list at once, without the delayed step; an empty list does nothing.
  void Init(std::shared_ptr<DataList> list);
  void Init(std::shared_ptr<DataList> list, int dataIndexForCenterOn, bool itemScaleAct);
  void InitWithSortToShowTarget(std::shared_ptr<DataList> list, int targetDataID);

  /// Takes a new list. Returns at once; two frames later, at the end of the frame, the rows
  /// are made and bound and onSet runs. Nothing happens when the view is gone by then.
  void SetDataList(std::shared_ptr<DataList> list, bool resetPos, std::function<void()> onSet);
  void SetDataList(std::shared_ptr<DataList> list, std::function<void()> onSet) {
    SetDataList(std::move(list), false, std::move(onSet));
  }
  /// Removes the first record with the id and sets the list again, keeping the position.
  void RemoveData(int dataID);
  /// Redraws every row with the current record of its id.
  void UpdateAllItem();
  /// Drops the data and the rows; the row objects wait in the pool.
  void Clear();

  /// Brings the record's row fully into view, flush with the edge it came from.
  void SortToShowPerfectly(int dataID);
  void CenterOn(int dataID);
  void CenterOnDirectly(int dataID);
  void CenterOnPrev();
  void CenterOnNext();
  void MoveDirectly(engine::Vector3 scrollViewPos);
  /// Moves along the scroll axis in steps of at most one item size, so that the wrap
  /// content re-binds every place passed over.
  void Move(float amount);
  void Move(engine::Vector3 targetPos);

  std::shared_ptr<DataBase> GetData(int dataID) const;
  std::shared_ptr<DataBase> GetFirstItemDataOfShownPerfectly() const;
  bool IsItemShown(int dataID, float softness) const;
  bool IsItemShownPerfectly(int dataID) const { return IsItemShown(dataID, 0); }
  bool IsVertical() const;
  int GetItemSize() const;
  float GetItemHalfSize() const { return static_cast<float>(GetItemSize()) * 0.5f; }
  float GetItemVisualHalfSize() const { return GetItemVisualSize() * 0.5f; }
  engine::Vector3 GetScrollBeginPos() const { return scrollBeginPos; }
  float GetScrollbarValue() const;
  void SetScrollBar(engine::ui::UIScrollBar* bar);
  /// Sets the bar's value, snapping below 0.001 to 0 and above 0.999 to 1.
  void SetScrollbarValue(float value);
  /// Moves the bar to the scroll position: at once, or a fifth of the way (the momentum steps).
  void UpdateScrollbar(bool directly);
  /// Where a record's row stands after a reset.
  engine::Vector3 GetItemVirtualLocalPos(int dataID) const;
  /// The clip corners in the wrap content's space: bottom-left, top-left, top-right, bottom-right.
  engine::Vector3 ClipCorner(int index) const;
  float ClipSize() const;

  void OnEnable() override;

  /// Builds a pooled list of class T in code under `parent`: a clipping panel of `viewSize`
  /// one depth above the parent's panel with the scroll view (vertical or horizontal), a
  /// background that passes drags to it, a CustomWrapContent of `itemSize` whose first row
  /// stands half a row inside the start edge, and T on the list object, wired to them and
  /// given `itemTemplate`. Init() is the caller's, as for a list set in a scene.
  template <class T>
  static T* Create(engine::Transform* parent, const std::string& name, engine::Vector2Int viewSize, int itemSize,
                   bool vertical, const std::string& itemTemplate) {
    engine::GameObject* go = MakeLayout(parent, name, viewSize, itemSize, vertical);
    T* view = go->AddComponent<T>();
    view->Wire(itemTemplate);
    return view;
  }

 private:
  friend struct Korvi::ListRows::Steps;  // the steps both list bases share
  static engine::GameObject* MakeLayout(engine::Transform* parent, const std::string& name, engine::Vector2Int viewSize,
                                        int itemSize, bool vertical);
  void Wire(const std::string& templatePath);
  static engine::Routine DoAfterNextFrame(engine::Ref<ScrollViewBase> self, std::shared_ptr<DataList> list,
                                          bool resetPos, std::function<void()> onSet);
  static engine::Routine InitRoutine(engine::Ref<ScrollViewBase> self);
  void ApplyDataList(std::shared_ptr<DataList> list, bool resetPos);
  void CreatePool();
  ScrollViewItemBase* NewPoolItem();
  ScrollViewItemBase* TakeItem();
  void ReturnItem(ScrollViewItemBase* item);
  void RestorePool();
  void CreateItems();
  void OnWrapItem(int childIndex, int positionIndex);
  void OnWrapPass();
  void ResetPosition();
  void AlignBeginPosition();
  bool IsLastItemOutsideMin() const;
  void AttachToMax();
  bool AllRecordsFit() const;
  ScrollViewItemBase* RowShowing(int dataID) const;
  int DataIndexOf(int dataID) const;
  engine::Vector3 PositionInWrapSpace(const ScrollViewItemBase* row) const;
  engine::Vector4 ClipRegion() const;
  void ShowScrollBar();
  void StartEffects();
  engine::Routine ActItemScale();
  engine::Routine ActItemDistance();

  engine::Vector4 rememberedClipRegion_;
  engine::Coroutine scaleRoutine_, distanceRoutine_;
  Korvi::Task initTask_;
};

