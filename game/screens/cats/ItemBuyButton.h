#pragma once
// ItemBuyButton: the price of a cat item on a deco list cell, "{0:N0}" coins,
// on an on button when the player can pay it and an off button otherwise (as
// the balance stood at the last Set). Either opens the item's purchase popup:
// the gain-condition popup for a cushion, the purchase popup for any other
// item, with the id and the price. Every item not owned is for sale at its
// ObtainValue, also one that a count of cats or of clears would give.

#include "platform/engine/Behaviour.h"
#include "platform/engine/Ref.h"
#include "platform/widgets/UIButton.h"
#include "platform/widgets/UILabel.h"

class ItemBuyButton : public engine::Behaviour {
 public:
  engine::Ref<engine::ui::UIButton> btnBuyOn;    // weak
  engine::Ref<engine::ui::UILabel> lblPriceOn;   // weak
  engine::Ref<engine::ui::UIButton> btnBuyOff;   // weak
  engine::Ref<engine::ui::UILabel> lblPriceOff;  // weak
  bool isReady = false;
  bool isCushion = false;
  int id = -1;
  int price = -1;

  void Set(int itemID, bool cushion);
  void OnClick_Buy();

  void Start() override;

 private:
  bool wired_ = false;
};
