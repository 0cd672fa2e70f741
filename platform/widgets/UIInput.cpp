/*
 * Keeps the text of a field, its selection and its label in step. Typed characters arrive through
 * Update and editing keys through OnKey; both build a new string and hand it to SetValue, which
 * clips it and reports a real change. Selection is mirrored in UICamera, in both directions.
 */
#include "platform/widgets/UIInput.h"

#include "platform/widgets/UICamera.h"

namespace engine::ui {

UIInput* UIInput::current = nullptr;

namespace {
size_t CodePoints(const std::string& s) {
  size_t n = 0;
  // Counts the bytes that are not UTF-8 continuation bytes (10xxxxxx), so a two-byte letter counts
  // once.
  for (unsigned char c : s) n += (c & 0xC0) != 0x80;
  return n;
}
void PopCodePoint(std::string& s) {
  while (!s.empty()) {
    unsigned char c = static_cast<unsigned char>(s.back());
    s.pop_back();
    if ((c & 0xC0) != 0x80) break;
  }
}
}  // namespace

void UIInput::Awake() {
  if (auto* w = GetComponent<UIWidget>()) w->raycastTarget = true;
}

void UIInput::SetValue(const std::string& v) {
  std::string clipped = v;
  if (characterLimit > 0)
    while (CodePoints(clipped) > static_cast<size_t>(characterLimit)) PopCodePoint(clipped);
  // Compared after clipping, so typing into a full field does not run onChange.
  if (clipped == value_) return;
  value_ = std::move(clipped);
  Changed();
}

void UIInput::SetDefaultText(const std::string& t) {
  defaultText_ = t;
  UpdateLabel();
}

void UIInput::SetSelected(bool on) {
  if (on == selected_) return;
  // Set before the camera is told, so an OnSelect coming back with the same state stops at the
  // check above.
  selected_ = on;
  if (on && UICamera::selectedObject() != gameObject()) UICamera::SetSelectedObject(gameObject());
  if (!on && UICamera::selectedObject() == gameObject()) UICamera::SetSelectedObject(nullptr);
  UpdateLabel();
}

void UIInput::Changed() {
  UpdateLabel();
  // Restored afterwards, so a handler that changes another input still finds its own in `current`.
  UIInput* previous = current;
  current = this;
  EventDelegate::Execute(onChange);
  current = previous;
}

void UIInput::Submit() {
  UIInput* previous = current;
  current = this;
  EventDelegate::Execute(onSubmit);
  current = previous;
}

void UIInput::UpdateLabel() {
  if (UILabel* l = label.get()) l->SetText(value_.empty() && !selected_ ? defaultText_ : value_);
}

void UIInput::Update() {
  if (!selected_) return;
  const std::string& typed = Input::inputString();
  if (!typed.empty()) {
    std::string next = value_;
    for (char c : typed)
      if (c != '\n' && c != '\r') next += c;
    SetValue(next);
  }
}

void UIInput::OnKey(KeyCode key) {
  if (!selected_) return;
  if (key == KeyCode::Backspace && !value_.empty()) {
    std::string next = value_;
    PopCodePoint(next);
    SetValue(next);
  } else if (key == KeyCode::Return) {
    Submit();
  } else if (key == KeyCode::Escape) {
    SetSelected(false);
  }
}

}  // namespace engine::ui
