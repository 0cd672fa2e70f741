/*
 * Fills a toast's label and controls its end: the plain toast only stores the handler, the
 * animated one books a delayed call to run it.
 */
#include "ui/toast/ToastMessage.h"

#include "framework/time/TaskUtil.h"
#include "platform/anim/AnimationClip.h"
#include "platform/engine/Transform.h"
#include "ui/localization/Localization2.h"

namespace Korvi {

void ToastMessage::SetMessage(const std::string& message, int messageId) {
  const std::string text = message.starts_with("@") ? Localization2::Get(message) : message;
  if (lblMessage) lblMessage->SetText(text);
  id = messageId;
}

void ToastMessage::Show(EndedHandler handler) {
  onEnded = std::move(handler);
  isEnded = false;
}

void ToastMessage::Stop() { onEnded = nullptr; }

void ToastMessageAnim::Show(EndedHandler handler) {
  // Copied, not moved, because the delayed call below captures the handler as well.
  onEnded = handler;
  isEnded = false;
  transform()->SetLocalPosition(pos);
  float duration = 0;
  if (anim) {
    anim->Play();
    duration = anim->duration();
  }
  // The toast may be destroyed before the delay is over, so the call checks this reference first.
  engine::Ref<ToastMessageAnim> self = this;
  delayCall = TaskUtil::DelayCall(duration, [self, handler] {
    if (!self) return;
    self->isEnded = true;
    if (handler) handler();
  });
}

void ToastMessageAnim::Stop() {
  onEnded = nullptr;
  if (anim) anim->Stop(false);
  if (delayCall) delayCall.Stop();
}

}  // namespace Korvi
