#pragma once
// A scene-set sound record: which item of the sound kit to play, from which
// category, and whether it plays as the music track.

#include <string>

namespace Korvi {

struct SoundKitItemInfo {
  std::string categoryName;
  std::string itemId;
  bool isMusic = false;
};

/// A record under a text key, as the keyed players list them.
struct SoundKitItemEntry {
  std::string key;
  SoundKitItemInfo value;
};

}  // namespace Korvi
