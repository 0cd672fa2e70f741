#pragma once
// The back key of the navigation framework: a target answers whether it can go
// back and goes back; BackButtonController sends it the Escape key.

#include "platform/engine/Behaviour.h"
#include "platform/engine/Ref.h"

namespace Korvi {

class IBackButtonTarget {
 public:
  virtual ~IBackButtonTarget() = default;
  virtual bool CanGoBack() = 0;
  virtual void GoBack() = 0;
};

class BackButtonController : public engine::Behaviour {
 public:
  /// Sets the target. A target that is a scene object is held weakly: once it
  /// is destroyed the controller has no target.
  void Init(IBackButtonTarget* target);
  IBackButtonTarget* backButtonTarget() const;

  /// When Escape went down this frame and the target can go back, it goes back.
  /// Without a target the key is ignored.
  void Update() override;

 private:
  IBackButtonTarget* target_ = nullptr;
  engine::Ref<engine::Object> targetObject_;  // weak; set when the target is a scene object
};

}  // namespace Korvi
