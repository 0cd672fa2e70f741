#pragma once
// SceneSplash: the splash scene's behaviour. It resets the run's sign-in
// flags, waits for the engine vendor's services (bounded, as the lobby's
// manager does), prepares language, fonts and the global engine settings,
// starts the analytics event reporter, grants the advertising consent and
// starts the ads manager, and then loads the lobby. Nothing fails here: every
// step either is swallowed or ends in the lobby anyway.

#include "platform/engine/Behaviour.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Routine.h"

class SceneSplash : public engine::Behaviour {
 public:
  /// Hidden once the services are ready, shown again while the lobby is prepared.
  engine::Ref<engine::GameObject> loading;  // weak
  /// The consent panel of the scene; the start-up never opens it.
  engine::Ref<engine::GameObject> panelAgreement;  // weak
  /// False until the advertising step has run.
  bool isCompleteGdpr = false;

  /// "__FIRST_LAUNCH" and "__PASS_GEUST_CHECK" to 0, then the vendor's
  /// services with LazyStart once they are ready, failed or late.
  void Start() override;

  /// Language, fonts, time source, global settings, analytics reporter, then
  /// the lobby routine.
  void LazyStart();
  /// The advertising step, a frame, 0.1 s, then the lobby scene.
  engine::Routine ChangeToNextScene_Routine();

  /// Stores "_IsAgreementShow_", hands `confirm` to the ads manager's
  /// consent, then FlowAds_InitAds.
  void FlowAds_OnConfirmConsent(bool confirm);
  /// The ads manager with the constants table's options (consent checked, no
  /// fetch); its completion is not waited for.
  void FlowAds_InitAds();

  // For the scene to bind; the start-up calls none of them.
  void FlowAds_Start() { FlowAds_OnConfirmConsent(true); }
  void FlowAds_RequestATT() { FlowAds_InitAds(); }
  void FlowAds_Completed(bool /*success*/) { isCompleteGdpr = true; }
};
