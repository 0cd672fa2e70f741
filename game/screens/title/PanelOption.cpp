/*
 * Builds the settings popup and connects its widgets to user storage, the game manager and the
 * sign-in flow. Create places the rows, with widgets that exclude each other stacked on the same
 * spot, and Init binds the handlers and hides the account widgets. Open refreshes the switches,
 * the social buttons and the account row from current state. The account row also depends on
 * useLogin, which Set stores before calling UpdateLoginState again. Social login and logout answer
 * through callbacks that swap the two social buttons.
 */
#include "game/screens/title/PanelOption.h"

#include "framework/device/EngineUtil.h"
#include "framework/storage/Constants.h"
#include "game/manager/GameManager.h"
#include "game/screens/title/PanelLoginFlow.h"
#include "game/screens/title/TitleWidgets.h"
#include "online/auth/AuthService.h"
#include "platform/widgets/EventDelegate.h"
#include "shell/storage/UserStorage.h"

namespace {

constexpr int kWidth = 640, kHeight = 1000;
// The distance between row centres. Wide buttons are 84 high, so neighbouring ones are 96 - 84 =
// 12 apart.
constexpr int kRowGap = 96;
constexpr engine::Vector2Int kSwitchSize{170, 76}, kWideButton{440, 84};

namespace Make = engine::ui::Make;

// A captioned on/off switch: the green image while on, the grey one while off.
CustomToggle* Switch(engine::Transform* frame, const std::string& name, const std::string& captionKey, float y) {
  // Left of the switch, clear of it.
  Make::At(TitleWidgets::KeyedLabel(frame, name + "Caption", captionKey, 34), -120, y)->SetDimensions(300, 60);
  engine::ui::UIButton* button = Make::At(Make::Button(frame, name, "Button_Grey", kSwitchSize, nullptr), 160, y);
  // The toggle sits on the button's own object. A press reaches it through the button's onClick
  // below, while the toggle's separate onClick is left for Init to fill.
  auto* toggle = button->gameObject()->AddComponent<CustomToggle>();
  engine::ui::UISprite* on = Make::Sprite(button, "imgOn", "Button_Green", kSwitchSize);
  TitleWidgets::KeyedLabel(on, "Label", "@option.on", 30);
  // The green sprite carries its own caption, so showing or hiding this one object changes both
  // colour and text.
  toggle->imgOn = on->gameObject();
  // The off state needs only a label, because the grey background is the button itself and lies
  // under the green sprite.
  toggle->imgOff = TitleWidgets::KeyedLabel(button, "imgOff", "@option.off", 30)->gameObject();
  // The handler is stored on the button, so it holds the toggle through a Ref and does nothing
  // once the toggle has gone.
  engine::Ref<CustomToggle> weak(toggle);
  engine::ui::EventDelegate::Set(button->onClick, [weak] {
    if (weak) weak->OnClick();
  });
  return toggle;
}

engine::ui::UIButton* WideButton(engine::Transform* frame, const std::string& name, const std::string& key, float y,
                                 const std::string& sprite = "Button_Blue") {
  engine::ui::UIButton* button = Make::At(Make::Button(frame, name, sprite, kWideButton, nullptr), 0, y);
  TitleWidgets::KeyedLabel(button, "Label", key, 32);
  return button;
}

}  // namespace

PanelOption* PanelOption::Create(engine::Transform* parent) {
  PanelOption* panel = PopupLayout::Create<PanelOption>(parent, "option", kWidth, kHeight);
  engine::Transform* frame = PopupLayout::Frame(panel->gameObject());
  TitleWidgets::Localize(PopupLayout::Title(frame, ""), "@option.title");
  panel->btnPrev = Make::At(Make::Button(frame, "btnPrev", "Button_Close", nullptr), kWidth / 2 - 50, kHeight / 2 - 50);
  // Rows run downwards from 1000 / 2 - 170 = 330: the switches are at 330, 234 and 138, then
  // language at 32, review at -64, good at -160, the social row at -256 and the account row at
  // -352.
  float y = kHeight / 2 - 170;
  panel->toggleBgm = Switch(frame, "toggleBgm", "@option.bgm", y);
  panel->toggleSfx = Switch(frame, "toggleSfx", "@option.sfx", y -= kRowGap);
  panel->toggleTaptic = Switch(frame, "toggleTaptic", "@option.taptic", y -= kRowGap);
  // The extra 10 sets the buttons apart from the switches above: 138 - 106 = 32.
  panel->btnLanguage = WideButton(frame, "btnLanguage", "@option.language", y -= kRowGap + 10);
  panel->btnReview = WideButton(frame, "btnReview", "@option.review", y -= kRowGap);
  panel->btnGood = WideButton(frame, "btnGood", "@option.good", y -= kRowGap);
  y -= kRowGap;
  // Login and logout share one y. SetSocialButton shows one of them at a time, so they must not
  // both be left active.
  panel->btnSocialLogin = WideButton(frame, "btnSocialLogin", "@option.social.login", y, "Button_Green");
  panel->btnSocialLogout = WideButton(frame, "btnSocialLogout", "@option.social.logout", y, "Button_Grey");
  y -= kRowGap;
  // The four account widgets also share one row. Init hides them all and UpdateLoginState
  // activates at most one.
  panel->btnLoginAOS = WideButton(frame, "btnLoginAOS", "@option.account.login", y, "Button_Orange");
  panel->btnLoginIOS = WideButton(frame, "btnLoginIOS", "@option.account.login", y, "Button_Orange");
  panel->widLoggedInAOS =
      Make::At(TitleWidgets::KeyedLabel(frame, "widLoggedInAOS", "@option.account.done", 30), 0, y)->gameObject();
  panel->widLoggedInIOS =
      Make::At(TitleWidgets::KeyedLabel(frame, "widLoggedInIOS", "@option.account.done", 30), 0, y)->gameObject();
  return panel;
}

void PanelOption::Init(Korvi::PopupType type) {
  PopupBase::Init(type);
  // Wraps the handler in a weak call, so a toggle that outlives the panel does not call into it. A
  // missing toggle is skipped.
  auto bindSwitch = [this](CustomToggle* toggle, void (PanelOption::*method)(bool)) {
    if (toggle) toggle->onClick = engine::ui::WeakCall(this, method);
  };
  bindSwitch(toggleBgm.get(), &PanelOption::OnClick_Bgm);
  bindSwitch(toggleSfx.get(), &PanelOption::OnClick_Sfx);
  bindSwitch(toggleTaptic.get(), &PanelOption::OnClick_Taptic);
  if (btnPrev) engine::ui::EventDelegate::Bind(btnPrev->onClick, this, &PanelOption::OnClick_Prev);
  if (btnReview) engine::ui::EventDelegate::Bind(btnReview->onClick, this, &PanelOption::OnClick_Rate);
  if (btnLanguage) engine::ui::EventDelegate::Bind(btnLanguage->onClick, this, &PanelOption::OnClick_Language);
  if (btnGood) engine::ui::EventDelegate::Bind(btnGood->onClick, this, &PanelOption::OnClick_Good);
  if (btnSocialLogin) engine::ui::EventDelegate::Bind(btnSocialLogin->onClick, this, &PanelOption::OnClick_SocialLogin);
  if (btnSocialLogout)
    engine::ui::EventDelegate::Bind(btnSocialLogout->onClick, this, &PanelOption::OnClick_SocialLogout);
  for (engine::GameObject* w : {btnLoginAOS ? btnLoginAOS->gameObject() : nullptr, widLoggedInAOS.get(),
                                btnLoginIOS ? btnLoginIOS->gameObject() : nullptr, widLoggedInIOS.get()})
    if (w) w->SetActive(false);
  // Both platform buttons get the same handler, although UpdateLoginState activates only the AOS
  // one.
  for (engine::ui::UIButton* b : {btnLoginAOS.get(), btnLoginIOS.get()})
    if (b) engine::ui::EventDelegate::Add(b->onClick, engine::ui::WeakCall(this, &PanelOption::OnClick_Login));
}

void PanelOption::Open(Action onFinishOpening, Action onClose) {
  PopupBase::Open(std::move(onFinishOpening), std::move(onClose));
  // Read at each opening, so the switches show the stored values and not the state they were left
  // in.
  if (toggleBgm) toggleBgm->SetOn(UserStorage::Bgm());
  if (toggleSfx) toggleSfx->SetOn(UserStorage::SFX());
  if (toggleTaptic) toggleTaptic->SetOn(UserStorage::Taptic());
  SetSocialButton();
  // Uses whatever useLogin holds at this moment. Show calls Set afterwards, which repeats the
  // update with the new opener's choice.
  UpdateLoginState();
}

void PanelOption::Set(bool useLoginFlag) {
  useLogin = useLoginFlag;
  UpdateLoginState();
}

void PanelOption::UpdateLoginState() {
  // Everything is hidden first, so a widget left over from an earlier account state cannot stay on
  // top of the one chosen below.
  for (engine::GameObject* w : {btnLoginAOS ? btnLoginAOS->gameObject() : nullptr, widLoggedInAOS.get(),
                                btnLoginIOS ? btnLoginIOS->gameObject() : nullptr, widLoggedInIOS.get()})
    if (w) w->SetActive(false);
  const bool guest = AuthService::isGuest();
  // With useLogin set, a guest sees the sign-in button. A guest with useLogin false falls to the
  // other branch, where !guest is false, so the row stays empty.
  if (useLogin && guest) {
    if (btnLoginAOS) btnLoginAOS->gameObject()->SetActive(true);
  } else if (widLoggedInAOS) {
    // Nobody signed in is not a guest either, yet has no account to mark.
    widLoggedInAOS->SetActive(AuthService::signedIn() && !guest);
  }
}

void PanelOption::SetSocialButton() { SetSocialButton(GameManager::instance()->IsSocialLoggedIn()); }

void PanelOption::SetSocialButton(bool isLoggedIn) {
  // Both are hidden before one is shown, which keeps the shared spot from holding two active
  // buttons.
  HideAllSocialButton();
  if (isLoggedIn) {
    if (btnSocialLogout) btnSocialLogout->gameObject()->SetActive(true);
  } else if (btnSocialLogin) {
    btnSocialLogin->gameObject()->SetActive(true);
  }
}

void PanelOption::HideAllSocialButton() {
  if (btnSocialLogin) btnSocialLogin->gameObject()->SetActive(false);
  if (btnSocialLogout) btnSocialLogout->gameObject()->SetActive(false);
}

void PanelOption::OnClick_Bgm(bool on) { UserStorage::SetBgm(on); }
void PanelOption::OnClick_Sfx(bool on) { UserStorage::SetSFX(on); }
void PanelOption::OnClick_Taptic(bool on) { UserStorage::SetTaptic(on); }
void PanelOption::OnClick_Prev() { GameManager::instance()->ClosePopupWithoutTween(popupType); }
void PanelOption::OnClick_Rate() { Korvi::EngineUtil::OpenMarket(); }
void PanelOption::OnClick_Language() { GameManager::instance()->OpenPopup(Korvi::PopupType::language); }
void PanelOption::OnClick_Good() { Korvi::EngineUtil::OpenUrl(Korvi::Constants::GOOD_URL_ANDROID()); }

void PanelOption::OnClick_SocialLogin() {
  GameManager::instance()->LoginSocial(
      engine::ui::WeakCall(this, [](PanelOption* self, bool on) { self->SetSocialButton(on); }), true);
}

void PanelOption::OnClick_SocialLogout() {
  GameManager::instance()->LogoutSocial(
      engine::ui::WeakCall(this, [](PanelOption* self, bool on) { self->SetSocialButton(on); }));
}

void PanelOption::OnClick_Login() {
  // Captures nothing from the panel, so it can run after the options have closed.
  auto onComplete = [](bool success) {
    // The flags are reset before the move to the title, so that the title starts with them already
    // cleared.
    if (!success) PanelLoginFlow::ForgetLogin();
    TitleWidgets::ToTitleAction()();
  };
  // Closing the flow popup closes the options too. If the flow cannot open, Show returns null and
  // the options stay as they are.
  PanelLoginFlow::Show(false, onComplete, TitleWidgets::CloseAction(popupType));
}

PanelOption* PanelOption::Show(bool useLoginFlag, Action onClose) {
  GameManager* manager = GameManager::instance();
  auto* panel = manager ? manager->Open<PanelOption>(Korvi::PopupType::option, std::move(onClose)) : nullptr;
  // The flag is applied only to a popup this call opened; a null result leaves an already open one
  // with its earlier choice.
  if (panel) panel->Set(useLoginFlag);
  return panel;
}
