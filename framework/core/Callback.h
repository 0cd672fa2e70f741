#pragma once
// A callback with an identity, for the listener lists whose subscribers are
// found again by "the same function on the same object" (the event bus, the
// relays). C++ lambdas and std::function cannot be compared, so a callback
// remembers what it was made from:
//   - an object and one of its member functions: equal to any callback made
//     from the same object and the same member function;
//   - a free function: equal to callbacks of the same function;
//   - an owner and a key chosen by the caller: equal when both match;
//   - any other function object: equal only to copies of itself.
// A scene object (anything derived from engine::Object) is held weakly: once
// it is destroyed the callback reads as none and calling it does nothing, so
// a list that still holds it never calls into a dead object and drops it when
// it next meets it. Scene objects are told apart by their instance id, which
// no later object reuses, so a new object at a dead one's address is never
// taken for it. Any other bound object is held by raw pointer; whoever
// subscribes it removes it before it goes away.

#include <atomic>
#include <concepts>
#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <typeinfo>
#include <utility>

#include "platform/engine/Object.h"
#include "platform/engine/Ref.h"

namespace Korvi {

class CallbackIdentity {
 public:
  CallbackIdentity() = default;

  template <typename C, typename MemberPointer>
  static CallbackIdentity Member(const C* object, MemberPointer fn) {
    static_assert(sizeof(MemberPointer) <= kMaxBytes, "member function pointer too large");
    CallbackIdentity id;
    id.kind_ = Kind::Member;
    id.object_ = object;
    if constexpr (std::derived_from<C, engine::Object>) {
      if (object) id.instance_ = object->GetInstanceID();
    }
    id.type_ = &typeid(MemberPointer);
    std::memcpy(id.bytes_, &fn, sizeof(MemberPointer));
    return id;
  }

  template <typename FunctionPointer>
  static CallbackIdentity Free(FunctionPointer fn) {
    static_assert(sizeof(FunctionPointer) <= kMaxBytes, "function pointer too large");
    CallbackIdentity id;
    id.kind_ = Kind::Free;
    id.type_ = &typeid(FunctionPointer);
    std::memcpy(id.bytes_, &fn, sizeof(FunctionPointer));
    return id;
  }

  static CallbackIdentity Keyed(const void* owner, std::uintptr_t key) {
    CallbackIdentity id;
    id.kind_ = Kind::Keyed;
    id.object_ = owner;
    std::memcpy(id.bytes_, &key, sizeof(key));
    return id;
  }

  static CallbackIdentity Unique() {
    static std::atomic<std::uintptr_t> next{1};
    CallbackIdentity id;
    id.kind_ = Kind::Unique;
    std::uintptr_t n = next.fetch_add(1);
    std::memcpy(id.bytes_, &n, sizeof(n));
    return id;
  }

  bool empty() const { return kind_ == Kind::None; }
  const void* object() const { return object_; }

  friend bool operator==(const CallbackIdentity& a, const CallbackIdentity& b) {
    return a.kind_ == b.kind_ && a.instance_ == b.instance_ && a.object_ == b.object_ && a.type_ == b.type_ &&
           std::memcmp(a.bytes_, b.bytes_, kMaxBytes) == 0;
  }

  std::size_t Hash() const {
    std::size_t h = std::hash<const void*>()(object_) ^ (static_cast<std::size_t>(kind_) << 1) ^
                    (static_cast<std::size_t>(static_cast<unsigned>(instance_)) << 8);
    for (unsigned char b : bytes_) h = h * 131 + b;
    return h;
  }

 private:
  enum class Kind : std::uint8_t { None, Member, Free, Keyed, Unique };
  static constexpr std::size_t kMaxBytes = 2 * sizeof(void*);

  Kind kind_ = Kind::None;
  int instance_ = 0;  // the scene object's instance id; 0 for any other object
  const void* object_ = nullptr;
  const std::type_info* type_ = nullptr;
  unsigned char bytes_[kMaxBytes] = {};
};

template <typename... Args>
class Callback {
 public:
  /// The "none" callback: calling it is an error, it equals only other none callbacks.
  Callback() = default;

  template <typename C>
  Callback(C* object, void (C::*fn)(Args...))
      : id_(CallbackIdentity::Member(object, fn)),
        target_(Make([object, fn](Args... args) { (object->*fn)(args...); }, OwnerOf(object))) {}

  template <typename C>
  Callback(const C* object, void (C::*fn)(Args...) const)
      : id_(CallbackIdentity::Member(object, fn)),
        target_(Make([object, fn](Args... args) { (object->*fn)(args...); }, OwnerOf(object))) {}

  Callback(void (*fn)(Args...)) : id_(CallbackIdentity::Free(fn)), target_(Make(fn)) {}  // NOLINT: implicit on purpose

  /// A function object whose identity is (owner, key).
  template <typename F>
  static Callback Keyed(const void* owner, std::uintptr_t key, F&& f) {
    Callback c;
    c.id_ = CallbackIdentity::Keyed(owner, key);
    c.target_ = Make(std::forward<F>(f));
    return c;
  }

  /// Equal to Callback(object, fn) and owned by the same scene object, but
  /// calls `f` instead: for a member function reached through a guard.
  template <typename C, typename F>
  static Callback Guarded(C* object, void (C::*fn)(Args...), F&& f) {
    Callback c;
    c.id_ = CallbackIdentity::Member(object, fn);
    c.target_ = Make(std::forward<F>(f), OwnerOf(object));
    return c;
  }

  /// A function object equal only to copies of the returned callback.
  template <typename F>
  static Callback Anonymous(F&& f) {
    Callback c;
    c.id_ = CallbackIdentity::Unique();
    c.target_ = Make(std::forward<F>(f));
    return c;
  }

  /// False for the none callback and once the scene object it was made for is destroyed.
  explicit operator bool() const { return target_ && !target_->owner.expired(); }
  /// True once the scene object it was made for has been destroyed.
  bool expired() const { return target_ && target_->owner.expired(); }
  /// The scene object it was made for, held weakly; empty for any other callback.
  const engine::Ref<const engine::Object>& owner() const { return target_ ? target_->owner : kNoOwner; }

  /// Calling a none callback throws std::bad_function_call; calling one whose
  /// scene object is gone does nothing.
  void operator()(Args... args) const {
    if (!target_) throw std::bad_function_call();
    if (target_->owner.expired()) return;
    target_->call(args...);
  }

  const CallbackIdentity& identity() const { return id_; }

  friend bool operator==(const Callback& a, const Callback& b) { return a.id_ == b.id_; }

 private:
  struct Target {
    std::function<void(Args...)> call;
    engine::Ref<const engine::Object> owner;  // weak
  };
  inline static const engine::Ref<const engine::Object> kNoOwner;

  template <typename C>
  static engine::Ref<const engine::Object> OwnerOf(const C* object) {
    if constexpr (std::derived_from<C, engine::Object>)
      return engine::Ref<const engine::Object>(object);
    else
      return {};
  }

  template <typename F>
  static std::shared_ptr<const Target> Make(F&& f, engine::Ref<const engine::Object> owner = {}) {
    return std::make_shared<const Target>(Target{std::function<void(Args...)>(std::forward<F>(f)), std::move(owner)});
  }

  CallbackIdentity id_;
  // Shared so that copying a callback never allocates and a copy held during a
  // call keeps the function alive even when its list slot is cleared meanwhile.
  std::shared_ptr<const Target> target_;
};

struct CallbackIdentityHash {
  std::size_t operator()(const CallbackIdentity& id) const { return id.Hash(); }
};

}  // namespace Korvi
