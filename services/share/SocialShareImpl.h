#pragma once
// The back end of sharing. This program has no share sheet: both Share forms
// do nothing. WriteImage saves a picture as a PNG file in the data folder,
// where a back end that really shares would pick it up.

#include <string>

#include "platform/render/Texture2D.h"

namespace Korvi {

class SocialShareImpl {
 public:
  virtual ~SocialShareImpl() = default;

  virtual void Share(const engine::Texture2D& image, const std::string& message, const std::string& title) {}
  virtual void Share(const std::string& message, const std::string& title) {}

  /// Encodes the texture as PNG and writes it under the data folder; the
  /// file's full path, or "" when nothing was written: a path that leads out
  /// of the data folder (logged, nothing touched) or a failed write (reported
  /// to analytics as a custom exception).
  std::string WriteImage(const engine::Texture2D& image, const std::string& filepath);
};

}  // namespace Korvi
