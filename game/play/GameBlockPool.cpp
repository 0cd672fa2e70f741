/*
 * Keeps game objects ready for the board and hands them out by activating them. An object's active
 * flag is the only record of its use: inactive means free, so hiding a block gives it back to the
 * pool. The lists are filled by the theme events, and the getters add one object when none is
 * free. Clear hides blocks and cat for reuse and moves the ghosts to their rest position, whereas
 * a theme change destroys the objects in the lists concerned.
 */
#include "game/play/GameBlockPool.h"

#include "framework/core/EventBusSubscriber.h"
#include "game/manager/CatAssembly.h"
#include "game/play/BlockThemeInfos.h"
#include "platform/engine/Log.h"
#include "platform/engine/Templates.h"
#include "platform/render/SpriteRenderer.h"
#include "shell/storage/UserStorage.h"

using engine::GameObject;

namespace {

// A template that is missing is named in the log, and nothing is pooled for it.
GameObject* InstantiateInactive(const std::string& path) {
  if (!engine::Templates::Exists(path)) {
    engine::Log::Error("[GameBlockPool] no block template at " + path);
    return nullptr;
  }
  GameObject* go = engine::Templates::Instantiate(path);
  if (go) go->SetActive(false);
  return go;
}

void DestroyAll(GameBlockPool::ObjectList& list) {
  for (auto& go : list)
    if (go) engine::Object::Destroy(go.get());
  list.clear();
}

void HideAll(GameBlockPool::ObjectList& list) {
  for (auto& go : list)
    if (go) go->SetActive(false);
}

}  // namespace

void GameBlockPool::Init(const std::string& theme) {
  blockTheme = theme;
  Korvi::Listen(this, &GameBlockPool::OnGameEvent);
  hintObj_2 = CreateHintBlock(hintBlockTemplate_2);
  hintObj_3 = CreateHintBlock(hintBlockTemplate_3);
}

GameObject* GameBlockPool::CreateHintBlock(const std::string& path) {
  if (!engine::Templates::Exists(path)) {
    engine::Log::Error("[GameBlockPool] no hint template at " + path);
    return nullptr;
  }
  GameObject* ghost = engine::Templates::Instantiate(path);
  if (!ghost) return nullptr;
  // Ghosts stay active and are put away by position, unlike the blocks, whose active flag marks
  // them as taken.
  ghost->transform()->SetPosition(kHintRestPosition);
  // Behind the blocks.
  for (auto* sprite : ghost->GetComponentsInChildren<engine::SpriteRenderer>(true)) sprite->sortingOrder = -1;
  return ghost;
}

void GameBlockPool::OnGameEvent(Korvi::GameEventType type, const Korvi::Value& parameter) {
  // Both theme events carry a string; an event with any other parameter is ignored.
  const std::string* text = parameter.TryGet<std::string>();
  if (!text) return;
  if (type == Korvi::GameEventType::ChangeBlockTheme)
    ChangeBlockTheme(*text);
  else if (type == Korvi::GameEventType::ChangeFixedBlockTheme)
    ChangeFixedBlockTheme(*text);
}

void GameBlockPool::ChangeBlockTheme(const std::string& theme) {
  // Stored first, because CreateBlock below reads the theme from this field.
  blockTheme = theme;
  // Blocks in use are destroyed along with the free ones, so pointers obtained from GetBlock must
  // not be used after a theme change.
  for (ObjectList* list : {&blockH2List, &blockH3List, &blockV2List, &blockV3List}) DestroyAll(*list);
  for (auto orientation : {BlockOrientation::Horizontal, BlockOrientation::Vertical})
    for (int length : {2, 3}) {
      ObjectList& list = ListFor(orientation, length);
      // A missing template is logged once, not once per object.
      for (int i = 0; i < DEFAULT_BLOCK_POOL_SIZE; i++) {
        GameObject* go = CreateBlock(orientation, length);
        if (!go) break;
        list.emplace_back(go);
      }
    }
}

void GameBlockPool::ChangeFixedBlockTheme(const std::string& type) {
  // The same type again leaves the pool untouched, while ChangeBlockTheme rebuilds its lists even
  // for an unchanged theme.
  if (type.empty() || type == obstacleFixedType) return;
  obstacleFixedType = type;
  DestroyAll(blockFixedList);
  for (int i = 0; i < DEFAULT_BLOCK_POOL_SIZE; i++) {
    GameObject* go = CreateObstacleFixed(type);
    if (!go) break;
    blockFixedList.emplace_back(go);
  }
}

GameObject* GameBlockPool::CreateBlock(BlockOrientation::Orientation orientation, int length) {
  return InstantiateInactive(BlockThemeInfos::GetBlockPath(blockTheme, orientation, length));
}

GameObject* GameBlockPool::CreateObstacleFixed(const std::string& type) {
  return InstantiateInactive(BlockThemeInfos::GetObstacleFixedPath(type));
}

GameBlockPool::ObjectList& GameBlockPool::ListFor(BlockOrientation::Orientation orientation, int length) {
  // Any length other than 2 goes to the list for 3, the same rule GetBlockPath uses, so list and
  // template agree.
  if (orientation == BlockOrientation::Horizontal) return length == 2 ? blockH2List : blockH3List;
  return length == 2 ? blockV2List : blockV3List;
}

GameObject* GameBlockPool::TakeFree(ObjectList& list) {
  // Entries whose object has been destroyed are passed over.
  for (auto& go : list)
    if (go && !go->activeSelf()) return go.get();
  return nullptr;
}

GameObject* GameBlockPool::GetBlock(BlockOrientation::Orientation orientation, Korvi::BlockType /*blockType*/,
                                    int length) {
  ObjectList& list = ListFor(orientation, length);
  GameObject* go = TakeFree(list);
  if (!go) {
    go = CreateBlock(orientation, length);
    if (!go) return nullptr;
    // The new object joins the list, so Clear can hide it and a later call can reuse it.
    list.emplace_back(go);
  }
  // Activation is what marks the block as taken; without it the next call would hand out the same
  // object.
  go->SetActive(true);
  return go;
}

GameObject* GameBlockPool::GetObstacleFixedBlock(const std::string& type) {
  GameObject* go = TakeFree(blockFixedList);
  if (!go) {
    go = CreateObstacleFixed(type);
    if (!go) return nullptr;
    blockFixedList.emplace_back(go);
  }
  go->SetActive(true);
  return go;
}

void GameBlockPool::Clear() {
  for (auto* ghost : {hintObj_2.get(), hintObj_3.get()})
    if (ghost) ghost->transform()->SetPosition(kHintRestPosition);
  if (player) player->SetActive(false);
  for (ObjectList* list : {&blockH2List, &blockH3List, &blockV2List, &blockV3List, &blockFixedList}) HideAll(*list);
}

void GameBlockPool::ClearPlayerBlock() {
  if (player) engine::Object::Destroy(player.get());
  player = nullptr;
}

void GameBlockPool::CreatePlayerBlock() {
  const std::optional<std::string> path = CatAssembly::GetPlayerTemplate(UserStorage::CurPlayer());
  if (!path) {
    engine::Log::Error("[GameBlockPool] no template for cat " + std::to_string(UserStorage::CurPlayer()));
    return;
  }
  GameObject* cat = InstantiateInactive(*path);
  if (!cat) return;
  // The cushion is created under the cat's transform, so it is shown, hidden and destroyed with
  // the cat.
  CatAssembly::CreateCushion(UserStorage::CurCushion(), cat->transform());
  player = cat;
}

void GameBlockPool::UpdatePlayer() {
  // The old cat goes first. If no template is found for the new one, player stays null and
  // GetPlayerBlock returns null.
  ClearPlayerBlock();
  CreatePlayerBlock();
}

GameObject* GameBlockPool::GetPlayerBlock() {
  if (!player) return nullptr;
  player->SetActive(true);
  return player.get();
}
