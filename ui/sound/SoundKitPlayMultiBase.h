#pragma once
// Players that hold several sound records under keys, listed in the scene as
// text-keyed entries and converted to the key type when the component is
// first activated (SoundKitKeys.h). Later changes to `items` are not seen;
// UpdateInfo changes a record of the table.
//
//   SoundKitPlayMultiBase<>   the entries, and the two steps of the first activation
//   SoundKitPlayMultiBase<T>  the table and play / stop by key
//   SoundKitPlayEvent<T>      plays the record of each event of type T on the event bus

#include <map>
#include <type_traits>
#include <vector>

#include "framework/core/EventBusSubscriber.h"
#include "platform/engine/Behaviour.h"
#include "ui/sound/SoundKitItemInfo.h"
#include "ui/sound/SoundKitKeys.h"
#include "ui/sound/SoundKitUtil.h"

namespace Korvi {

template <class T = void>
class SoundKitPlayMultiBase;

template <>
class SoundKitPlayMultiBase<void> : public engine::Behaviour {
 public:
  std::vector<SoundKitItemEntry> items;

  virtual void PrepareTable() {}
  virtual void OnAwake() {}

  /// A table that cannot be made (a key listed twice or of no member) is an
  /// error of the scene: it is logged, and OnAwake does not run.
  void Awake() override {
    PrepareTable();
    OnAwake();
  }
};

template <class T>
class SoundKitPlayMultiBase : public SoundKitPlayMultiBase<> {
 public:
  std::map<T, SoundKitItemInfo> table;

  void PrepareTable() override { table = MakeSoundKitTable<T>(items); }

  /// The key's record, or null.
  virtual const SoundKitItemInfo* GetInfo(const T& key) const {
    auto it = table.find(key);
    return it == table.end() ? nullptr : &it->second;
  }
  /// Replaces the record of a key in the table; an absent key is ignored.
  virtual void UpdateInfo(const T& key, const SoundKitItemInfo& info) {
    if (auto it = table.find(key); it != table.end()) it->second = info;
  }
  virtual void Play(const T& key) {
    if (const SoundKitItemInfo* info = GetInfo(key)) SoundKitUtil::Play(*info);
  }
  virtual void Stop(const T& key, float fadeOut) {
    if (const SoundKitItemInfo* info = GetInfo(key)) SoundKitUtil::Stop(*info, fadeOut);
  }
};

template <class T>
requires std::is_enum_v<T>
class SoundKitPlayEvent : public SoundKitPlayMultiBase<T> {
 public:
  /// Listens until the game object is destroyed.
  void OnAwake() override { Listen(this, &SoundKitPlayEvent::OnEvent); }
  virtual void OnEvent(T e) { this->Play(e); }
};

}  // namespace Korvi
