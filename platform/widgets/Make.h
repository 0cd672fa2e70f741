#pragma once
// One-line makers for screens built in code, so that a screen's builder reads
// as the list of its named fields:
//
//   lblTitle = Make::Label(frame, "lblTitle", "Options", 40);
//   btnClose = Make::At(Make::Button(frame, "btnClose", "Button_Close", WeakCall(this, &PanelX::Close, true)), 250,
//   320);
//
// Every maker makes a child object of `parent` on the parent's layer (the UI
// camera that sees the parent sees the child), adds its widgets and returns
// the main component; fields that have no parameter are set on it afterwards.
// A made widget draws one depth above the nearest widget it is made under
// within the same panel (0 when there is none), so a caption made under a
// button's sprite lies on top of it. Sprites come from the UI atlas unless an
// atlas is given; a sprite with a border is sliced, any other is stretched.
// A size of {0, 0} is the sprite's own size.

#include <functional>
#include <memory>
#include <string>

#include "platform/engine/GameObject.h"
#include "platform/engine/Math.h"
#include "platform/engine/Transform.h"
#include "platform/render/SpriteAtlas.h"
#include "platform/widgets/EventDelegate.h"
#include "platform/widgets/UIButton.h"
#include "platform/widgets/UIGrid.h"
#include "platform/widgets/UILabel.h"
#include "platform/widgets/UIScrollView.h"
#include "platform/widgets/UISprite.h"
#include "platform/widgets/UIToggle.h"

namespace engine::ui {

/// A vertical list of equal rows in a clipping view, as Make::ScrollList
/// builds it. The pointers are for the builder that made it (hold a Ref to
/// keep one across frames).
struct ScrollList {
  UIScrollView* view = nullptr;  // on the list's clipping panel
  UIGrid* grid = nullptr;        // the rows' parent; lays them out from the view's top down

  /// A new last row: an object with a touch area of the row's full size that
  /// passes drags on to the view. The row's widgets go under it; a drag that
  /// starts on a button in a row scrolls the list too.
  GameObject* AddRow(const std::string& name) const;
};

namespace Make {

/// The resource path of the atlas sprites come from by default.
inline constexpr const char* kUIAtlas = "Atlas/UI";

/// Where a made object goes: under a transform, a game object, or the object
/// a component sits on (`this` in a component's builder).
class Parent {
 public:
  Parent(Transform* t) : transform_(t) {}
  Parent(GameObject* go) : transform_(go ? go->transform() : nullptr) {}
  Parent(const Component* c) : transform_(c ? c->transform() : nullptr) {}
  Transform* transform() const { return transform_; }

 private:
  Transform* transform_;
};

/// An empty object under `parent` at a local position, on the parent's layer
/// (a null parent makes a root object on layer 0).
GameObject* Child(Parent parent, const std::string& name, Vector3 position = {});

/// A label in the normal reference font that sizes itself to its text.
UILabel* Label(Parent parent, const std::string& name, std::string text, int fontSize);

UISprite* Sprite(Parent parent, const std::string& name, const std::string& spriteName, Vector2Int size = {});
UISprite* Sprite(Parent parent, const std::string& name, std::shared_ptr<SpriteAtlas> atlas,
                 const std::string& spriteName, Vector2Int size = {});

/// A button on a sprite of its own that runs `onClick` (may be empty) when clicked.
UIButton* Button(Parent parent, const std::string& name, const std::string& spriteName, Vector2Int size,
                 EventDelegate::Callback onClick);
UIButton* Button(Parent parent, const std::string& name, const std::string& spriteName,
                 EventDelegate::Callback onClick);

/// A checkbox: `backSprite` takes the touches, the child "Checkmark" of
/// `checkSprite` shows while it is on. It starts as `on` without calling
/// `onChange`; every later change calls `onChange` (may be empty) with the
/// new value.
UIToggle* Toggle(Parent parent, const std::string& name, const std::string& backSprite, const std::string& checkSprite,
                 bool on, std::function<void(bool)> onChange);

/// A vertical list of rows `rowHeight` tall in a view of `viewSize` centred
/// on the new object: a clipping panel one depth above the parent's panel
/// with the scroll view, and under it, in the parent's panel, a background
/// that passes drags between the rows to the view. A list whose rows fit the
/// view does not move.
ScrollList ScrollList(Parent parent, const std::string& name, Vector2Int viewSize, int rowHeight);

/// Moves what was just made to a local position and hands it back.
template <class T>
T* At(T* made, float x, float y) {
  made->transform()->SetLocalPosition({x, y, made->transform()->localPosition().z});
  return made;
}

}  // namespace Make
}  // namespace engine::ui
