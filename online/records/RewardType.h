#pragma once
// The identifiers live with the game data that prices goods in them.
#include "shell/data/RewardType.h"
