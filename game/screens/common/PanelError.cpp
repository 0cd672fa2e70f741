/*
 * Shows one message per response state and runs a follow-up when the player closes it.
 * `kStatePanels` ties each state to its panel, and `Create`, `Set` and `PanelOf` walk that table.
 * `Show` opens the popup through the manager, then `Set` stores the state and the follow-up and
 * picks the message. `OnClick_Close` closes the popup and runs the follow-up, except for an
 * outdated client, which is sent to the store.
 */
#include "game/screens/common/PanelError.h"

#include <string>
#include <vector>

#include "foundation/collections/ListExtension.h"
#include "framework/device/EngineUtil.h"
#include "game/manager/GameManager.h"
#include "game/screens/common/PopupClose.h"
#include "game/screens/common/ScreenText.h"
#include "online/auth/AuthService.h"
#include "online/service/GameService.h"
#include "platform/widgets/EventDelegate.h"
#include "shell/popup/PopupLayout.h"
#include "ui/localization/LocalizedText.h"

namespace {

namespace ui = engine::ui;

// The message panel of each state, its text key and the colour of its mark.
struct StatePanel {
  ResponseState state;
  // A pointer to member names the field without an instance, so one static table serves `Create`,
  // which fills the field, and `Set`, which reads it.
  engine::Ref<engine::GameObject> PanelError::*field;
  const char* name;
  const char* key;
  engine::Color mark;
};
// A state with no row here gets no message: `PanelOf` returns null and `Set` leaves the panels
// hidden.
const StatePanel kStatePanels[] = {
    {ResponseState::ACCESS_DENIED,
     &PanelError::widAccessDenied,
     "widAccessDenied",
     "@error.access_denied",
     {0.85f, 0.25f, 0.25f, 1}},
    {ResponseState::NETWORK_ERROR,
     &PanelError::widNetworkError,
     "widNetworkError",
     "@error.network_error",
     {0.25f, 0.45f, 0.9f, 1}},
    {ResponseState::REQUEST_ERROR,
     &PanelError::widRequestError,
     "widRequestError",
     "@error.request_error",
     {0.95f, 0.6f, 0.15f, 1}},
    {ResponseState::UPDATE_CLIENT,
     &PanelError::widUpdateClient,
     "widUpdateClient",
     "@error.update_client",
     {0.3f, 0.75f, 0.35f, 1}},
    {ResponseState::SERVER_ERROR,
     &PanelError::widServerError,
     "widServerError",
     "@error.server_error",
     {0.6f, 0.3f, 0.8f, 1}},
};

constexpr int kMarkSize = 120;

}  // namespace

void PanelError::Init(Korvi::PopupType type) {
  PopupBase::Init(type);
  if (btnClose) engine::ui::EventDelegate::Bind(btnClose->onClick, this, &PanelError::OnClick_Close);
  if (btnCopy) engine::ui::EventDelegate::Bind(btnCopy->onClick, this, &PanelError::OnClick_Copy);
}

void PanelError::Set(ResponseState s, Action next) {
  state = s;
  onNext = std::move(next);
  // The popup may still show the message of an earlier state, so the panels are hidden before one
  // is shown.
  for (const StatePanel& p : kStatePanels)
    if (engine::GameObject* go = (this->*p.field).get()) go->SetActive(false);
  if (engine::GameObject* shown = PanelOf(s)) shown->SetActive(true);
}

engine::GameObject* PanelError::PanelOf(ResponseState s) const {
  for (const StatePanel& p : kStatePanels)
    if (p.state == s) return (this->*p.field).get();
  return nullptr;
}

void PanelError::OnClick_Close() {
  if (state == ResponseState::UPDATE_CLIENT) {
    Korvi::EngineUtil::OpenMarket();
    // Returns with the popup open and `onNext` kept, so this button does not get the player past
    // the state.
    return;
  }
  // Taken before the close: the close may run the caller's on-close, which
  // may open this popup again with a new follow-up.
  Action next = std::move(onNext);
  // The standard leaves a moved-from function in an unspecified state, so it is emptied by hand.
  onNext = nullptr;
  PopupClose::Close(Korvi::PopupType::vask_Error);
  if (next) next();
}

void PanelError::OnClick_Copy() { Korvi::EngineUtil::SetClipboard(UserInfo()); }

std::string PanelError::UserInfo() {
  std::vector<std::string> lines;
  lines.push_back("Wobbleroo-ZT User Info");
  lines.push_back("- Client Version : v" + Korvi::EngineUtil::GetApplicationVersion());
  // Lines without a value are left out: with no player id and a log id of 0 the text has two
  // lines, with both known it has four.
  const std::optional<std::string> id = AuthService::playerId();
  if (id && !id->empty()) lines.push_back("- User ID : " + *id);
  if (GameService::lastErrorLogId > 0) lines.push_back("- LogId : " + std::to_string(GameService::lastErrorLogId));
  return Korvi::ListExtension::Join(lines, "\n");
}

PanelError* PanelError::Create(engine::Transform* parent) {
  auto* panel = PopupLayout::Create<PanelError>(parent, "vask_Error", 600, 560);
  engine::Transform* frame = PopupLayout::Frame(panel->gameObject());
  Korvi::Localized(PopupLayout::Title(frame, ""), "@error.title");
  for (const StatePanel& p : kStatePanels) {
    engine::GameObject* go = ui::Make::Child(frame, p.name, {0, 30, 0});
    ui::UISprite* mark = ui::Make::At(ui::Make::Sprite(go, "Mark", "Icon_Alert", {kMarkSize, kMarkSize}), 0, 60);
    mark->color = p.mark;
    Korvi::Localized(ScreenText::Body(go, "lblMsg", "", 30, 480, 110, 0, -70), p.key);
    go->SetActive(false);
    panel->*p.field = go;
  }
  auto buttons = ScreenText::KeyedButtonRow(
      frame, {{"btnCopy", "@error.copy", {}, "Button_Grey"}, {"btnClose", "@common.ok", {}}});
  panel->btnCopy = buttons[0];
  panel->btnClose = buttons[1];
  return panel;
}

PanelError* PanelError::Show(ResponseState state, Action onNext, Action onClose) {
  GameManager* manager = GameManager::instance();
  // Null when there is no manager or the popup cannot open; `onNext` is then dropped without
  // running, and `BackendFlow` tests the result to react.
  auto* panel = manager ? manager->Open<PanelError>(Korvi::PopupType::vask_Error, std::move(onClose)) : nullptr;
  if (panel) panel->Set(state, std::move(onNext));
  return panel;
}
