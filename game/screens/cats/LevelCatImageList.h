#pragma once
// LevelCatImageList: the row of cat thumbnails of a level pack on the level
// and stage selection views: one item per cat of the pack, in the pack's
// order, showing its on-image when the player owns the cat, else its off-image.

#include <vector>

#include "platform/engine/Behaviour.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"

class CatImageView;

class LevelCatImageList : public engine::Behaviour {
 public:
  struct Item {
    engine::Ref<engine::GameObject> root;     // weak
    engine::Ref<CatImageView> onImg, offImg;  // weak
    void Set(int catID);
  };

  std::vector<Item> items;

  /// Shows one item per cat of the level's pack and hides the rest. A pack with more cats
  /// than items shows as many as there are items (logged), and an unknown level none.
  virtual void Set(int levelID);
  void HideAllItems();
};
