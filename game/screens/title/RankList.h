#pragma once
// The rank popup's recycling list and its rows. A row shows one DRank: the
// rank (or "-"), the player's own look or another's, the name, the score and
// the reward the rank earns when it has one.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "game/screens/shop/WidgetProduct.h"
#include "online/records/DRecords.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"
#include "platform/widgets/UILabel.h"
#include "platform/widgets/UISprite.h"
#include "ui/list/ScrollViewItemBase.h"
#include "ui/list/ScrollViewListBase.h"

class RankItem : public Korvi::ScrollViewItemBase {
 public:
  class Data : public DataBase {
   public:
    Data(int id, DRank rank) : DataBase(id), user(std::move(rank)) {}
    DRank user;
  };

  /// The template every row is made from.
  static constexpr const char* kTemplate = "Title/RankItem";
  static constexpr int kHeight = 100;

  engine::Ref<engine::ui::UILabel> lblRank;      // weak
  engine::Ref<engine::GameObject> widMe;         // weak
  engine::Ref<engine::GameObject> widOther;      // weak
  engine::Ref<engine::ui::UILabel> lblNick;      // weak
  engine::Ref<engine::ui::UISprite> sprCountry;  // weak
  engine::Ref<engine::GameObject> texProfile;    // weak
  engine::Ref<engine::GameObject> widLevel;      // weak
  engine::Ref<engine::ui::UILabel> lblScore;     // weak
  engine::Ref<WidgetProduct> widReward;          // weak
  std::shared_ptr<Data> realData;

  /// Registers the row template (once).
  static void RegisterTemplate();
  /// Builds a row's widgets on `root`.
  static RankItem* Build(engine::GameObject& root);

  void SetData(std::shared_ptr<DataBase> record) override;
};

class RankList : public Korvi::ScrollViewListBase {
 public:
  std::function<void(const RankItem::Data&)> onInitialize;
  std::function<void(const RankItem::Data&)> onFocus;
  engine::Ref<engine::GameObject> itemTemplate;  // weak
  engine::Ref<engine::GameObject> dragPanel;     // weak
  int curFocusDataId = -1;
  std::vector<DRank> ranks;

  /// Starts the list at the player's own row (the first row when absent).
  void Init(std::vector<DRank> list);
  /// Replaces the rows (from the top); with focusMe, moves to the player's row.
  void SetRanks(std::vector<DRank> list, bool focusMe);
  std::shared_ptr<DataList> GetRankDataList() const;
  void OnFocusItem(Korvi::ScrollViewItemBase* item) override;

  /// The index of the first row marked as the player's; 0 when none.
  static int IndexOfMe(const std::vector<DRank>& list);
};
