/*
 * Runs one sign-in from start to end behind a waiting popup. Show opens the popup and calls Set,
 * which starts SignInAsync; that continues with FlowSignIn_Token and then FlowSignIn_FetchData.
 * One Completion is passed down the whole chain, and each step either hands it on or ends the flow
 * with it. Set wraps the opener's callback so that several failure paths may call it while the
 * opener hears one result.
 */
#include "game/screens/title/PanelLoginFlow.h"

#include <exception>
#include <memory>

#include "framework/storage/EncryptedPlayerPrefs.h"
#include "game/manager/GameManager.h"
#include "game/screens/common/ScreenText.h"
#include "game/screens/title/TitleWidgets.h"
#include "online/auth/AuthService.h"
#include "online/deeplink/VASK.h"
#include "online/service/GameService.h"
#include "platform/sdk/DeepLink.h"
#include "shell/storage/StorageKeys.h"

namespace {
constexpr int kWidth = 520, kHeight = 320;
}

PanelLoginFlow* PanelLoginFlow::Create(engine::Transform* parent) {
  PanelLoginFlow* panel = PopupLayout::Create<PanelLoginFlow>(parent, "vask_LoginFlow", kWidth, kHeight);
  engine::Transform* frame = PopupLayout::Frame(panel->gameObject());
  engine::ui::UILabel* desc = TitleWidgets::KeyedLabel(frame, "lblDesc", "@login.flow.desc", 32);
  desc->color = ScreenText::kInk;  // dark ink on the light frame
  engine::ui::Make::At(desc, 0, 40);
  engine::ui::Make::At(engine::ui::Make::Sprite(frame, "Mark", "Loading_Mark", {72, 72}), 0, -60);
  return panel;
}

void PanelLoginFlow::Set(bool guest, Completion onComplete) {
  // Copies of the completion share this one slot, so using it through one copy empties it for the
  // others.
  auto pending = std::make_shared<Completion>(std::move(onComplete));
  Completion completion = [closeFlow = TitleWidgets::CloseAction(popupType), pending](bool success) {
    // The slot is emptied before anything runs. If SignInAsync reports false and a later error
    // makes RunApiHandlingErrorAsync report false too, the second call finds null and returns.
    Completion run = std::exchange(*pending, nullptr);
    if (!run) return;
    closeFlow();
    run(success);
  };
  engine::Task<> signIn = SignInAsync(guest, completion);
  // SignInAsync catches what the sign-in itself throws; this outer guard covers exceptions from
  // the steps after it, such as FlowSignIn_Token.
  RunApiHandlingErrorAsync(std::move(signIn), completion).Forget();
}

engine::Task<> PanelLoginFlow::SignInAsync(bool guest, Completion onComplete) {
  engine::Ref<PanelLoginFlow> self(this);
  // Shared between the coroutine and the cancel callback, so the flag stays valid whichever of
  // them lives longer.
  auto canceled = std::make_shared<bool>(false);
  try {
    if (guest) {
      engine::Task<> signIn = AuthService::SignInGuest();
      co_await signIn;
    } else {
      std::function<void()> onCanceled = [canceled] { *canceled = true; };
      engine::Task<> signIn = AuthService::SignInDeviceGameService(true, onCanceled);
      co_await signIn;
    }
  } catch (const std::exception&) {
    onComplete(false);
    co_return;
  }
  // A cancelled sign-in can return without throwing, so the flag is checked separately. The popup
  // may also have gone during the await, and the next step is a member call.
  if (*canceled || !self) {
    onComplete(false);
    co_return;
  }
  self->FlowSignIn_Token(onComplete);
}

void PanelLoginFlow::FlowSignIn_Token(Completion onComplete) {
  const std::string wallet = WalletOf(engine::DeepLink::launchUrl());
  engine::Ref<PanelLoginFlow> flow(this);
  auto closeFlow = TitleWidgets::CloseAction(popupType);
  GameService::GetToken(
      AuthService::playerId().value_or(""), AuthService::playerName().value_or(""), wallet,
      [flow, onComplete](const std::string&) {
        // The token text is not used here; its arrival is the signal to go on. Without the popup
        // the flow still has to report, hence false.
        if (flow)
          flow->FlowSignIn_FetchData(onComplete);
        else
          onComplete(false);
      },
      [closeFlow, onComplete](ResponseState state) {
        // False is handed to the error popup instead of being reported at once, so the opener does
        // not move on while the player is reading the error.
        TitleWidgets::ShowError(state, closeFlow, [onComplete] { onComplete(false); });
      });
}

void PanelLoginFlow::FlowSignIn_FetchData(Completion onComplete) {
  auto closeFlow = TitleWidgets::CloseAction(popupType);
  // Cleared before the request so that a status cached before this sign-in cannot answer for the
  // account now signed in.
  GameService::ClearCache(GameService::API_EP_STATUS);
  GameService::GetStatus(
      AuthService::playerName().value_or(""), [onComplete](const GameService::Json&) { onComplete(true); },
      [closeFlow, onComplete](ResponseState state) {
        TitleWidgets::ShowError(state, closeFlow, [onComplete] { onComplete(false); });
      });
}

engine::Task<> PanelLoginFlow::RunApiHandlingErrorAsync(engine::Task<> task, Completion onComplete) {
  try {
    co_await task;
  } catch (const std::exception&) {
    onComplete(false);
  }
}

void PanelLoginFlow::RunApiHandlingError(engine::Task<> task, Completion onComplete) {
  RunApiHandlingErrorAsync(std::move(task), std::move(onComplete)).Forget();
}

engine::Task<> PanelLoginFlow::SignOutAsync(std::function<void()> onNext) {
  engine::Task<> signOut = AuthService::SignOut();
  // A sign-out that throws leaves the coroutine here, so onNext runs only after success.
  co_await signOut;
  if (onNext) onNext();
}

std::string PanelLoginFlow::WalletOf(const std::string& launchUrl) { return VASK::WalletOf(launchUrl); }

void PanelLoginFlow::ForgetLogin() {
  Korvi::EncryptedPlayerPrefs::SetInt(StorageKeys::FirstLaunch, 0);
  Korvi::EncryptedPlayerPrefs::SetInt(StorageKeys::PassLogin, 0);
}

PanelLoginFlow* PanelLoginFlow::Show(bool guest, Completion onComplete, Action onClose) {
  GameManager* manager = GameManager::instance();
  auto* panel = manager ? manager->Open<PanelLoginFlow>(Korvi::PopupType::vask_LoginFlow, std::move(onClose)) : nullptr;
  // When the popup did not open, onComplete is dropped without being called; the caller must
  // handle the null result itself.
  if (panel) panel->Set(guest, std::move(onComplete));
  return panel;
}
