#pragma once
// The cats' saved profile pictures as textures, decoded once per cat and kept
// until the picture is written again (Forget, which the editor calls before it
// announces OnSaveProfileShot). A file that does not decode counts as no
// picture: one warning, then it is remembered as absent until forgotten.

#include <memory>

#include "platform/render/Texture2D.h"

class ProfilePictures {
 public:
  /// The cat's picture, or null when none is saved or it does not decode.
  static std::shared_ptr<engine::Texture2D> Get(int catID);
  static void Forget(int catID);
  static void ForgetAll();
  /// How many files were decoded since start-up (for the list benchmark).
  static int decodeCount();
};
