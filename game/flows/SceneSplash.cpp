/*
 * Runs the splash scene up to the lobby. Start resets two stored flags and passes LazyStart to the
 * engine services' startup; LazyStart prepares language, fonts, clock and analytics, then starts
 * the coroutine that sets up ads and changes scene. The coroutine and the ad steps meet in
 * isCompleteGdpr, without which the lobby is never reached.
 */
#include "game/flows/SceneSplash.h"

#include "framework/storage/Constants.h"
#include "framework/storage/EncryptedPlayerPrefs.h"
#include "game/manager/GameManager.h"
#include "game/manager/SceneChanger.h"
#include "platform/widgets/EventDelegate.h"
#include "services/ads/AdsManager.h"
#include "services/analytics/FlurryControl.h"
#include "shell/core/TimeUtil.h"
#include "shell/run/G.h"
#include "shell/storage/StorageKeys.h"
#include "shell/storage/UserStorage.h"

using Korvi::EncryptedPlayerPrefs;

void SceneSplash::Start() {
  EncryptedPlayerPrefs::SetInt(StorageKeys::FirstLaunch, 0);
  EncryptedPlayerPrefs::SetInt(StorageKeys::PassGuestCheck, 0);
  auto lazyStart = engine::ui::WeakCall(this, &SceneSplash::LazyStart);
  GameManager::StartWithEngineServices(lazyStart).Forget();
}

void SceneSplash::LazyStart() {
  // The language comes before the fonts, which are chosen by it.
  UserStorage::SetLanguage(UserStorage::Language());
  G::SetupFonts(UserStorage::Language());
  if (loading) loading->SetActive(false);
  NtpDateTime::instance()->Init();
  G::InitEngineSetting();
  Korvi::FlurryControl::instance()->Init();
  StartCoroutine(ChangeToNextScene_Routine());
}

engine::Routine SceneSplash::ChangeToNextScene_Routine() {
  if (loading) loading->SetActive(true);
  FlowAds_OnConfirmConsent(true);
  co_await engine::NextFrame{};
  while (!isCompleteGdpr) co_await engine::NextFrame{};
  co_await engine::WaitForSeconds{0.1f};
  SceneChanger::ChangeToLobby();
}

void SceneSplash::FlowAds_OnConfirmConsent(bool confirm) {
  EncryptedPlayerPrefs::SetBool(StorageKeys::IsAgreementShow, true);
  // Consent is handed over before Init, so that the ads do not start without it.
  AdsManager::instance()->SetGDPRConsent(confirm);
  FlowAds_InitAds();
}

void SceneSplash::FlowAds_InitAds() {
  AdsManager::instance()->Init(Korvi::Constants::AD_OPTIONS(), true, false, {});
  // Set once Init returns; no callback from the ads is awaited.
  isCompleteGdpr = true;
}
