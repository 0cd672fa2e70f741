/*
 * Keeps one provider per key in a map that adding, reading and setting all search by exact key.
 */
#include "framework/core/DataContext.h"

namespace Korvi {

void DataContext<void>::AddData(const std::string& type, std::shared_ptr<IDataProvider> dataProvider,
                                bool updateValueIfExists) {
  auto it = data.find(type);
  if (it == data.end()) {
    data.emplace(type, std::move(dataProvider));
  } else if (!updateValueIfExists) {
    it->second = std::move(dataProvider);
  } else if (dataProvider) {
    // Only the value moves across, so pointers already handed out by GetData stay current; a null
    // new provider changes nothing here.
    it->second->SetValue(dataProvider->GetValue());
  }
}

std::shared_ptr<IDataProvider> DataContext<void>::GetData(const std::string& type) const {
  auto it = data.find(type);
  return it == data.end() ? nullptr : it->second;
}

void DataContext<void>::SetData(const std::string& type, const Value& value) {
  auto it = data.find(type);
  if (it != data.end() && it->second) it->second->SetValue(value);
}

}  // namespace Korvi
