#pragma once
// A balance label that counts up while a particle burst flies to the coin
// icon: from `coinBefore` to `coinBefore + amount` by the burst's progress,
// finishing a little after the last particle arrives (or by force when the
// burst stalls past half way). One burst plays at a time.

#include <functional>
#include <string>
#include <vector>

#include "framework/time/TaskManager.h"
#include "platform/anim/Animation.h"
#include "platform/engine/Behaviour.h"
#include "platform/engine/Ref.h"
#include "platform/widgets/UILabel.h"
#include "platform/widgets/UIWidget.h"
#include "ui/particles/ParticleBurstControl.h"
#include "ui/widgets/UIGridEx.h"

class WidgetCoinBurst : public engine::Behaviour {
 public:
  enum class UpdateMode { Progress = 0, Step = 1 };
  static constexpr float FORCE_FINISH_SECONDS = 0.5f;

  engine::Ref<engine::ui::UILabel> lblCoin;            // weak, optional
  engine::Ref<engine::Animation> animCoin;             // weak, optional
  engine::Ref<Korvi::ParticleBurstControl> coinBurst;  // weak
  UpdateMode updateMode = UpdateMode::Progress;
  float burstEndDelay = 0.1f;
  std::vector<engine::Ref<Korvi::RenderQueueModifier>> rqModifiers;  // weak
  engine::Ref<engine::ui::UIWidget> rqTarget;                        // weak
  bool isPlaying = false;
  std::function<std::string(int)> formatter = [](int value) { return std::to_string(value); };
  int coinBefore = 0;
  int amount = 0;
  Korvi::Task delayCall;
  Korvi::Task forceKillTween;
  std::function<void()> onFinished;

  void Init(int before, int amountValue);
  void ResetVacuumTarget(engine::Transform* target = nullptr);
  void SetFormatter(std::function<std::string(int)> value) { formatter = std::move(value); }
  void SetCoinTotal(int value);
  void ResetRenderQueueModifierTarget(engine::ui::UIWidget* target = nullptr);
  void Play(std::function<void()> finished);
  void Stop(bool forceEnd);

  // The burst's reports.
  void OnProgress(float progress);
  void OnFinishBurst();

 private:
  void Finished();
};
