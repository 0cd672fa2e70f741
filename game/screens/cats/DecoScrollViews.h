#pragma once
// The two lists of the profile editor, four items a row, each cell in one of
// three states (not owned: buy; owned: select; worn: shown as worn, stickers
// and deco items also detach). Cells change nothing themselves: they dispatch
// the editor's events with their item id, and redraw when the editor or user
// storage announces a change. A cell listens from its creation to its
// destruction, so a pooled row keeps redrawing its last ids.
//
//   CushionScrollView  the cushions, by ShowOrder.
//   StickerScrollView  every other item (stickers and worn deco items), by ShowOrder.

#include <memory>
#include <vector>

#include "foundation/data/Value.h"
#include "game/screens/lists/ScrollViewBase.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"
#include "platform/widgets/UIButton.h"
#include "platform/widgets/UISprite.h"
#include "puzzle/tables/TableCatItem.h"
#include "shell/core/GameEventType.h"

class ItemBuyButton;
class PanelProfile;

/// A page of up to four item ids; dataID is the index of its first id.
class DecoPageData : public ScrollViewItemBase::DataBase {
 public:
  DecoPageData(int id, PanelProfile* editor, std::vector<int> ids);
  engine::Ref<PanelProfile> profile;  // weak
  std::vector<int> itemIds;
};

/// What both cells share: the three states with their sprites and the buy button.
class DecoCellBase : public engine::Behaviour {
 public:
  engine::Ref<engine::GameObject> stateHas;     // weak
  engine::Ref<engine::ui::UISprite> imgHas;     // weak
  engine::Ref<engine::ui::UIButton> btnSelect;  // weak
  engine::Ref<engine::GameObject> stateEquip;   // weak
  engine::Ref<engine::ui::UISprite> imgEquip;   // weak
  engine::Ref<engine::GameObject> stateNoHas;   // weak
  engine::Ref<engine::ui::UISprite> imgNoHas;   // weak
  engine::Ref<ItemBuyButton> btnBuy;            // weak
  bool isReady = false;
  engine::Ref<PanelProfile> profile;  // weak
  int id = -1;

  virtual void SetState() = 0;
  virtual void OnClick_Select() = 0;
  virtual void OnClick_Detach() {}

  void Awake() override;
  void Start() override;

 protected:
  enum class Shown { NoHas, Has, Equip };
  /// Shows one state with its sprite named `sprite`.
  void Show(Shown state, const std::string& sprite);
  virtual void OnGameEvent(Korvi::GameEventType type, const Korvi::Value& param) = 0;

 private:
  void OnEvent(Korvi::GameEventType type, const Korvi::Value& param) { OnGameEvent(type, param); }
  // The editor's change events carry no parameter, and reach only listeners without one.
  void OnPlainEvent(Korvi::GameEventType type) { OnGameEvent(type, Korvi::Value()); }
  virtual engine::ui::UIButton* detachButton() const { return nullptr; }
};

class CushionScrollViewSubItem : public DecoCellBase {
 public:
  void Set(PanelProfile* editor, int itemID);
  void SetState() override;
  void OnClick_Select() override;

 protected:
  void OnGameEvent(Korvi::GameEventType type, const Korvi::Value& param) override;
};

class StickerScrollViewSubItem : public DecoCellBase {
 public:
  engine::Ref<engine::ui::UIButton> btnDetach;  // weak
  const TableCatItem::Data* data = nullptr;
  bool isSticker = false;

  void Set(PanelProfile* editor, int itemID);
  void SetState() override;
  void OnClick_Select() override;
  void OnClick_Detach() override;

 protected:
  void OnGameEvent(Korvi::GameEventType type, const Korvi::Value& param) override;

 private:
  engine::ui::UIButton* detachButton() const override { return btnDetach.get(); }
};

/// A row of four cells of either list.
class DecoScrollViewItem : public ScrollViewItemBase {
 public:
  std::vector<engine::Ref<DecoCellBase>> subItems;  // weak; four, set in the template
  std::shared_ptr<DecoPageData> realData;

  void SetData(std::shared_ptr<DataBase> data) override;
};
using CushionScrollViewItem = DecoScrollViewItem;
using StickerScrollViewItem = DecoScrollViewItem;

class CushionScrollView : public ScrollViewBase {
 public:
  static constexpr int ITEM_COUNT_PER_VIEW = 4;
  static constexpr const char* kRowTemplate = "UI/CushionRow";
  static std::shared_ptr<DataList> GetDatas(PanelProfile* profile);
  /// Fills the list from its start; once set, the first row is sorted into view.
  void SetDatas(PanelProfile* profile);
};

class StickerScrollView : public ScrollViewBase {
 public:
  static constexpr int ITEM_COUNT_PER_VIEW = 4;
  static constexpr const char* kRowTemplate = "UI/StickerRow";
  static std::shared_ptr<DataList> GetDatas(PanelProfile* profile);
  void SetDatas(PanelProfile* profile);
};
