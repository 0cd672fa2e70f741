#pragma once
// The stage-ready popup: the level and stage about to be played with the
// stars already earned there, and a start button that spends the entry fee
// through the backend. Two kinds differ only in the fee: the normal popup asks
// for a life, the travel popup for a ticket. A missing fee opens that
// currency's shop over it instead of calling the backend.
//
// The opener learns through `onPurchased` whether the stage may start (true)
// or the close button was pressed (false); closing with the back key tells it
// nothing.

#include <functional>
#include <vector>

#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"
#include "platform/widgets/UIButton.h"
#include "platform/widgets/UILabel.h"
#include "platform/widgets/UITexture.h"
#include "shell/popup/PopupBase.h"

namespace engine {
class Transform;
}

class VPanelStageReady : public PopupBase {
 public:
  enum class Mode { Start = 0, Next = 1 };

  engine::Ref<engine::ui::UIButton> btnClose;          // weak
  engine::Ref<engine::ui::UIButton> btnStart;          // weak
  engine::Ref<engine::ui::UILabel> lblLevel;           // weak
  engine::Ref<engine::ui::UITexture> texLevel;         // weak
  engine::Ref<engine::ui::UILabel> lblStage;           // weak
  std::vector<engine::Ref<engine::GameObject>> stars;  // weak
  int level = 0;
  int stage = 0;
  Mode mode = Mode::Start;
  std::function<void(bool)> onPurchased;

  void Init(Korvi::PopupType type) override;
  /// Stores the four values and fills the level name, thumbnail, stage title and stars.
  void Set(int levelId, int stageId, Mode openMode, std::function<void(bool)> onPurchasedAction);
  /// Opens the kind of `levelId` (PopupTypeOf) and sets it; null while that
  /// popup is open already (or missing).
  static VPanelStageReady* Show(int levelId, int stageId, Mode openMode, std::function<void(bool)> onPurchasedAction);
  /// Only once open, and never while a backend call is in flight.
  bool CanClose() override;

  void OnClick_Start();
  void OnClick_Close();
  /// The kind's fee test, then the base's backend start.
  virtual void ProcGameStart();
  /// The kind's fee test, then the base's backend next.
  virtual void ProcGameNext();

  /// The thumbnail resource of a level's background number.
  static std::string ThumbnailPath(int bgId);
  /// 54 below level 100, 55 from 100.
  static Korvi::PopupType PopupTypeOf(int levelId);

 protected:
  /// Opens the shop of `shop` set to close after a purchase and starts its fetch.
  static void OpenShop(Korvi::PopupType shop);

 private:
  void CallBackend(bool next);
};
