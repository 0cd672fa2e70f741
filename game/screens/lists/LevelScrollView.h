#pragma once
// The level lists of the level-selection view: the home list (normal and hard
// levels, the lowest ids up to the settings' home count) and the travel list
// (travel levels in table order, up to the travel count). A row shows its
// level unlocked (name, cleared stages, cats, new mark) or locked; a tap on an
// unlocked row opens its stages, on a locked one the locked-level popup.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "foundation/data/Value.h"
#include "game/screens/cats/CatImageView.h"
#include "game/screens/cats/LevelCatImageList.h"
#include "game/screens/lists/ScrollViewBase.h"
#include "platform/engine/GameObject.h"
#include "platform/widgets/UIButton.h"
#include "platform/widgets/UILabel.h"
#include "puzzle/tables/TableLevelPack.h"
#include "shell/core/GameEventType.h"

class LevelScrollViewItemBase : public ScrollViewItemBase {
 public:
  class Data : public ScrollViewItemBase::DataBase {
   public:
    Data(int id, TableLevelPack::Data level, std::function<void()> update)
        : DataBase(id), levelTableData(std::move(level)), updateList(std::move(update)) {}
    TableLevelPack::Data levelTableData;
    /// Redraws every visible row of the owning list.
    std::function<void()> updateList;
  };

  engine::Ref<engine::GameObject> stateLock, stateUnlock, sprNew;  // weak
  engine::Ref<engine::ui::UIButton> btn;                           // weak
  engine::Ref<engine::ui::UILabel> lblLevelName, lblStageCount;    // weak
  engine::Ref<LevelCatImageList> levelCats;                        // weak
  std::shared_ptr<Data> realData;

  void SetData(std::shared_ptr<DataBase> record) override;
  void SetState();
  bool IsLock() const { return stateLock && stateLock->activeSelf(); }
  int GetUnlockValue() const { return realData ? realData->levelTableData.UnlockValue : 0; }
  std::vector<int> GetCatIDs() const;
  void OnClick_BTN();

  void Start() override;
  void OnEnable() override;
  void OnGameEvent(Korvi::GameEventType type, const Korvi::Value& param);

 private:
  bool bound_ = false;
};

class NormalLevelScrollViewItem : public LevelScrollViewItemBase {
 public:
  engine::Ref<engine::ui::UILabel> lblUnlockLevelName, lblUnlockPawAmt;  // weak
  void SetData(std::shared_ptr<DataBase> record) override;
};

class TravelLevelScrollViewItem : public LevelScrollViewItemBase {
 public:
  struct BuyMark {
    engine::Ref<engine::GameObject> root;       // weak
    engine::Ref<engine::ui::UILabel> lblPrice;  // weak
  };
  BuyMark buyMarkOn, buyMarkOff;
  engine::Ref<engine::ui::UILabel> lblUnlockLevelName;  // weak
  /// Shows the level's highest cat id in the locked look.
  engine::Ref<CatImageView> lockCatImage;  // weak
  void SetData(std::shared_ptr<DataBase> record) override;
};

/// The home-level list.
class NormalLevelScrollView : public ScrollViewBase {
 public:
  static constexpr const char* ROW_TEMPLATE = "Lists/NormalLevelRow";
  /// Fills the list and opens it at its start.
  virtual void SetDatas();
  std::shared_ptr<DataList> GetDatas();
};

/// The travel-level list.
class TravelLevelScrollView : public ScrollViewBase {
 public:
  static constexpr const char* ROW_TEMPLATE = "Lists/TravelLevelRow";
  virtual void SetDatas();
  std::shared_ptr<DataList> GetDatas();
};

namespace LevelLists {
/// The first `count` ids of `ids` as rows of `view` (ids in the given order).
std::shared_ptr<ScrollViewBase::DataList> Rows(ScrollViewBase* view, const std::vector<int>& ids, int count);
/// Registers the row templates of both lists.
void RegisterTemplates();
}  // namespace LevelLists
