#include "services/share/SocialShareImpl.h"

#include "foundation/engine/StreamingAssetUtil.h"
#include "foundation/runtime/Errors.h"
#include "platform/engine/Log.h"

namespace Korvi {

std::string SocialShareImpl::WriteImage(const engine::Texture2D& image, const std::string& filepath) {
  std::string fullPath;
  try {
    fullPath = StreamingAssetUtil::PersistentPath(filepath);
  } catch (const ArgumentError& e) {
    engine::Log::Error(std::string("[KORVI::SocialShareImpl] WriteImage:: ") + e.what());
    return "";
  }
  const Bytes png = image.EncodeToPNG();
  StreamingAssetUtil::WriteBytes(filepath, png);
  // WriteBytes reports a failed write and answers the path all the same; the
  // file holding the picture is what tells success.
  try {
    if (AssetFiles::ReadAll(fullPath) == png) return fullPath;
  } catch (const std::exception&) {
  }
  return "";
}

}  // namespace Korvi
