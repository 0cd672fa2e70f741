/*
 * Each public call takes the thread's buffer, emptied, fills it and returns a copy, so a result
 * stays valid when the next call reuses the storage. Nothing run while a text is being built may
 * call Buffer() on the same thread, as that would wipe the part already written.
 */
#include "foundation/text/StringUtil.h"

#include "foundation/text/CompositeFormat.h"

namespace Korvi {

std::string& StringUtil::Buffer() {
  thread_local std::string builder;
  builder.clear();
  return builder;
}

std::string StringUtil::FormatArgs(std::string_view format, const std::vector<Value>& args) {
  std::string& b = Buffer();
  b += FormatComposite(format, args);
  return b;
}

std::string StringUtil::Concat(std::initializer_list<std::optional<std::string_view>> texts) {
  std::string& b = Buffer();
  for (const auto& t : texts)
    if (t) b += *t;
  return b;
}

std::string StringUtil::Concat(const std::vector<std::optional<std::string>>& texts) {
  std::string& b = Buffer();
  for (const auto& t : texts)
    if (t) b += *t;
  return b;
}

std::string StringUtil::ConcatObjects(std::initializer_list<Value> objects) {
  std::string& b = Buffer();
  for (const auto& o : objects)
    if (!o.IsNull()) b += o.ToString();
  return b;
}

std::string StringUtil::Concat(const std::vector<Value>& objects) {
  std::string& b = Buffer();
  for (const auto& o : objects) {
    // The part built so far stays in the buffer until the next Buffer() call clears it.
    if (o.IsNull()) throw NullReferenceError();
    b += o.ToString();
  }
  return b;
}

std::string StringUtil::Join(std::string_view separator, const std::vector<std::string>& texts) {
  std::string& b = Buffer();
  for (std::size_t i = 0; i < texts.size(); ++i) {
    b += texts[i];
    if (i + 1 < texts.size()) b += separator;
  }
  return b;
}

std::string StringUtil::Join(std::string_view separator, const std::vector<Value>& objects) {
  std::string& b = Buffer();
  for (std::size_t i = 0; i < objects.size(); ++i) {
    if (!objects[i].IsNull()) b += objects[i].ToString();
    // Decided by position, not by content: 1, null, 2 with "," gives "1,,2".
    if (i + 1 < objects.size()) b += separator;
  }
  return b;
}

std::string StringUtil::Combine(const std::vector<std::optional<std::string>>& values) {
  // Kept outside the shared buffer, which each Join empties. "a", "b", "c" grows as "a", "a/b",
  // "a/b/c", and a null at the end gives "a/b/".
  std::string result;
  for (const auto& v : values) {
    if (result.empty())
      result = v.value_or("");
    else
      result = Join("/", std::vector<std::string>{result, v.value_or("")});
  }
  return result;
}

}  // namespace Korvi
