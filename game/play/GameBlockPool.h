#pragma once
// GameBlockPool: the scene objects that show the blocks of a board, kept
// inactive while unused and reused from puzzle to puzzle. Ordinary blocks come
// in the current block theme and are rebuilt when it changes; fixed obstacles
// follow the level's obstacle type; the cat is the player's block; the two
// hint ghosts are made once. An object is free when it is inactive.

#include <string>
#include <vector>

#include "foundation/data/Value.h"
#include "platform/engine/Behaviour.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"
#include "puzzle/board/Block.h"
#include "shell/core/GameEventType.h"

class GameBlockPool : public engine::Behaviour {
 public:
  using ObjectList = std::vector<engine::Ref<engine::GameObject>>;

  /// Objects made per list at a theme or obstacle type change.
  static constexpr int DEFAULT_BLOCK_POOL_SIZE = 5;
  /// Where the ghosts wait, far outside the view.
  static constexpr engine::Vector3 kHintRestPosition{500, 500, 1};

  std::string hintBlockTemplate_2 = "Block/Ghost_2";
  std::string hintBlockTemplate_3 = "Block/Ghost_3";

  /// Keeps the theme, listens for theme changes and makes the ghosts.
  virtual void Init(const std::string& blockTheme);
  void OnGameEvent(Korvi::GameEventType type, const Korvi::Value& parameter);

  /// The first free object of the orientation's and length's list (length 2,
  /// or 3 for any other), or a new one of the current theme appended to it;
  /// activated. Null, logged with its path, when the theme has no template.
  engine::GameObject* GetBlock(BlockOrientation::Orientation orientation, Korvi::BlockType blockType, int length);
  /// The first free obstacle, whatever its type, or a new one of `type`.
  engine::GameObject* GetObstacleFixedBlock(const std::string& type);

  /// Ghosts back to their rest, the cat and every pooled object inactive.
  void Clear();
  /// The game manager's name for Clear.
  virtual void ClearBlocks() { Clear(); }

  virtual void ClearPlayerBlock();
  /// The current cat's template, inactive, on the current cushion.
  virtual void CreatePlayerBlock();
  void UpdatePlayer();
  /// Activates the cat object; null when none was built.
  engine::GameObject* GetPlayerBlock();
  engine::GameObject* GetHintBlock_2() const { return hintObj_2.get(); }
  engine::GameObject* GetHintBlock_3() const { return hintObj_3.get(); }

  const std::string& BlockTheme() const { return blockTheme; }
  const std::string& ObstacleFixedType() const { return obstacleFixedType; }
  const ObjectList& List(BlockOrientation::Orientation orientation, int length) const {
    return const_cast<GameBlockPool*>(this)->ListFor(orientation, length);
  }
  const ObjectList& FixedList() const { return blockFixedList; }

 private:
  ObjectList& ListFor(BlockOrientation::Orientation orientation, int length);
  void ChangeBlockTheme(const std::string& theme);
  void ChangeFixedBlockTheme(const std::string& type);
  engine::GameObject* CreateBlock(BlockOrientation::Orientation orientation, int length);
  engine::GameObject* CreateObstacleFixed(const std::string& type);
  engine::GameObject* CreateHintBlock(const std::string& path);
  static engine::GameObject* TakeFree(ObjectList& list);

  engine::Ref<engine::GameObject> player;
  engine::Ref<engine::GameObject> hintObj_2, hintObj_3;
  // Every list exists from construction, so that a block asked for before the
  // first theme change grows its list instead of reaching a missing one.
  ObjectList blockH2List, blockH3List, blockV2List, blockV3List;
  ObjectList blockFixedList;
  std::string blockTheme;
  std::string obstacleFixedType;
};
