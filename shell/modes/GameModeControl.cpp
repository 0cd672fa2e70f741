/*
 * Switches the scene between level modes: the stored level id or a ChangeCurLevelID event reaches
 * SetMode, which toggles the objects and has SetBGM start the entry's music. Find is the shared
 * lookup and gives null for an unknown id; GetModeInfo builds on it and throws instead. The label
 * getters go by the modeType that SetMode stored last.
 */
#include "shell/modes/GameModeControl.h"

#include <stdexcept>

#include "framework/core/EventBusSubscriber.h"
#include "platform/audio/SoundKit.h"
#include "platform/engine/Log.h"
#include "platform/widgets/Localization.h"
#include "puzzle/tables/TableLevelPack.h"
#include "puzzle/tables/TablePuzzle.h"
#include "shell/storage/UserStorage.h"

void GameModeControl::Init() {
  Korvi::Listen(this, &GameModeControl::OnGameEvent);
  stageThemeInfos.clear();
  // The bare operator[] is what inserts the empty theme map for this id.
  for (int id : TableLevelPack::instance()->GetAllLevelIdsExceptDaily()) stageThemeInfos[id];
  SetMode(UserStorage::CurLevelID());
}

const GameModeControl::ModeInfo* GameModeControl::Find(int type) const {
  for (const auto& info : modeInfos)
    if (info.modeType == type) return &info;
  return nullptr;
}

const GameModeControl::ModeInfo& GameModeControl::GetModeInfo(int type) const {
  if (const ModeInfo* info = Find(type)) return *info;
  throw std::out_of_range("GameModeControl: no mode " + std::to_string(type));
}

void GameModeControl::SetMode(int type) {
  modeType = type;
  // Hiding comes first for all entries, so an object listed under two modes ends up shown when one
  // of them is chosen.
  for (const auto& info : modeInfos)
    for (const auto& obj : info.objs)
      if (auto* go = obj.get()) go->SetActive(false);
  const ModeInfo* info = Find(type);
  if (!info) {
    engine::Log::Error("GameModeControl: no mode " + std::to_string(type));
    return;
  }
  for (const auto& obj : info->objs)
    if (auto* go = obj.get()) go->SetActive(true);
  SetBGM(type);
}

std::string GameModeControl::GetModeName(int type) const { return engine::ui::Localization::Get(GetModeInfo(type).name); }

engine::ui::UILabel* GameModeControl::GetLabel_BestMove() const {
  const ModeInfo* info = Find(modeType);
  return info ? info->lblBestMove.get() : nullptr;
}

engine::ui::UILabel* GameModeControl::GetLabel_CurMove() const {
  const ModeInfo* info = Find(modeType);
  return info ? info->lblCurMove.get() : nullptr;
}

bool GameModeControl::IsFirstStage(int type, int stageID) const {
  return stageID == TablePuzzle::instance()->GetStartPuzzleID(type);
}

// Throws std::out_of_range for a level without an entry; SetMode calls it only after Find has
// succeeded.
void GameModeControl::SetBGM(int type) { SetBGM(GetModeInfo(type).bgmName); }

void GameModeControl::SetBGM(const std::string& bgmName) {
  if (bgmName == curBGM) return;
  oldBGM = curBGM;
  curBGM = bgmName;
  engine::SoundKit::Shared().PlayMusic(bgmName, 1.0f, 0.0f, 0.0f);
}

void GameModeControl::OnGameEvent(Korvi::GameEventType type, const Korvi::Value& param) {
  if (type != Korvi::GameEventType::ChangeCurLevelID) return;
  // A payload that holds no 32-bit integer is ignored and the mode stays.
  if (const auto* id = param.TryGet<std::int32_t>()) SetMode(*id);
}
