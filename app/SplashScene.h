#pragma once
// The placeholder splash scene, built from the widget toolkit: a warm
// background, the sleeping cat on its cushion and the game's name. Later work
// replaces it with the real splash and lobby.

#include "platform/engine/Behaviour.h"
#include "platform/engine/Ref.h"
#include "platform/widgets/UIEventReceiver.h"

namespace engine {
class Transform;
}

/// Breathes the cat so that a running frame loop is visible, and takes the back key.
class SplashView : public engine::Behaviour, public engine::ui::UIEventReceiver {
 public:
  static constexpr const char* kSceneName = "Splash";
  /// Registers the "Splash" scene, whose builder makes the UI root, the view and its widgets.
  static void RegisterScene();

  void Update() override;
  /// The back key on the splash leaves the game, as the title's back key would.
  void OnKey(engine::KeyCode key) override;

  engine::Ref<engine::Transform> cat;  // weak
  float catRestY = 0;
};
