/*
 * Links the shared kit to the engine's frames: SoundKit::Shared() calls Ensure, and the driver's
 * LateUpdate steps the kit.
 */
#include "platform/audio/SoundKitDriver.h"

#include "platform/audio/SoundKit.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Runtime.h"
#include "platform/engine/Time.h"

namespace engine {

void SoundKitDriver::Ensure() {
  static Ref<SoundKitDriver> driver;  // weak: gone with the engine's objects
  // Before the engine runs nothing is made, and a later call tries again.
  if (driver || !Engine::IsRunning()) return;
  GameObject* go = GameObject::Create("SoundKit");
  Object::DontDestroyOnLoad(go);
  driver = Ref<SoundKitDriver>(go->AddComponent<SoundKitDriver>());
}

void SoundKitDriver::LateUpdate() { SoundKit::Shared().Update(Time::unscaledDeltaTime()); }

}  // namespace engine
