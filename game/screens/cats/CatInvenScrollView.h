#pragma once
// CatInvenScrollView: the cat collection of the inventory popup, three cats a
// row: the cats the player owns first, then those that have appeared, then
// the rest; within each, higher HighRewardWeight first, then lower ids.

#include <memory>
#include <vector>

#include "game/screens/lists/ScrollViewBase.h"
#include "platform/engine/Transform.h"

class CatProfileButton;

class CatInvenScrollViewItem : public ScrollViewItemBase {
 public:
  class Data : public ScrollViewItemBase::DataBase {
   public:
    Data(int id, std::vector<int> cats) : DataBase(id), catIdList(std::move(cats)) {}
    std::vector<int> catIdList;
  };

  std::vector<engine::Ref<CatProfileButton>> catProfileButtons;  // weak; three, set in the template
  std::shared_ptr<Data> realData;

  /// Shows one button per cat of the row and hides the others.
  void SetData(std::shared_ptr<DataBase> data) override;
};

class CatInvenScrollView : public ScrollViewBase {
 public:
  static constexpr int COUNT_PER_VIEW = 3;
  /// The template of one row of three buttons.
  static constexpr const char* kRowTemplate = "UI/CatInvenRow";
  static constexpr int kRowHeight = 250;

  /// Every cat of the cat table in the collection's order.
  static std::vector<int> GetOrderedCatIds();
  /// The rows: dataID is the index of the row's first cat (0, 3, 6, ...).
  static std::shared_ptr<DataList> GetDatas();
  /// Fills the list keeping the scroll position; once set, the first row is sorted into view.
  void SetDatas();

  /// The list built in code for the inventory popup, `viewSize` large, not yet Init.
  static CatInvenScrollView* Create(engine::Transform* parent, engine::Vector2Int viewSize);
};
