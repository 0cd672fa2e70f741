#pragma once
// One day of the attendance calendar: its day number, up to two rewards and
// one state mark (claimed, open today, locked).

#include <vector>

#include "online/records/DRecords.h"
#include "platform/engine/Behaviour.h"
#include "platform/engine/Ref.h"
#include "platform/widgets/UILabel.h"
#include "platform/widgets/UISprite.h"

namespace engine {
class Transform;
}

class AttendItemCol : public engine::Behaviour {
 public:
  enum class AttendState { Claimed = 0, Opened = 1, Locked = 2 };

  std::vector<engine::Ref<engine::ui::UILabel>> lblDay;       // weak
  std::vector<engine::Ref<engine::ui::UISprite>> sprReward;   // weak
  std::vector<engine::Ref<engine::ui::UILabel>> lblAmount;    // weak
  std::vector<engine::Ref<engine::ui::UISprite>> sprReward2;  // weak
  std::vector<engine::Ref<engine::ui::UILabel>> lblAmount2;   // weak
  engine::Ref<engine::GameObject> widClaimed;                 // weak
  engine::Ref<engine::GameObject> widOpened;                  // weak
  engine::Ref<engine::GameObject> widLocked;                  // weak
  AttendState state = AttendState::Locked;

  static AttendItemCol* Create(engine::Transform* parent, const std::string& name);

  /// `rewards` must hold at least one reward; a third and later are not shown.
  void Init(int day, const std::vector<ChestProduct>& rewards, AttendState attendState);
  static void DrawReward(const ChestProduct& reward, const std::vector<engine::Ref<engine::ui::UILabel>>& labels,
                         const std::vector<engine::Ref<engine::ui::UISprite>>& sprites);
};
