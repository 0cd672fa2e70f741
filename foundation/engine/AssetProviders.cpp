/*
 * Serves files from the data folder and, for packaged content, keeps writable copies that are
 * filled on first read. Each holder creates its default back end on demand in a function-local
 * slot, which SetImpl can replace. Text calls are thin wrappers over the byte calls, so path
 * checks and error handling sit in the byte versions. In the WriteText and WriteBytes overrides a
 * bad path throws, but a failed write is only reported and the path still returned.
 */
#include "foundation/engine/AssetProviders.h"

#include <filesystem>

#include "foundation/engine/StreamingAssetUtil.h"
#include "platform/engine/Application.h"

namespace Korvi {
namespace fs = std::filesystem;

namespace {
// A function-local static is built on first call, so other static initialisers may use the
// provider without depending on initialisation order.
std::shared_ptr<PersistentAssetProviderImpl>& PersistentSlot() {
  static std::shared_ptr<PersistentAssetProviderImpl> impl;
  return impl;
}
std::shared_ptr<StreamingAssetProviderImpl>& StreamingSlot() {
  static std::shared_ptr<StreamingAssetProviderImpl> impl;
  return impl;
}
}  // namespace

// ---- data folder ----

std::string PersistentAssetProviderStroage::GetRealPath(const std::string& filepath) {
  return AssetFiles::Confine(engine::Application::persistentDataPath(), filepath);
}

bool PersistentAssetProviderStroage::IsExists(const std::string& path) {
  return AssetFiles::FileExists(GetRealPath(path));
}

void PersistentAssetProviderStroage::CreateDirectory(const std::string& path) {
  std::string full = GetRealPath(path);
  if (!fs::is_directory(full)) fs::create_directories(full);
}

void PersistentAssetProviderStroage::RemoveFile(const std::string& filepath) {
  std::string full = GetRealPath(filepath);
  // Only a regular file is removed; a missing path or a folder is left alone without an error.
  if (AssetFiles::FileExists(full)) fs::remove(full);
}

void PersistentAssetProviderStroage::RemoveFiles(const std::string& path) {
  for (const auto& entry : fs::directory_iterator(GetRealPath(path)))
    if (entry.is_regular_file()) fs::remove(entry.path());
}

std::optional<std::string> PersistentAssetProviderStroage::ReadText(const std::string& filepath) {
  auto bytes = ReadBytes(filepath);
  if (!bytes) return std::nullopt;
  return AssetFiles::ToText(*bytes);
}

std::optional<Bytes> PersistentAssetProviderStroage::ReadBytes(const std::string& filepath) {
  std::string full = GetRealPath(filepath);
  // Absence is an ordinary answer, nullopt, while a file that exists but cannot be read makes
  // ReadAll throw.
  if (!AssetFiles::FileExists(full)) return std::nullopt;
  return AssetFiles::ReadAll(full);
}

std::string PersistentAssetProviderStroage::WriteText(const std::string& filepath, const std::string& content) {
  return WriteBytes(filepath, AssetFiles::ToBytes(content));
}

std::string PersistentAssetProviderStroage::WriteBytes(const std::string& filepath, const Bytes& content) {
  // Resolved outside the try, so a path leading outside the folder reaches the caller instead of
  // being reported as a failed write.
  std::string full = GetRealPath(filepath);
  try {
    AssetFiles::WriteAll(full, content);
  } catch (const std::exception& e) {
    AssetFiles::ReportFailure(e);
  }
  return full;
}

// The reference points into the slot. It stays valid only while something owns that back end, so
// do not keep it across SetImpl.
PersistentAssetProviderImpl& PersistentAssetProvider::impl() {
  auto& s = PersistentSlot();
  if (!s) s = std::make_shared<PersistentAssetProviderStroage>();
  return *s;
}

void PersistentAssetProvider::SetImpl(std::shared_ptr<PersistentAssetProviderImpl> impl) {
  PersistentSlot() = std::move(impl);
}

// ---- packaged folder ----

std::string StreamingAssetProviderAos::GetRealPath(const std::string& filepath) {
  return AssetFiles::Confine(engine::Application::streamingAssetsPath(), filepath);
}

StreamingAssetProviderImpl::LocationType StreamingAssetProviderAos::GetLocations(const std::string& path) {
  // Looks only at the persistent copy. A file that exists just in the package gives None, and the
  // inherited IsExists is then false until a copy is made.
  return AssetFiles::FileExists(StreamingAssetUtil::PersistentPath(path)) ? LocationType::PersistentData
                                                                          : LocationType::None;
}

void StreamingAssetProviderAos::CreateDirectory(const std::string& path) { StreamingAssetUtil::CreateDirectory(path); }
void StreamingAssetProviderAos::RemoveFile(const std::string& filepath) { StreamingAssetUtil::RemoveFile(filepath); }
void StreamingAssetProviderAos::RemoveFiles(const std::string& path) { StreamingAssetUtil::RemoveFiles(path); }

void StreamingAssetProviderAos::SafeWriteAllBytes(const std::string& filepath, const Bytes& content) {
  // Callers in this class pass a path that PersistentPath has already returned, so that function
  // has to accept its own results.
  std::string full = StreamingAssetUtil::PersistentPath(filepath);
  std::string parent = fs::path(full).parent_path().string();
  // WriteAll refuses a missing folder, so the parent must exist before it runs.
  if (!fs::is_directory(parent)) CreateDirectory(parent);
  AssetFiles::WriteAll(full, content);
}

void StreamingAssetProviderAos::SafeWriteAllText(const std::string& filepath, const std::string& content) {
  SafeWriteAllBytes(filepath, AssetFiles::ToBytes(content));
}

// Answers from the local copy when there is one; otherwise fetches the packaged file, stores it
// and returns the fetched bytes. The packaged source is thus asked again only after the copy is
// gone.
std::optional<Bytes> StreamingAssetProviderAos::ReadThrough(const std::string& filepath, bool clean) {
  std::string local = StreamingAssetUtil::PersistentPath(filepath);
  // The old copy goes before the fetch, so if the fetch then fails its content is no longer
  // available.
  if (clean && AssetFiles::FileExists(local)) fs::remove(local);
  if (AssetFiles::FileExists(local)) return AssetFiles::ReadAll(local);
  AssetFiles::FetchResult fetched = AssetFiles::FetchPackaged(filepath);
  bool ok = fetched.error.empty() && fetched.content;
  try {
    // A failed fetch stores an empty file. This call answers nullopt, but the next one finds that
    // file and answers zero bytes, unless clean is set.
    SafeWriteAllBytes(local, ok ? *fetched.content : Bytes{});
  } catch (const std::exception& e) {
    AssetFiles::ReportFailure(e);
  }
  // The fetched bytes are returned even if storing them failed; the next read then fetches again.
  if (ok) return fetched.content;
  return std::nullopt;
}

std::optional<std::string> StreamingAssetProviderAos::ReadText(const std::string& filepath, bool clean) {
  auto bytes = ReadThrough(filepath, clean);
  if (!bytes) return std::nullopt;
  return AssetFiles::ToText(*bytes);
}

std::optional<Bytes> StreamingAssetProviderAos::ReadBytes(const std::string& filepath, bool clean) {
  return ReadThrough(filepath, clean);
}

bool StreamingAssetProviderAos::Touch(const std::string& filepath, bool clean) {
  std::string local = StreamingAssetUtil::PersistentPath(filepath);
  if (AssetFiles::FileExists(local)) {
    if (!clean) return true;
    fs::remove(local);
  }
  AssetFiles::FetchResult fetched = AssetFiles::FetchPackaged(filepath);
  // Unlike ReadThrough, this leaves before writing, so a failed fetch creates no empty copy.
  if (!fetched.error.empty() || !fetched.content) return false;
  try {
    SafeWriteAllBytes(local, *fetched.content);
  } catch (const std::exception& e) {
    AssetFiles::ReportFailure(e);
  }
  return true;
}

std::string StreamingAssetProviderAos::WriteText(const std::string& filepath, const std::string& content) {
  return WriteBytes(filepath, AssetFiles::ToBytes(content));
}

std::string StreamingAssetProviderAos::WriteBytes(const std::string& filepath, const Bytes& content) {
  std::string path = StreamingAssetUtil::PersistentPath(filepath);
  try {
    SafeWriteAllBytes(path, content);
  } catch (const std::exception& e) {
    AssetFiles::ReportFailure(e);
  }
  return path;
}

StreamingAssetProviderImpl& StreamingAssetProvider::impl() {
  auto& s = StreamingSlot();
  if (!s) s = std::make_shared<StreamingAssetProviderAos>();
  return *s;
}

void StreamingAssetProvider::SetImpl(std::shared_ptr<StreamingAssetProviderImpl> impl) {
  StreamingSlot() = std::move(impl);
}

}  // namespace Korvi
