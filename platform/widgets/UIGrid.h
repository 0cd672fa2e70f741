#pragma once
// UIGrid: lays its children out in cells of a fixed size, in rows
// (Horizontal) or columns (Vertical), maxPerLine to a line (0: one line), the
// first cell at the origin and lines growing down (or right), the whole block
// then shifted so that `pivot` sits at the origin.
// The layout step (ResetPosition) is virtual, so a grid with its own rules
// keeps the child list, sorting and timing of this one. With
// `animateSmoothly` items spring to their cells (SpringPosition, listed in
// `springs`); with `animateFadeIn` an item that is fading in from alpha 0 is
// placed at once, and so are the ones after it.
// UITable: like a grid, but each cell is as large as its child's widgets (the
// widest in each column, the tallest in each row), with padding.

#include <functional>
#include <vector>

#include "platform/engine/Behaviour.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"
#include "platform/widgets/SpringPosition.h"
#include "platform/widgets/UIMath.h"

namespace engine::ui {

class UIGrid : public Behaviour {
 public:
  enum class Arrangement { Horizontal, Vertical };
  enum class Sorting { None, Alphabetic, Horizontal, Vertical, Custom };

  Arrangement arrangement = Arrangement::Horizontal;
  Sorting sorting = Sorting::None;
  Pivot pivot = Pivot::TopLeft;
  int maxPerLine = 0;
  float cellWidth = 200, cellHeight = 200;
  bool hideInactive = true;
  bool repositionNow = false;
  bool animateSmoothly = false;
  bool animateFadeIn = false;
  std::function<bool(Transform*, Transform*)> onCustomSort;
  std::function<void()> onReposition;
  /// The spring movements started by the last smooth layout (weak).
  std::vector<Ref<SpringPosition>> springs;

  /// The children that take part, in layout order.
  std::vector<Transform*> GetChildList() const;
  void Reposition();
  /// Places the listed children in their cells.
  virtual void ResetPosition(const std::vector<Transform*>& list);
  /// Is the item fading in from alpha 0 with an enabled alpha tween?
  static bool IsFadingIn(const Transform* item);

  void Start() override { Reposition(); }
  void Update() override {
    if (repositionNow) {
      repositionNow = false;
      Reposition();
    }
  }
};

class UITable : public Behaviour {
 public:
  enum class Direction { Down, Up };
  int columns = 0;
  Direction direction = Direction::Down;
  Vector2 padding;
  bool hideInactive = true;
  bool repositionNow = false;
  std::function<void()> onReposition;

  std::vector<Transform*> GetChildList() const;
  void Reposition();

  void Start() override { Reposition(); }
  void Update() override {
    if (repositionNow) {
      repositionNow = false;
      Reposition();
    }
  }
};

}  // namespace engine::ui
