#pragma once
// BlockMovement: the drag component of every block on the board, the cat
// included. Declared here so that cat templates can carry it and the cat
// factory can switch it off; dragging itself comes with the puzzle play.

#include "platform/engine/Behaviour.h"

class BlockMovement : public engine::Behaviour {};
