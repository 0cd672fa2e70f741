#pragma once
// GameModeControl: shows the scene objects, labels and music of the "mode" of
// the current level and answers questions about it. It follows the current
// level through ChangeCurLevelID once Init has run. The game as built never
// starts it; a scene that does gets the behaviour below.

#include <map>
#include <string>
#include <vector>

#include "foundation/data/Value.h"
#include "platform/engine/Behaviour.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"
#include "platform/widgets/UILabel.h"
#include "shell/core/GameEventType.h"
#include "shell/modes/BlockTheme.h"

class GameModeControl : public engine::Behaviour {
 public:
  struct ModeInfo {
    int modeType = 0;  // the level id the entry belongs to
    std::string imgNamePlate;
    std::string name;  // localisation key
    std::string bgmName;
    int price = 0;
    std::vector<engine::Ref<engine::GameObject>> objs;  // weak
    engine::Ref<engine::ui::UILabel> lblBestMove;        // weak
    engine::Ref<engine::ui::UILabel> lblCurMove;         // weak
    Korvi::BlockTheme firstStageBlock = Korvi::BlockTheme::none;
    std::vector<Korvi::BlockTheme> blockThemes;
    Korvi::ObstacleFixedType obstacleFixed = Korvi::ObstacleFixedType::none;
  };

  std::vector<ModeInfo> modeInfos;
  int modeType = 0;
  std::string curBGM;
  std::string oldBGM;
  std::map<int, std::map<int, Korvi::BlockTheme>> stageThemeInfos;

  /// Subscribes to the game events, makes an empty theme map per level (the
  /// daily level aside) and switches to the stored current level.
  void Init();
  /// Hides the objects of every mode, shows those of `type` and starts its
  /// music. A level without an entry is reported and leaves everything hidden.
  void SetMode(int type);

  /// The first entry for `type`; std::out_of_range when there is none.
  const ModeInfo& GetModeInfo(int type) const;
  std::string GetSpriteName_Plate(int type) const { return GetModeInfo(type).imgNamePlate; }
  std::string GetModeName(int type) const;
  int GetModePrice(int type) const { return GetModeInfo(type).price; }
  Korvi::ObstacleFixedType GetObstacleFixedType(int type) const { return GetModeInfo(type).obstacleFixed; }
  engine::ui::UILabel* GetLabel_BestMove() const;
  engine::ui::UILabel* GetLabel_CurMove() const;
  /// Whether `stageID` is the first puzzle of the level pack `type`.
  bool IsFirstStage(int type, int stageID) const;

  void SetBGM(int type);
  /// Starts the music unless it is the one playing now.
  void SetBGM(const std::string& bgmName);

  void OnGameEvent(Korvi::GameEventType type, const Korvi::Value& param);

 private:
  const ModeInfo* Find(int type) const;
};
