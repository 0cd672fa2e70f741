// atlas_baker: renders the SVG sources of each folder below the art folder
// into one atlas page, <Name>.png, with its index <Name>.json, in the output
// folder (the folder's name is the atlas name, each file's stem a sprite name).
//
//   atlas_baker <art folder> <output folder> [<stamp file>]
//
// Optional attributes on a source's root <svg> element:
//   data-border="left bottom right top"  nine-slice border in pixels
//   data-pivot="x y"                     pivot as a fraction of the sprite, from
//                                        its bottom-left corner (default 0.5 0.5)
// The index gives the pivot in pixels from the sprite's top-left corner, like
// its rectangle, so that every position in the index reads the same way.
//
// The outputs live in the source tree and are shared by every build tree, so
// each atlas keeps a hash of its inputs beside it (<Name>.hash) and is only
// rendered again when that hash changes. The stamp file, written last, is what
// the build system tracks in its own tree. Any source that does not parse
// fails the whole run with the file's name and the parser's message.

#include <cairo.h>
#include <librsvg/rsvg.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <nlohmann/json.hpp>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "tools/atlas/AtlasPacker.h"

namespace fs = std::filesystem;

namespace {

// Bumped whenever the output format or the rendering changes, so that old
// outputs are not taken for current ones.
constexpr const char* kBakerVersion = "atlas-baker-3";

struct Source {
  std::string name;
  fs::path path;
  std::string text;
  int width = 0;
  int height = 0;
  std::vector<int> border{0, 0, 0, 0};
  std::vector<float> pivot{0.5f, 0.5f};
};

struct BakeError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

std::string ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw BakeError(path.string() + ": cannot be read");
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// Several build trees may bake into the same source folder at once; each
// writes its own temporary file and renames it into place.
fs::path TempBeside(const fs::path& path) {
  fs::path temp = path;
  temp += ".tmp" + std::to_string(::getpid());
  return temp;
}

void WriteFileAtomically(const fs::path& path, const std::string& content) {
  fs::path temp = TempBeside(path);
  {
    std::ofstream out(temp, std::ios::binary | std::ios::trunc);
    if (!out) throw BakeError(temp.string() + ": cannot be written");
    out << content;
    if (!out) throw BakeError(temp.string() + ": cannot be written");
  }
  fs::rename(temp, path);
}

// 64-bit FNV-1a: a change detector for build inputs, not a security measure.
struct Hash {
  std::uint64_t value = 1469598103934665603ull;
  void Add(std::string_view bytes) {
    for (unsigned char c : bytes) {
      value ^= c;
      value *= 1099511628211ull;
    }
    value ^= 0xff;  // separates consecutive fields
    value *= 1099511628211ull;
  }
  std::string Hex() const {
    std::ostringstream out;
    out << std::hex << value;
    return out.str();
  }
};

// The value of one attribute of the root <svg> element, or empty.
std::string RootAttribute(const std::string& svg, const std::string& attribute) {
  size_t start = svg.find("<svg");
  if (start == std::string::npos) return {};
  size_t end = svg.find('>', start);
  std::string tag = svg.substr(start, end == std::string::npos ? std::string::npos : end - start);
  std::string key = " " + attribute + "=\"";
  size_t at = tag.find(key);
  if (at == std::string::npos) return {};
  at += key.size();
  size_t close = tag.find('"', at);
  if (close == std::string::npos) return {};
  return tag.substr(at, close - at);
}

template <typename T>
std::vector<T> ParseNumbers(const Source& source, const std::string& attribute, size_t count) {
  std::string text = RootAttribute(source.text, attribute);
  if (text.empty()) return {};
  std::istringstream in(text);
  std::vector<T> values;
  T value{};
  while (in >> value) values.push_back(value);
  if (values.size() != count || !in.eof())
    throw BakeError(source.path.string() + ": " + attribute + " needs " + std::to_string(count) + " numbers, got \"" +
                    text + "\"");
  return values;
}

RsvgHandle* OpenSvg(const Source& source) {
  GError* error = nullptr;
  RsvgHandle* handle =
      rsvg_handle_new_from_data(reinterpret_cast<const guint8*>(source.text.data()), source.text.size(), &error);
  if (!handle) {
    std::string message = error ? error->message : "unknown error";
    if (error) g_error_free(error);
    throw BakeError(source.path.string() + ": not a valid SVG: " + message);
  }
  return handle;
}

Source LoadSource(const fs::path& path) {
  Source source;
  source.name = path.stem().string();
  source.path = path;
  source.text = ReadFile(path);
  RsvgHandle* handle = OpenSvg(source);
  double width = 0, height = 0;
  bool sized = rsvg_handle_get_intrinsic_size_in_pixels(handle, &width, &height);
  g_object_unref(handle);
  if (!sized || width <= 0 || height <= 0)
    throw BakeError(path.string() + ": the root <svg> needs a width and a height in pixels");
  source.width = static_cast<int>(std::ceil(width));
  source.height = static_cast<int>(std::ceil(height));
  if (auto border = ParseNumbers<int>(source, "data-border", 4); !border.empty()) source.border = border;
  if (auto pivot = ParseNumbers<float>(source, "data-pivot", 2); !pivot.empty()) source.pivot = pivot;
  for (int b : source.border)
    if (b < 0) throw BakeError(path.string() + ": data-border values must not be negative");
  if (source.border[0] + source.border[2] > source.width || source.border[1] + source.border[3] > source.height)
    throw BakeError(path.string() + ": data-border is larger than the sprite");
  return source;
}

void RenderPage(const std::vector<Source>& sources, const atlas::PackResult& pack, const fs::path& pngPath) {
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, pack.pageWidth, pack.pageHeight);
  cairo_t* cr = cairo_create(surface);
  std::map<std::string, const Source*> byName;
  for (const Source& s : sources) byName[s.name] = &s;
  for (const atlas::PackedRect& rect : pack.rects) {
    const Source& source = *byName.at(rect.name);
    RsvgHandle* handle = OpenSvg(source);
    RsvgRectangle viewport{static_cast<double>(rect.x), static_cast<double>(rect.y), static_cast<double>(rect.width),
                           static_cast<double>(rect.height)};
    GError* error = nullptr;
    cairo_save(cr);
    cairo_rectangle(cr, rect.x, rect.y, rect.width, rect.height);
    cairo_clip(cr);
    bool ok = rsvg_handle_render_document(handle, cr, &viewport, &error);
    cairo_restore(cr);
    g_object_unref(handle);
    if (!ok) {
      std::string message = error ? error->message : "unknown error";
      if (error) g_error_free(error);
      cairo_destroy(cr);
      cairo_surface_destroy(surface);
      throw BakeError(source.path.string() + ": cannot be rendered: " + message);
    }
  }
  cairo_destroy(cr);
  fs::path temp = TempBeside(pngPath);
  cairo_status_t status = cairo_surface_write_to_png(surface, temp.c_str());
  cairo_surface_destroy(surface);
  if (status != CAIRO_STATUS_SUCCESS) throw BakeError(temp.string() + ": cannot be written");
  fs::rename(temp, pngPath);
}

std::string IndexJson(const std::string& atlasName, const std::vector<Source>& sources, const atlas::PackResult& pack) {
  std::map<std::string, const Source*> byName;
  for (const Source& s : sources) byName[s.name] = &s;
  nlohmann::ordered_json index;
  index["name"] = atlasName;
  index["width"] = pack.pageWidth;
  index["height"] = pack.pageHeight;
  index["sprites"] = nlohmann::ordered_json::array();
  for (const atlas::PackedRect& rect : pack.rects) {
    const Source& s = *byName.at(rect.name);
    nlohmann::ordered_json sprite;
    sprite["name"] = rect.name;
    sprite["x"] = rect.x;
    sprite["y"] = rect.y;
    sprite["w"] = rect.width;
    sprite["h"] = rect.height;
    sprite["border"] = s.border;
    sprite["pivot"] = {s.pivot[0] * rect.width, (1.0f - s.pivot[1]) * rect.height};
    index["sprites"].push_back(sprite);
  }
  return index.dump(1) + "\n";
}

// Bakes one atlas; returns true when it had to be rendered.
bool BakeAtlas(const fs::path& folder, const fs::path& outDir) {
  std::string atlasName = folder.filename().string();
  std::vector<fs::path> paths;
  for (const auto& entry : fs::directory_iterator(folder))
    if (entry.is_regular_file() && entry.path().extension() == ".svg") paths.push_back(entry.path());
  std::sort(paths.begin(), paths.end());
  if (paths.empty()) return false;

  Hash hash;
  hash.Add(kBakerVersion);
  hash.Add(atlasName);
  std::vector<Source> sources;
  for (const fs::path& path : paths) {
    sources.push_back(LoadSource(path));
    hash.Add(sources.back().name);
    hash.Add(sources.back().text);
  }

  fs::path png = outDir / (atlasName + ".png"), json = outDir / (atlasName + ".json"),
           hashFile = outDir / (atlasName + ".hash");
  if (fs::exists(png) && fs::exists(json) && fs::exists(hashFile) && ReadFile(hashFile) == hash.Hex() + "\n")
    return false;

  std::vector<atlas::PackItem> items;
  for (const Source& s : sources) items.push_back({s.name, s.width, s.height});
  atlas::PackResult pack;
  try {
    pack = atlas::Pack(items);
  } catch (const std::invalid_argument& e) {
    throw BakeError(folder.string() + ": " + e.what());
  }
  RenderPage(sources, pack, png);
  WriteFileAtomically(json, IndexJson(atlasName, sources, pack));
  WriteFileAtomically(hashFile, hash.Hex() + "\n");  // last: a broken run is redone next time
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3 || argc > 4) {
    std::cerr << "usage: atlas_baker <art folder> <output folder> [<stamp file>]\n";
    return 2;
  }
  try {
    fs::path artDir = argv[1], outDir = argv[2];
    if (!fs::is_directory(artDir)) throw BakeError(artDir.string() + ": no such folder");
    fs::create_directories(outDir);
    std::vector<fs::path> folders;
    for (const auto& entry : fs::directory_iterator(artDir))
      if (entry.is_directory()) folders.push_back(entry.path());
    std::sort(folders.begin(), folders.end());
    int baked = 0;
    for (const fs::path& folder : folders) baked += BakeAtlas(folder, outDir) ? 1 : 0;
    if (baked > 0) std::cout << "atlas_baker: baked " << baked << " atlas page(s) into " << outDir.string() << "\n";
    if (argc == 4) WriteFileAtomically(argv[3], "ok\n");
  } catch (const std::exception& e) {
    std::cerr << "atlas_baker: error: " << e.what() << "\n";
    return 1;
  }
  return 0;
}
