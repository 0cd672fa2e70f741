#pragma once
// The notice popup: a message and a close button. GameManager::OpenNotice
// opens it and sets the message.

#include <string>

#include "platform/engine/Ref.h"
#include "platform/widgets/UIButton.h"
#include "platform/widgets/UILabel.h"
#include "shell/popup/PopupBase.h"

namespace engine {
class Transform;
}

class PanelNotice : public PopupBase {
 public:
  engine::Ref<engine::ui::UIButton> btnClose;  // weak
  engine::Ref<engine::ui::UILabel> lblMsg;     // weak
  /// The message last set.
  std::string msg;

  void Init(Korvi::PopupType type) override;
  /// Shows the message.
  virtual void Set(const std::string& message);
  /// Opens the notice with `message`; null while it is open already.
  static PanelNotice* Show(const std::string& message, Action onClose = nullptr);
  void OnClick_Close();

  static PanelNotice* Create(engine::Transform* parent);
};
