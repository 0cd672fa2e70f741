#pragma once
// The fields of a finished stage that the finish call reports. The game controller keeps its
// record of the stage in the same form (DReqGameResult), so nothing converts between the two.

#include <string>

struct GameFinishFields {
  int level = 0;
  int stage = 0;
  int result = 0;
  int move = 0;
  int star = 0;
  int addedStar = 0;
  bool isFirstClear = false;
  std::string logd, loge, logi;
};
