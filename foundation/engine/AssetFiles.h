#pragma once
// Shared plumbing of the asset-file helpers: confined paths, atomic writes,
// the packaged-file source and the failure report.
//
// Paths. A relative path is joined to its folder; an absolute one is taken
// as it is. Either way the result must lie inside the folder after "." and
// ".." are resolved: anything else (a stored preference or a server answer
// pointing elsewhere) raises ArgumentError and nothing is touched.
//
// Writes go to a temporary file beside the target that is then renamed over
// it, so a crash never leaves half a file.

#include <cstdint>
#include <exception>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace Korvi {

using Bytes = std::vector<std::uint8_t>;

namespace AssetFiles {

/// `relativeOrAbsolute` resolved against `folder` and checked to stay inside it.
std::string Confine(const std::string& folder, const std::string& relativeOrAbsolute);

bool FileExists(const std::string& fullPath);
/// Throws std::runtime_error (with the reason) when the file cannot be read.
Bytes ReadAll(const std::string& fullPath);
/// Writes through a temporary file and a rename. Does not create folders: a
/// missing folder fails. Throws std::runtime_error on failure (the target is
/// then unchanged and no temporary file remains).
void WriteAll(const std::string& fullPath, const Bytes& content);
Bytes ToBytes(const std::string& text);
std::string ToText(const Bytes& bytes);

/// Where packaged files come from. The default reads the packaged folder
/// (a plain folder on the desktop). Answers the content, or an error text.
struct FetchResult {
  std::optional<Bytes> content;
  std::string error;  // empty on success
};
using PackagedSource = std::function<FetchResult(const std::string& relativePath)>;
void SetPackagedSource(PackagedSource source);
FetchResult FetchPackaged(const std::string& relativePath);

/// Reports a failed write to the analytics front (AnalyticsHooks): the
/// error's short type name, its message and the stack text, in that order.
/// Before analytics is set up the failure is logged instead, so that a write
/// in a tool or an early frame never turns into a second error.
void ReportFailure(const std::exception& e);

}  // namespace AssetFiles
}  // namespace Korvi
