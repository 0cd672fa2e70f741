#pragma once
// The entry point for sharing a text, or a picture with a text, through the
// device's share function. It forwards to one back end, made on first use;
// the back end of this program shares nothing (see SocialShareImpl).

#include <memory>
#include <string>

#include "services/share/SocialShareImpl.h"

namespace Korvi {

class SocialShareControl {
 public:
  static void Share(const engine::Texture2D& image, const std::string& message, const std::string& title) {
    impl().Share(image, message, title);
  }
  static void Share(const std::string& message, const std::string& title) { impl().Share(message, title); }

  static SocialShareImpl& impl() {
    static const std::unique_ptr<SocialShareImpl> made = std::make_unique<SocialShareImpl>();
    return *made;
  }
};

}  // namespace Korvi
