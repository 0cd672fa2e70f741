/*
 * Both `SetOn` and a click store the flag and redraw; only the click calls back.
 */
#include "game/screens/common/CustomToggle.h"

void CustomToggle::SetOn(bool on) {
  _on = on;
  UpdateState();
}

void CustomToggle::UpdateState() {
  if (imgOn) imgOn->SetActive(_on);
  if (imgOff) imgOff->SetActive(!_on);
}

void CustomToggle::OnClick() {
  SetOn(!_on);
  if (onClick) onClick(_on);
}
