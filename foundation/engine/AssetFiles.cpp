/*
 * Turns paths into checked full paths, then reads and writes whole files at them. Confine has to
 * run first, because FileExists, ReadAll and WriteAll use the path exactly as given. FetchPackaged
 * chains the three steps for packaged files, unless a source kept in the process-wide Hooks takes
 * over. Low-level failures are thrown; FetchPackaged turns those of its own folder reading into
 * error text, and callers hand caught write errors to ReportFailure.
 */
#include "foundation/engine/AssetFiles.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <random>

#include "foundation/runtime/Errors.h"
#include "foundation/runtime/ServiceHooks.h"
#include "platform/engine/Application.h"
#include "platform/engine/Log.h"

namespace Korvi::AssetFiles {
namespace fs = std::filesystem;

namespace {

struct Hooks {
  PackagedSource packaged;
};
Hooks& H() {
  static Hooks h;
  return h;
}

// Compares whole path components, not characters: with base /data/app, /data/app/x passes while
// /data/app2 fails at its last component.
bool IsInside(const fs::path& base, const fs::path& p) {
  auto b = base.begin(), e = base.end();
  auto q = p.begin();
  for (; b != e; ++b, ++q) {
    if (b->empty()) continue;  // a trailing separator
    if (q == p.end() || *q != *b) return false;
  }
  return true;
}

}  // namespace

std::string Confine(const std::string& folder, const std::string& path) {
  if (folder.empty()) throw ArgumentError("The asset folder is not set.", "folder");
  // System calls end a path at the first NUL, so the name opened could differ from the name
  // checked.
  if (path.find('\0') != std::string::npos) throw ArgumentError("Path contains a NUL character.", "path");
  std::error_code ec;
  fs::path base = fs::weakly_canonical(fs::absolute(fs::path(folder)), ec);
  if (ec) base = fs::absolute(fs::path(folder)).lexically_normal();
  fs::path p(path);
  // Joined to the unresolved folder and then resolved the same way as base, so a folder reached
  // through a link still matches.
  fs::path joined = p.is_absolute() ? p : fs::path(folder) / p;
  // Resolve what exists (symbolic links included) and normalise the rest, so
  // that neither ".." nor a link leads out of the folder.
  fs::path resolved = fs::weakly_canonical(fs::absolute(joined), ec);
  if (ec) resolved = fs::absolute(joined).lexically_normal();
  if (!IsInside(base, resolved))
    throw ArgumentError("Path '" + path + "' leads outside the folder '" + folder + "'.", "path");
  return resolved.string();
}

bool FileExists(const std::string& fullPath) {
  std::error_code ec;
  // The error_code overload makes a failed lookup answer false instead of throwing; a directory is
  // false too.
  return fs::is_regular_file(fullPath, ec);
}

Bytes ReadAll(const std::string& fullPath) {
  std::ifstream in(fullPath, std::ios::binary);
  if (!in) throw std::runtime_error("Could not open file '" + fullPath + "': " + std::strerror(errno));
  Bytes out((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (in.bad()) throw std::runtime_error("Could not read file '" + fullPath + "'.");
  return out;
}

void WriteAll(const std::string& fullPath, const Bytes& content) {
  fs::path target(fullPath);
  std::error_code ec;
  if (!fs::is_directory(target.parent_path(), ec))
    throw std::runtime_error("Could not find a part of the path '" + fullPath + "'.");
  static std::mt19937_64 names{std::random_device{}()};
  fs::path tmp = target;
  // The random suffix keeps concurrent writers and leftover files from sharing a temporary name.
  tmp += ".tmp" + std::to_string(names());
  {
    std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
    if (!out) throw std::runtime_error("Could not create file '" + fullPath + "': " + std::strerror(errno));
    out.write(reinterpret_cast<const char*>(content.data()), static_cast<std::streamsize>(content.size()));
    // Forces buffered bytes out, so that a full disk shows up in the check below and not after the
    // rename.
    out.flush();
    if (!out) {
      out.close();
      fs::remove(tmp, ec);
      throw std::runtime_error("Could not write file '" + fullPath + "'.");
    }
  }
  // The stream's block has ended, so the file is closed before it takes the target's name.
  fs::rename(tmp, target, ec);
  if (ec) {
    // A separate code keeps the rename's reason in ec for the message.
    std::error_code ignored;
    fs::remove(tmp, ignored);
    throw std::runtime_error("Could not replace file '" + fullPath + "': " + ec.message());
  }
}

Bytes ToBytes(const std::string& text) { return Bytes(text.begin(), text.end()); }
std::string ToText(const Bytes& bytes) { return std::string(bytes.begin(), bytes.end()); }

void SetPackagedSource(PackagedSource source) { H().packaged = std::move(source); }

FetchResult FetchPackaged(const std::string& relativePath) {
  // Called outside the try: what an installed source throws reaches the caller.
  if (H().packaged) return H().packaged(relativePath);
  try {
    std::string full = Confine(engine::Application::streamingAssetsPath(), relativePath);
    if (!FileExists(full)) return {std::nullopt, "File not found: " + relativePath};
    return {ReadAll(full), ""};
  } catch (const std::exception& e) {
    return {std::nullopt, e.what()};
  }
}

void ReportFailure(const std::exception& e) {
  // Exceptions from outside the Error hierarchy, such as those WriteAll throws, are reported under
  // the name IOException.
  const auto* k = dynamic_cast<const Error*>(&e);
  std::string name = k ? k->typeName() : "IOException";
  if (AnalyticsHooks::HasExceptionRecorder())
    AnalyticsHooks::RecordCustomException(name, e.what(), engine::Log::CurrentStackTrace());
  else
    engine::Log::Error(name + ": " + e.what());  // nobody to report to yet: at least not silent
}

}  // namespace Korvi::AssetFiles
