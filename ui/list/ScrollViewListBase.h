#pragma once
// ScrollViewListBase: a long list of records shown by a few recycled rows.
// The wrap content moves a row that leaves one end of the clip area to the
// other end, and the list binds the moved row to the record now at its place.
// Around that: a start-up that waits for the wrap content's first layout, a
// first focus (direct jump or animated centring), a scroll bar kept in step,
// page buttons, queries on the rows shown whole, two per-frame effects (rows
// pushed sideways by their distance from a centre mark, rows scaled up near
// the centre) and five editor-wired event lists.
//
// Sizes: the row size is the wrap content's item size; the clip size the
// panel's clip height (vertical) or width; the visible count clip / row,
// truncated; the row capacity the visible count + 4. Vertical lists number
// their rows' places 0, -1, -2 ... downwards; the list makes them record
// indexes 0, 1, 2 ...
//
// The records are the caller's, shared with the list. Screens derive their
// list from this class and their rows from Korvi::ScrollViewItemBase.

#include <memory>
#include <string>
#include <vector>

#include "framework/time/TaskManager.h"
#include "platform/engine/Behaviour.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Math.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Routine.h"
#include "platform/widgets/EventDelegate.h"
#include "ui/list/ListRows.h"
#include "ui/list/ScrollViewItemBase.h"

namespace engine::ui {
class UIButton;
class UICenterOnChild;
class UIPanel;
class UIScrollBar;
class UIScrollView;
class SpringPanel;
}  // namespace engine::ui

namespace Korvi {

class UIWrapContentExtend;

class ScrollViewListBase : public engine::Behaviour {
 public:
  using DataBase = ScrollViewItemBase::DataBase;
  using DataList = std::vector<std::shared_ptr<DataBase>>;

  enum class InitialFocusType { UseUICenterOnChild = 0, DirectMove = 1 };

  struct Config {
    std::string itemTemplatePath;
    engine::Ref<engine::GameObject> itemTemplateRef;  // weak
    InitialFocusType initialFocusType = InitialFocusType::UseUICenterOnChild;
    int dataIndex = 0;
  };

  // Editor-set.
  engine::Ref<engine::ui::UIPanel> uiPanel;          // weak; the clipping panel
  engine::Ref<engine::ui::UIScrollView> scrollView;  // weak
  engine::Ref<UIWrapContentExtend> wrapContent;      // weak
  engine::Ref<engine::ui::UIScrollBar> scrollbar;    // weak; optional
  engine::Ref<engine::ui::UIButton> btnScrollUp;     // weak; optional
  engine::Ref<engine::ui::UIButton> btnScrollDn;     // weak; optional
  engine::Ref<engine::Transform> centerMark;         // weak
  engine::Ref<engine::Transform> maxDistanceMark;    // weak
  bool useFocusIndexUpdater = false;
  engine::ui::EventDelegateList onDragStarted, onDragFinished, onMoveStarted, onMoveWillFinished, onMoveFinished;
  /// The record the event list now running is about (its callbacks' first parameter).
  std::shared_ptr<DataBase> eventRecord;
  bool itemDistanceAct = false;
  float distLimit = 1;
  bool itemScaleAct = false;
  float scaleMax = 1;
  float scaleFactor = 1;

  // Run time.
  bool started = false;
  Config config;
  std::shared_ptr<DataList> itemDataList;
  std::vector<engine::Ref<ScrollViewItemBase>> itemList;
  engine::Vector3 originScrollViewLocalPos;
  bool ignoreSetData = false;
  int focusedDataIndex = -1;
  engine::Ref<engine::ui::UICenterOnChild> uiCenterOnChild;  // weak
  engine::Ref<engine::ui::SpringPanel> scrollbarSP;          // weak

  virtual void OnBeforeCreatingItems() { ClearItems(); }
  virtual void OnFocusItem(ScrollViewItemBase* row) {}
  virtual int GetItemSize() const;
  virtual float GetItemHalfSize() const { return static_cast<float>(GetItemSize()) * 0.5f; }

  /// Starts the list over the records (an empty or missing list does nothing but cache).
  void Init(std::shared_ptr<DataList> records, Config cfg);
  void SetDataList(std::shared_ptr<DataList> records) { SetDataList(std::move(records), false); }
  void SetDataList(std::shared_ptr<DataList> records, bool resetPos);

  void FocusItem(int dataIndex, bool isDirect);
  void CenterOn(int dataId);
  void CenterOnDirectly(int dataId);
  void CenterOnPrev(bool smooth);
  void CenterOnNext(bool smooth);

  void RemoveData(int dataId);
  void UpdateData(const std::shared_ptr<DataBase>& record, bool focus);
  std::shared_ptr<DataBase> GetData(int dataId) const;
  int GetDataIndex(int dataId) const;
  int GetItemIndex(int dataId) const;

  int GetVisibleItemCount() const;
  int GetMaxItemNum() const { return GetVisibleItemCount() + 4; }
  const std::vector<engine::Ref<ScrollViewItemBase>>& GetVisibleItems() const { return itemList; }
  void UpdateVisibleItems() { UpdateAllItem(); }
  bool IsVertical() const;
  void SetDepth(int depth);

  bool IsItemShownPerfectly(int dataId) const;
  ScrollViewItemBase* GetFirstItemOfShownPerfectly() const;
  std::shared_ptr<DataBase> GetFirstItemDataOfShownPerfectly() const;
  std::shared_ptr<DataBase> GetFocusedItemData();
  void CheckFocusedItemIndex();

  /// The clip area's corners in the wrap content's space.
  engine::Vector3 GetClipAreaBL() const;
  engine::Vector3 GetClipAreaTR() const;
  float GetClipAreaB() const { return GetClipAreaBL().y; }
  float GetClipAreaT() const { return GetClipAreaTR().y; }
  float GetClipAreaL() const { return GetClipAreaBL().x; }
  float GetClipAreaR() const { return GetClipAreaTR().x; }
  /// The clip area's point named by the scroll view's content pivot.
  engine::Vector3 GetCenterLocalPos() const;

  void OnClick_ScrollUp();
  void OnClick_ScrollDn();
  void UpdateScrollBar() { UpdateScrollBar(false); }
  void UpdateScrollBar(bool directly);

  // Steps of the start-up and of binding; public for list classes.
  void ClearItems();
  void CreateItems();
  void InitScrollBar();
  void InitFocusDirect(int dataIndex);
  void InitFocusCenterOn(int dataIndex);
  void OnUpdateListItem(engine::GameObject* row, int rowPosition, int index);
  void UpdateAllItem();
  void ResetPosition();
  /// Moves the content along the axis (positive: a vertical list's content up) in steps of at most a row.
  void Move(float amount);
  void Move(engine::Vector3 target);
  void OnFocusItemObject(engine::GameObject* row);
  void StartAnimation();

  void Awake() override;
  void OnEnable() override;
  void OnDestroy() override;

 private:
  friend struct Korvi::ListRows::Steps;  // the steps both list bases share
  void CacheTransforms();
  engine::Vector3 ClipCorner(int corner) const;
  /// The offset of the row a page button moves by; false when no row qualifies.
  bool PageOffset(bool up, float& found) const;
  engine::ui::UIPanel* clipPanel() const;
  float ClipSize() const;
  float RowLength() const;
  bool AllRecordsFit() const;
  ScrollViewItemBase* RowShowing(int dataId) const;
  bool IsLastItemOutsideMin() const;
  void AttachToMax();
  void BindScrollViewEvents();
  void OnScrollBarChanged();
  void OnScrollViewMoveFinished();
  void RunEvent(engine::ui::EventDelegateList& list, std::shared_ptr<DataBase> record);
  void StopRoutine(engine::Coroutine& handle);
  engine::Routine DistanceEffect();
  engine::Routine ScaleEffect();
  engine::Routine TrackScrollBar();
  static engine::Routine InitRoutine(engine::Ref<ScrollViewListBase> self);

  engine::Ref<engine::Transform> scrollViewTransform_, wrapContentTransform_;  // weak
  Task initTask_;
  engine::Coroutine distanceRoutine_, scaleRoutine_, scrollBarRoutine_;
  int scrollUpHandler_ = 0, scrollDnHandler_ = 0;  // ids in the page buttons' click lists
};

}  // namespace Korvi
