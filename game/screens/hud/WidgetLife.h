#pragma once
// The life indicator of the HUD: the countdown to the next regenerated life,
// or the full mark at 10 lives and more. It follows the backend's items
// record; when a countdown ends it pings the backend for a fresh record, and
// keeps asking every PING_RETRY_SECONDS until the record changes (a ping
// refused while another call runs, or throttled, would otherwise leave the
// countdown standing at 00:00).

#include "game/screens/hud/WidgetRemainTimer.h"
#include "platform/engine/Behaviour.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"
#include "platform/widgets/UIButton.h"

class WidgetLife : public engine::Behaviour {
 public:
  static constexpr int FULL_LIVES = 10;
  static constexpr double PING_RETRY_SECONDS = 10.0;

  engine::Ref<WidgetRemainTimer> remainTimer;  // weak
  engine::Ref<engine::GameObject> widMax;      // weak
  engine::Ref<engine::ui::UIButton> btnBuy;    // weak, not used by code
  /// The life record last shown (-1: none yet).
  int amount = -1;
  int remainTime = -1;

  void Update() override;
  /// The countdown reached 0: asks the backend for a fresh record.
  void OnEnded();

 private:
  void Reset(int newAmount, int newRemainTime, float updateTime);
  void Ping();

  bool pingDue_ = false;
  double nextPingAt_ = 0;
};
