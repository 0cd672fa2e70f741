#pragma once
// The stage pages of the current level, five stages a page. A page shows its
// stage buttons (number, stars, lock, reward mark, and a pulse on a stage to
// play next); a tap starts the stage through its stage-ready popup. The view
// opens on the first page that holds a stage neither cleared nor locked.

#include <memory>
#include <vector>

#include "game/screens/lists/ScrollViewBase.h"
#include "platform/engine/GameObject.h"
#include "platform/widgets/Tweeners.h"
#include "platform/widgets/UIButton.h"
#include "platform/widgets/UILabel.h"

class StageButton : public engine::Behaviour {
 public:
  engine::Ref<engine::ui::UIButton> btnSelect;              // weak
  engine::Ref<engine::ui::UILabel> lblStage;                // weak
  engine::Ref<engine::GameObject> lockObj, unLockObj;       // weak
  std::vector<engine::Ref<engine::GameObject>> stars;       // weak
  engine::Ref<engine::GameObject> rewardMark, starSlots;    // weak
  engine::Ref<engine::ui::TweenScale> tweenForRecentStage;  // weak
  engine::Ref<engine::GameObject> markForRecentStage;       // weak
  int id = -1;
  bool isLock = false, isClear = false, isNormalLevel = false;

  /// Shows stage `stageId` of the current level.
  void Set(int stageId);
  void OnClick_Select();
  /// Opens the stage-ready popup of the current level; a granted start enters the stage.
  void StartGame(int stage);

  void Start() override;

 private:
  bool bound_ = false;
};

class StageScrollViewItem : public ScrollViewItemBase {
 public:
  class Data : public ScrollViewItemBase::DataBase {
   public:
    Data(int start, int end) : DataBase(start), dataID(start), startIndex(start), endIndex(end) {}
    int dataID, startIndex, endIndex;
    /// Some stage of the page is neither cleared nor locked.
    bool HasRecentStage(int levelId) const;
  };

  std::shared_ptr<Data> realData;
  std::vector<engine::Ref<StageButton>> stageButtons;  // weak

  void SetData(std::shared_ptr<DataBase> record) override;
};

class StageScrollView : public ScrollViewBase {
 public:
  static constexpr int STAGE_COUNT_PER_VIEW = 5;
  static constexpr const char* ROW_TEMPLATE = "Lists/StagePage";

  /// One page per five stages of the current level's pack.
  std::shared_ptr<DataList> GetDatas();
  /// The first page with a stage to play next, else the first page (-1 for no pages).
  int GetDataIdCenterOn();
  void SetDatas(bool resetPosition, std::function<void()> onSet) {
    SetDataList(GetDatas(), resetPosition, std::move(onSet));
  }
};

namespace StageLists {
/// The pages of a pack whose puzzle ids run from `first` to `last`.
std::shared_ptr<ScrollViewBase::DataList> Pages(int first, int last);
void RegisterTemplates();
}  // namespace StageLists
