#pragma once
// The consent panel for advertising and data use, with a privacy-policy link.
// In a country that requires consent it asks (yes and no answer as pressed);
// elsewhere it is a notice whose two buttons both acknowledge (true). It
// reports every press to its owner and does not hide itself. No flow of the
// game places it.

#include <functional>
#include <string>

#include "platform/engine/Behaviour.h"
#include "platform/engine/Ref.h"
#include "platform/widgets/UIButton.h"

namespace engine {
class Transform;
}

class PanelAgreement : public engine::Behaviour {
 public:
  engine::Ref<engine::ui::UIButton> btnPrivacyPolicy;  // weak
  /// The localisation key whose text is the privacy-policy address.
  std::string l10nKeyPrivacyPolicy = "@g.privacypolicy.url";
  engine::Ref<engine::GameObject> widGA, widGX, widXA, widXX;            // weak
  engine::Ref<engine::ui::UIButton> btnGA_Y, btnGA_N, btnGX_Y, btnGX_N;  // weak
  engine::Ref<engine::ui::UIButton> btnXA_Y, btnXA_N, btnXX_Y, btnXX_N;  // weak
  std::function<void(bool)> onClose;

  /// The panel with its four variants under `parent`, inactive variants included.
  static PanelAgreement* Create(engine::Transform* parent);

  /// Shows the variant of the device's country and binds the buttons.
  void Init(std::function<void(bool)> onCloseAction);
  /// Opens the table's address in the browser (only an https address opens).
  void OnClick_PrivacyPolicy();
  void OnClick_Yes();
  void OnClick_No();
};
