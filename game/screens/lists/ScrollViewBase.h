#pragma once
// The pooled scroll lists of the level and stage views. Declared with what the
// views call; the lists fill in their rows.

#include <functional>
#include <vector>

#include "platform/engine/Behaviour.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"

class ScrollViewBase : public engine::Behaviour {
 public:
  engine::Ref<engine::GameObject> scrollbar;  // weak: the scroll bar the list drives

  virtual void Init() {}
  /// Empties the list.
  virtual void Clear() {}
  /// Moves the list so that the row of `dataId` is fully shown.
  virtual void SortToShowPerfectly(int /*dataId*/) {}
};

/// The home-level list.
class NormalLevelScrollView : public ScrollViewBase {
 public:
  virtual void SetDatas() {}
};

/// The travel-level list.
class TravelLevelScrollView : public ScrollViewBase {
 public:
  virtual void SetDatas() {}
};

/// The stage pages of the current level, five stages a page.
class StageScrollView : public ScrollViewBase {
 public:
  /// The first stage of each page.
  virtual std::vector<int> GetDatas() { return {}; }
  /// Replaces the pages (position reset when `resetPos`) and runs `onSet`;
  /// the list runs it a frame later.
  virtual void SetDataList(std::vector<int> /*pages*/, bool /*resetPos*/, std::function<void()> onSet) {
    if (onSet) onSet();
  }
  /// The page holding the next stage to play, else the first.
  virtual int GetDataIdCenterOn() { return 0; }
};

/// The row of cat thumbnails of a level.
class LevelCatImageList : public engine::Behaviour {
 public:
  virtual void Set(int /*levelId*/) {}
};
