#pragma once
// Data contexts: named sets of observable values. `DataContext<>` is the
// abstract context; a concrete one derives from `DataContext<Self>` and
// registers its entries in Init. The first read of DataContext<Self>::instance
// makes the context (construct, then Init: a base constructor cannot reach the
// derived Init in C++) and makes it the current context, which data setters bind to.

#include <map>
#include <memory>
#include <string>

#include "framework/core/PropertyData.h"

namespace Korvi {

template <class T = void>
class DataContext;

template <>
class DataContext<void> {
 public:
  using ValueChangedDelegate = Korvi::ValueChangedDelegate;

  virtual ~DataContext() = default;
  DataContext(const DataContext&) = delete;
  DataContext& operator=(const DataContext&) = delete;

  /// The current context: the last one made by DataContext<T>::instance; null until then.
  static DataContext* context() { return current_; }

  /// Registers entries; empty here.
  virtual void Init() {}
  /// A new key takes the provider. An existing key: with updateValueIfExists
  /// the stored provider keeps its place and listeners and takes the new
  /// provider's value; without, the new provider replaces it (the old one keeps
  /// its listeners, and hears nothing more from this context).
  virtual void AddData(const std::string& type, std::shared_ptr<IDataProvider> dataProvider, bool updateValueIfExists);
  /// The provider under the key, or null.
  virtual std::shared_ptr<IDataProvider> GetData(const std::string& type) const;
  /// Sets the value of a present key; an absent key is ignored.
  virtual void SetData(const std::string& type, const Value& value);

 protected:
  DataContext() = default;
  static void MakeCurrent(DataContext* context) { current_ = context; }

  std::map<std::string, std::shared_ptr<IDataProvider>> data;

 private:
  static inline DataContext* current_ = nullptr;  // weak: contexts live for the whole run
};

template <class T>
class DataContext : public DataContext<void> {
 public:
  /// Made on first read and kept for the run. T needs a default constructor
  /// reachable from here (public, or DataContext<T> as a friend).
  static T& instance() {
    if (!instance_) {
      std::unique_ptr<T> made(new T());
      made->Init();
      instance_ = std::move(made);
      MakeCurrent(instance_.get());
    }
    return *instance_;
  }
  static bool IsExistInstance() { return instance_ != nullptr; }

 private:
  static inline std::unique_ptr<T> instance_;
};

}  // namespace Korvi
