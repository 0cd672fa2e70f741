/*
 * Builds and drives the guest-or-account choice. Create lays out the widgets, Init binds them, and
 * Open clears wait and successLogin for each showing. A press that matches the current account
 * sets successLogin and closes the popup, and OnCloseEnd then stores the confirmation. Any other
 * press goes through SignIn to the flow popup, whose result comes back in a callback.
 */
#include "game/screens/title/PanelLogin.h"

#include <utility>

#include "framework/storage/EncryptedPlayerPrefs.h"
#include "game/manager/GameManager.h"
#include "game/screens/common/ScreenText.h"
#include "game/screens/title/PanelLoginFlow.h"
#include "game/screens/title/TitleWidgets.h"
#include "online/auth/AuthService.h"
#include "platform/widgets/EventDelegate.h"
#include "shell/storage/StorageKeys.h"

namespace {
constexpr int kWidth = 600, kHeight = 520;
}

PanelLogin* PanelLogin::Create(engine::Transform* parent) {
  PanelLogin* panel = PopupLayout::Create<PanelLogin>(parent, "vask_Login", kWidth, kHeight);
  engine::Transform* frame = PopupLayout::Frame(panel->gameObject());
  TitleWidgets::Localize(PopupLayout::Title(frame, ""), "@login.title");
  engine::ui::UILabel* desc = TitleWidgets::KeyedLabel(frame, "lblDesc", "@login.desc", 30);
  desc->color = ScreenText::kInk;  // dark ink on the light frame
  engine::ui::Make::At(desc, 0, 40);
  panel->widButtons = engine::ui::Make::Child(frame, "widButtons");
  auto buttons = TitleWidgets::KeyedButtonRow(
      frame,
      {{"btnGuest", "@login.guest", nullptr, "Button_Grey"}, {"btnLoginAOS", "@login.games", nullptr, "Button_Green"}},
      panel->widButtons.get());
  // The other platform's button, in the same place.
  auto* ios = TitleWidgets::KeyedButtonRow(frame, {{"btnLoginIOS", "@login.games", nullptr, "Button_Green"}},
                                           panel->widButtons.get())[0];
  // Both login buttons take one spot, so Init picks between them by activation alone and the row
  // needs no new layout.
  ios->transform()->SetLocalPosition(buttons[1]->transform()->localPosition());
  panel->btnGuest = buttons[0];
  panel->btnLoginAOS = buttons[1];
  panel->btnLoginIOS = ios;
  return panel;
}

void PanelLogin::Init(Korvi::PopupType type) {
  PopupBase::Init(type);
  if (btnLoginAOS) btnLoginAOS->gameObject()->SetActive(true);
  if (btnLoginIOS) btnLoginIOS->gameObject()->SetActive(false);
  if (btnGuest) engine::ui::EventDelegate::Bind(btnGuest->onClick, this, &PanelLogin::OnClick_Guest);
  if (btnLoginAOS) engine::ui::EventDelegate::Bind(btnLoginAOS->onClick, this, &PanelLogin::OnClick_Login);
  if (btnLoginIOS) engine::ui::EventDelegate::Bind(btnLoginIOS->onClick, this, &PanelLogin::OnClick_Login);
}

void PanelLogin::OnClick_Guest() {
  if (wait) return;
  wait = true;
  if (AuthService::signedIn() && AuthService::isGuest()) {
    // Set before the close call, because OnCloseEnd reads it to decide whether to store the
    // confirmation.
    successLogin = true;
    GameManager::instance()->ClosePopupWithoutTween(popupType);
    return;
  }
  SignIn(true);
}

void PanelLogin::OnClick_Login() {
  if (wait) return;
  wait = true;
  // A guest session does not count here: a guest who presses this button goes on to SignIn(false).
  if (AuthService::signedIn() && !AuthService::isGuest()) {
    successLogin = true;
    GameManager::instance()->ClosePopupWithoutTween(popupType);
    return;
  }
  SignIn(false);
}

void PanelLogin::SignIn(bool guest) {
  // The callback can run after this popup has gone, so it holds a Ref and tests it before touching
  // wait. The stored flags are reset whether or not the popup still exists.
  engine::Ref<PanelLogin> login(this);
  auto onComplete = [login](bool success) {
    if (!success) {
      if (login) login->wait = false;
      PanelLoginFlow::ForgetLogin();
    }
    TitleWidgets::ToTitleAction()();
  };
  // No popup means no completion will arrive, so wait has to be released here or both buttons
  // would stay dead.
  if (!PanelLoginFlow::Show(guest, onComplete, TitleWidgets::CloseAction(popupType))) wait = false;
}

void PanelLogin::Open(Action onFinishOpening, Action onClose) {
  wait = false;
  successLogin = false;
  PopupBase::Open(std::move(onFinishOpening), std::move(onClose));
}

void PanelLogin::OnCloseEnd() {
  // After a sign-in flow successLogin is still false, so closing that way stores nothing.
  if (successLogin) Korvi::EncryptedPlayerPrefs::SetInt(StorageKeys::PassLogin, 1);
  PopupBase::OnCloseEnd();
}
