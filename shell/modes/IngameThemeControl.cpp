/*
 * Turns theme objects on and off as the current level changes: Init and the level event both lead
 * to SetTheme, which remembers the level id for the label getters. The getters give null when that
 * id has no entry.
 */
#include "shell/modes/IngameThemeControl.h"

#include "framework/core/EventBusSubscriber.h"
#include "shell/storage/UserStorage.h"

void IngameThemeControl::Init() {
  Korvi::Listen(this, &IngameThemeControl::OnGameEvent);
  SetTheme(UserStorage::CurLevelID());
}

void IngameThemeControl::SetTheme(int type) {
  stageType = type;
  // All themes are hidden before one is shown; the reverse order would switch off an object that
  // the chosen theme shares with another.
  for (const auto& info : themeInfos)
    for (const auto& obj : info.objs)
      if (auto* go = obj.get()) go->SetActive(false);
  if (const ThemeInfo* info = GetThemeInfo(type))
    for (const auto& obj : info->objs)
      if (auto* go = obj.get()) go->SetActive(true);
}

const IngameThemeControl::ThemeInfo* IngameThemeControl::GetThemeInfo(int type) const {
  for (const auto& info : themeInfos)
    if (info.stageType == type) return &info;
  return nullptr;
}

engine::ui::UILabel* IngameThemeControl::GetLabel_BestMove() const {
  const ThemeInfo* info = GetThemeInfo(stageType);
  return info ? info->lblBestMove.get() : nullptr;
}

engine::ui::UILabel* IngameThemeControl::GetLabel_CurMove() const {
  const ThemeInfo* info = GetThemeInfo(stageType);
  return info ? info->lblCurMove.get() : nullptr;
}

void IngameThemeControl::OnGameEvent(Korvi::GameEventType type, const Korvi::Value& param) {
  if (type != Korvi::GameEventType::ChangeCurLevelID) return;
  if (const auto* id = param.TryGet<std::int32_t>()) SetTheme(*id);
}
