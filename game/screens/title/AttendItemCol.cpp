/*
 * Builds one calendar day and fills it in two steps. Create lays out the whole cell at once: both
 * reward slots and all three state marks, whatever the day will need. Init then picks what shows,
 * moves the first reward for a day of one or two, and sets the text colour to suit the state. It
 * sets visibility, place and colour outright instead of toggling them, so the same cell can be
 * filled again with another day or state.
 */
#include "game/screens/title/AttendItemCol.h"

#include "game/screens/common/ScreenText.h"
#include "game/screens/title/TitleWidgets.h"
#include "ui/localization/Localization2.h"
#include "ui/localization/LocalizedText.h"

namespace {
namespace Make = engine::ui::Make;
constexpr engine::Vector2Int kCell{140, 200}, kIcon{56, 56};
// A reward's place beside another's, left or right of the middle.
constexpr float kPairX = 30;
}  // namespace

AttendItemCol* AttendItemCol::Create(engine::Transform* parent, const std::string& name) {
  engine::ui::UISprite* back = Make::Sprite(parent, name, "Panel_Inner", kCell);
  auto* cell = back->gameObject()->AddComponent<AttendItemCol>();
  cell->widOpened = Make::Sprite(back, "widOpened", "Button_Orange", kCell)->gameObject();
  cell->lblDay.emplace_back(Make::At(Make::Label(back, "lblDay", "", 26), 0, 74));
  // Icons 56 wide, centred on -30 and 30, cover -58 to -2 and 2 to 58, which leaves 4 between them
  // and stays inside the cell's half width of 70.
  cell->sprReward.emplace_back(Make::At(Make::Sprite(back, "sprReward", "SkillCoin", kIcon), -kPairX, 14));
  cell->lblAmount.emplace_back(Make::At(Make::Label(back, "lblAmount", "", 24), -kPairX, -30));
  cell->sprReward2.emplace_back(Make::At(Make::Sprite(back, "sprReward2", "SkillHint", kIcon), kPairX, 14));
  cell->lblAmount2.emplace_back(Make::At(Make::Label(back, "lblAmount2", "", 24), kPairX, -30));
  cell->widClaimed = Make::At(Make::Sprite(back, "widClaimed", "Icon_Check", {64, 64}), 0, -70)->gameObject();
  cell->widLocked = Make::Sprite(back, "widLocked", "Fill_White", kCell)->gameObject();
  cell->widLocked->GetComponent<engine::ui::UISprite>()->color = {0, 0, 0, 0.35f};
  return cell;
}

void AttendItemCol::Init(int day, const std::vector<ChestProduct>& rewards, AttendState attendState) {
  state = attendState;
  for (const auto& label : lblDay) Korvi::Localized(label, "@daily.day.num|" + std::to_string(day));
  // Each slot is drawn only when its reward exists, which keeps the indexing in range. An undrawn
  // slot keeps its earlier content.
  if (!rewards.empty()) DrawReward(rewards[0], lblAmount, sprReward);
  if (rewards.size() >= 2) DrawReward(rewards[1], lblAmount2, sprReward2);
  // A day of one reward shows it alone, in the middle of its cell.
  const bool pair = rewards.size() >= 2;
  // Takes the pair flag both ways, so a second slot hidden for a one-reward day comes back when
  // the cell is filled with two.
  const auto show = [pair](const auto& slot) {
    for (const auto& widget : slot)
      if (widget) widget->gameObject()->SetActive(pair);
  };
  const auto place = [pair](const auto& slot) {
    for (const auto& widget : slot)
      if (widget) {
        // Only x changes: the icon keeps its height of 14 and the amount its -30, so one helper
        // serves both rows.
        const engine::Vector3 p = widget->transform()->localPosition();
        widget->transform()->SetLocalPosition({pair ? -kPairX : 0, p.y, p.z});
      }
  };
  show(sprReward2);
  show(lblAmount2);
  place(sprReward);
  place(lblAmount);
  // All marks go off first, so a cell that changes state never shows two of them.
  for (engine::GameObject* mark : {widClaimed.get(), widOpened.get(), widLocked.get()})
    if (mark) mark->SetActive(false);
  // Locked is the fallback: a state that is neither Claimed nor Opened gets that mark.
  engine::GameObject* shown = state == AttendState::Claimed  ? widClaimed.get()
                              : state == AttendState::Opened ? widOpened.get()
                                                             : widLocked.get();
  if (shown) shown->SetActive(true);
  // White on today's orange, dark ink on the light cell of the other days.
  const engine::Color ink = state == AttendState::Opened ? engine::Color(1, 1, 1, 1) : ScreenText::kInk;
  for (const auto* labels : {&lblDay, &lblAmount, &lblAmount2})
    for (const auto& label : *labels)
      if (label) label->color = ink;
}

void AttendItemCol::DrawReward(const ChestProduct& reward, const std::vector<engine::Ref<engine::ui::UILabel>>& labels,
                               const std::vector<engine::Ref<engine::ui::UISprite>>& sprites) {
  // Text and icon are drawn in separate passes, so the two lists may differ in length.
  for (const auto& label : labels) TitleWidgets::DrawReward(reward, label.get(), nullptr);
  for (const auto& sprite : sprites) TitleWidgets::DrawReward(reward, nullptr, sprite.get());
}
