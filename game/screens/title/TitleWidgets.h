#pragma once
// Pieces the title popups share: keyed labels that follow the language, the
// atlas sprite of a reward kind, and the routing of a failed backend call to
// the error popup.

#include <functional>
#include <string>
#include <vector>

#include "online/records/DRecords.h"
#include "online/service/GameService.h"
#include "online/service/ResponseState.h"
#include "platform/widgets/Make.h"
#include "shell/core/PopupType.h"
#include "shell/popup/PopupBase.h"
#include "shell/popup/PopupLayout.h"

namespace TitleWidgets {

using Action = std::function<void()>;

/// Makes `label` show the table's text of `key`, re-texted at every language change.
void Localize(engine::ui::UILabel* label, const std::string& key, const std::string& keyValue = "");

/// A label whose text is the table's text of `key` ("@" in front), re-texted
/// at every language change; `keyValue` fills the text's "{0}". It is fitted
/// to the frame, button or plate it is made on (ScreenText::Fit).
engine::ui::UILabel* KeyedLabel(engine::ui::Make::Parent parent, const std::string& name, const std::string& key,
                                int fontSize, const std::string& keyValue = "");

/// PopupLayout::ButtonRow whose captions are table keys, re-texted at every
/// language change. The row is laid out along `frame`'s bottom and, with an
/// `owner`, moved under it in place (a group the popup shows and hides).
std::vector<engine::ui::UIButton*> KeyedButtonRow(engine::Transform* frame,
                                                  const std::vector<PopupLayout::RowButton>& buttons,
                                                  engine::GameObject* owner = nullptr);

/// A one-line label for a player's name in a box `width` wide, held at its
/// left end, so that a long name never runs over what stands beside it.
engine::ui::UILabel* NameLabel(engine::ui::Make::Parent parent, const std::string& name, int fontSize, int width);
/// Shows `text` on a NameLabel: shrunk to fit, down to two thirds of its
/// size; a text that still does not fit is cut (at a character) and ends in "…".
void SetName(engine::ui::UILabel* label, const std::string& text);

/// Shows `reward` on a sprite (its kind's reward sprite, kProductItemRows; a
/// kind without one keeps the sprite) and a label ("X{0}" with its amount).
void DrawReward(const ChestProduct& reward, engine::ui::UILabel* label, engine::ui::UISprite* sprite);

/// An action that closes the popup of `type` through the game manager.
Action CloseAction(Korvi::PopupType type);
/// An action that switches to the title view.
Action ToTitleAction();

/// A backend call of a fetching popup, given its two handlers.
using FetchCall = std::function<void(GameService::OnBody, GameService::OnError)>;
/// The fetch flow of `popup` (of type `type`): makes `call`; its answer goes
/// to `read`, which stores it and answers false for one the popup cannot
/// show (a request error); then `lazyInit` runs once the popup stands open.
/// Failures go to the error popup, network and server errors to `refetch`.
/// The handlers hold the popup weakly.
void Fetch(PopupBase& popup, Korvi::PopupType type, const FetchCall& call,
           std::function<bool(const GameService::Json&)> read, Action lazyInit, Action refetch);

/// Opens the error popup showing `state`; `onClose` runs when its closing
/// ends, `onNext` when the player closes it (at most once). When the error
/// popup cannot open, `onNext` runs at once, so that a flow waiting on the
/// player's answer still ends.
void ShowError(ResponseState state, Action onClose, Action onNext);

}  // namespace TitleWidgets
