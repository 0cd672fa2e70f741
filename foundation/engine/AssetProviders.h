#pragma once
// Interchangeable back ends for the data folder and the packaged folder, each
// reached through a holder with a static `impl` made on first use. The base
// classes answer "nothing there"; the concrete providers do the work with the
// same path confinement and atomic writes as StreamingAssetUtil.

#include <memory>
#include <optional>
#include <string>

#include "foundation/engine/AssetFiles.h"

namespace Korvi {

class PersistentAssetProviderImpl {
 public:
  virtual ~PersistentAssetProviderImpl() = default;
  virtual std::string GetRealPath(const std::string& filepath) { return filepath; }
  virtual bool IsExists(const std::string& path) { return false; }
  virtual void CreateDirectory(const std::string& path) {}
  virtual void RemoveFile(const std::string& filepath) {}
  virtual void RemoveFiles(const std::string& path) {}
  virtual std::optional<std::string> ReadText(const std::string& filepath) { return std::nullopt; }
  virtual std::string WriteText(const std::string& filepath, const std::string& content) { return filepath; }
  virtual std::optional<Bytes> ReadBytes(const std::string& filepath) { return std::nullopt; }
  virtual std::string WriteBytes(const std::string& filepath, const Bytes& content) { return filepath; }
  virtual std::string CopyToStreamingAssets(const std::string& filepath) { return filepath; }
};

/// Files of the data folder. Paths that already lie in the data folder are
/// used as they are; others are joined to it; none may lead outside it.
class PersistentAssetProviderStroage : public PersistentAssetProviderImpl {
 public:
  std::string GetRealPath(const std::string& filepath) override;
  bool IsExists(const std::string& path) override;
  void CreateDirectory(const std::string& path) override;
  void RemoveFile(const std::string& filepath) override;
  /// The files directly inside the folder; a missing folder throws.
  void RemoveFiles(const std::string& path) override;
  std::optional<std::string> ReadText(const std::string& filepath) override;
  /// Writes (a failure is reported) and returns the real path either way.
  std::string WriteText(const std::string& filepath, const std::string& content) override;
  std::optional<Bytes> ReadBytes(const std::string& filepath) override;
  std::string WriteBytes(const std::string& filepath, const Bytes& content) override;
  std::string CopyToStreamingAssets(const std::string& filepath) override { return filepath; }
};

class PersistentAssetProvider {
 public:
  static PersistentAssetProviderImpl& impl();
  /// Replaces the back end; null restores a new PersistentAssetProviderStroage.
  static void SetImpl(std::shared_ptr<PersistentAssetProviderImpl> impl);
};

class StreamingAssetProviderImpl {
 public:
  enum class LocationType : int { None = 0, PersistentData = 1, StreamingAssets = 2 };
  virtual ~StreamingAssetProviderImpl() = default;
  virtual std::string GetRealPath(const std::string& filepath) { return filepath; }
  virtual bool IsExists(const std::string& path) { return GetLocations(path) != LocationType::None; }
  virtual LocationType GetLocations(const std::string& path) { return LocationType::None; }
  virtual void CreateDirectory(const std::string& path) {}
  virtual void RemoveFile(const std::string& filepath) {}
  virtual void RemoveFiles(const std::string& path) {}
  virtual bool Touch(const std::string& filepath, bool clean = false) { return false; }
  virtual std::optional<std::string> ReadText(const std::string& filepath, bool clean = false) { return std::nullopt; }
  virtual std::optional<Bytes> ReadBytes(const std::string& filepath, bool clean = false) { return std::nullopt; }
  virtual std::string WriteText(const std::string& filepath, const std::string& content) { return filepath; }
  virtual std::string WriteBytes(const std::string& filepath, const Bytes& content) { return filepath; }
  virtual std::string CopyToPersistentAssets(const std::string& filepath) { return filepath; }
};

/// Packaged files fetched into read-through copies; unlike StreamingAssetUtil
/// its writes create a missing parent folder first.
class StreamingAssetProviderAos : public StreamingAssetProviderImpl {
 public:
  /// The packaged location of `filepath`.
  std::string GetRealPath(const std::string& filepath) override;
  LocationType GetLocations(const std::string& path) override;
  void CreateDirectory(const std::string& path) override;
  void RemoveFile(const std::string& filepath) override;
  void RemoveFiles(const std::string& path) override;
  /// Makes sure the persistent copy exists: true when it did or was made
  /// (a failed write is reported and still answers true); false when the
  /// packaged file cannot be fetched (nothing written).
  bool Touch(const std::string& filepath, bool clean = false) override;
  std::optional<std::string> ReadText(const std::string& filepath, bool clean = false) override;
  std::optional<Bytes> ReadBytes(const std::string& filepath, bool clean = false) override;
  std::string WriteText(const std::string& filepath, const std::string& content) override;
  std::string WriteBytes(const std::string& filepath, const Bytes& content) override;

  /// `filepath` is a full path inside the data folder; a missing parent folder
  /// is created through CreateDirectory. Errors reach the caller.
  void SafeWriteAllText(const std::string& filepath, const std::string& content);
  void SafeWriteAllBytes(const std::string& filepath, const Bytes& content);

 private:
  std::optional<Bytes> ReadThrough(const std::string& filepath, bool clean);
};

class StreamingAssetProvider {
 public:
  using LocationType = StreamingAssetProviderImpl::LocationType;
  static StreamingAssetProviderImpl& impl();
  /// Replaces the back end; null restores a new StreamingAssetProviderAos.
  static void SetImpl(std::shared_ptr<StreamingAssetProviderImpl> impl);
};

}  // namespace Korvi
