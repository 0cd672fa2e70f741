#pragma once
// Small operations on single widgets or lists of them that the screens share:
// change a sprite safely, copy an atlas sprite into a texture, show or hide
// only on a real change, set texts, restart the toolkit's position, scale and
// rotation tweens with new end points, and switch one item of a list on.

#include <memory>
#include <string>
#include <vector>

#include "foundation/engine/SceneObjectExtension.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Math.h"
#include "platform/render/Texture2D.h"
#include "platform/widgets/Tweeners.h"
#include "platform/widgets/UILabel.h"
#include "platform/widgets/UISprite.h"

namespace Korvi {

class WidgetKitExtension {
 public:
  /// Shows `spriteName` when it is not empty and the sprite's atlas holds it (then, with
  /// pixelPerfect, takes its pixel size); anything else changes nothing.
  static void ChangeSprite(engine::ui::UISprite* sprite, const std::string& spriteName, bool pixelPerfect = false);
  static void ChangeSprite(const std::vector<engine::ui::UISprite*>& items, const std::string& spriteName,
                           bool pixelPerfect = false);

  /// A new RGBA texture holding the sprite's pixels. Without useAlpha a fully transparent
  /// pixel is written as opaque white. Sprite rectangles are already measured from the
  /// atlas's bottom row, as texture rows are, so the rows are copied without a flip.
  static std::shared_ptr<engine::Texture2D> ToTexture2D(const engine::ui::UISprite* sprite, bool useAlpha);

  /// Sets the object's own active flag, only when it differs.
  static void ToggleActive(const engine::Component* ui, bool active) {
    SceneObjectExtension::ToggleActive(ui->gameObject(), active);
  }
  /// Asks for the opposite of whether the object is active in the scene, so an object whose
  /// own flag is on under an inactive parent stays as it is.
  static void ToggleActive(const engine::Component* ui) { ToggleActive(ui, !ui->gameObject()->activeInHierarchy()); }

  static void SetText(engine::ui::UILabel* label, const std::string& text) { label->SetText(text); }
  static void SetText(const std::vector<engine::ui::UILabel*>& items, const std::string& text);

  /// Restart of the toolkit's tween on the tween's object with the given duration and the
  /// tween's own delay, after the end (and start, and space) points are set.
  static engine::ui::TweenPosition* Begin(engine::ui::TweenPosition* tween, float duration, engine::Vector3 posTo);
  static engine::ui::TweenPosition* Begin(engine::ui::TweenPosition* tween, float duration, engine::Vector3 posTo,
                                          bool worldSpace);
  static engine::ui::TweenPosition* Begin(engine::ui::TweenPosition* tween, float duration, engine::Vector3 posFrom,
                                          engine::Vector3 posTo);
  static engine::ui::TweenPosition* Begin(engine::ui::TweenPosition* tween, float duration, engine::Vector3 posFrom,
                                          engine::Vector3 posTo, bool worldSpace);
  static engine::ui::TweenScale* Begin(engine::ui::TweenScale* tween, float duration, engine::Vector3 scaleTo);
  static engine::ui::TweenScale* Begin(engine::ui::TweenScale* tween, float duration, engine::Vector3 scaleFrom,
                                       engine::Vector3 scaleTo);
  /// Rotations are stored as Euler angles in degrees, each made positive (0 to below 360).
  static engine::ui::TweenRotation* Begin(engine::ui::TweenRotation* tween, float duration, engine::Quaternion rotTo);
  static engine::ui::TweenRotation* Begin(engine::ui::TweenRotation* tween, float duration, engine::Quaternion rotFrom,
                                          engine::Quaternion rotTo);

  template <class T>
  static T* GetOrAddComponent(const engine::Component* ui) {
    T* c = ui->GetComponent<T>();
    return c ? c : ui->gameObject()->AddComponent<T>();
  }

  /// Item i on: onlyOne: i == index (reversed: i != index); otherwise i <= index (reversed: i > index).
  template <class T>
  static void ToggleItems(const std::vector<T*>& items, int index, bool onlyOne, bool reversed) {
    SceneObjectExtension::ToggleItems(items, index, onlyOne, reversed);
  }

 private:
  template <class T>
  static T* Restart(T* tween, float duration);
};

}  // namespace Korvi
