#pragma once
// A marker a screen layout may carry; it does nothing.

#include "platform/engine/Behaviour.h"

class PanelIphoneNotchCheck : public engine::Behaviour {};
