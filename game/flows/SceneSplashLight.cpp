/*
 * Runs two one-shot steps off a frame counter; each is tied to a single value of the counter, so
 * neither can repeat.
 */
#include "game/flows/SceneSplashLight.h"

#include "framework/storage/Constants.h"
#include "game/manager/SceneChanger.h"
#include "services/analytics/AnalyticControl.h"
#include "services/analytics/FirebaseImpl.h"

void SceneSplashLight::Update() {
  if (tick < 0) return;
  // The first pass leaves tick at 1 and the second at 2, so the steps never share a frame.
  const int old = tick++;
  if (old == 0) InitAnalytic();
  if (tick == 2) MoveToAgreement();
}

void SceneSplashLight::InitAnalytic() {
  const auto& options = Korvi::Constants::ANALYTIC_OPTIONS();
  Korvi::AnalyticControl::Init(Korvi::StringOptions(options.begin(), options.end()));
  Korvi::FirebaseImpl::InitOnly();
}

void SceneSplashLight::MoveToAgreement() { SceneChanger::ChangeTo(sceneName); }
