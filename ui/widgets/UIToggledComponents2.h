#pragma once
// Small links between toolkit controls and other objects.
//
// UIButtonToggleTarget: a click of the button on its own object flips
// `target`'s own active flag.
// UIToggledComponents2: a change of the toggle on its own object (required
// there) shows the `activate` objects and hides the `deactivate` ones while
// the toggle that raised the change is on, and the opposite while it is off.

#include <vector>

#include "platform/engine/Behaviour.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"

namespace Korvi {

class UIButtonToggleTarget : public engine::Behaviour {
 public:
  engine::Ref<engine::GameObject> target;  // weak

  void OnClick_Toggle();
  void Start() override;
};

class UIToggledComponents2 : public engine::Behaviour {
 public:
  std::vector<engine::Ref<engine::GameObject>> activate;    // weak
  std::vector<engine::Ref<engine::GameObject>> deactivate;  // weak

  void Toggle();
  void Awake() override;
};

}  // namespace Korvi
