#pragma once
// Ref<T>: the weak handle that components, callbacks and caches use to hold a
// scene object. It reads null once the object is destroyed, so that a stale
// handle can be tested instead of dereferenced after the object is gone.

#include <compare>
#include <concepts>
#include <cstddef>
#include <memory>
#include <stdexcept>
#include <string>

namespace engine {

/// Thrown when a dead or empty Ref is dereferenced with -> or *. It is a
/// normal exception: the frame loop logs it and goes on.
class MissingReferenceError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

namespace detail {
/// Shared between an object and every Ref to it; outlives the object.
struct Anchor {
  bool alive = true;
};
}  // namespace detail

template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  /// Holds `object` (which may be null). T must derive from engine::Object.
  Ref(T* object) : ptr_(object) {
    if (object) anchor_ = object->anchor();
  }
  template <class U>
  requires std::convertible_to<U*, T*> Ref(const Ref<U>& other) : anchor_(other.anchor_), ptr_(other.ptr_) {}

  /// The object, or null once it has been destroyed.
  T* get() const { return anchor_ && anchor_->alive ? ptr_ : nullptr; }
  /// The object; throws MissingReferenceError when it is gone.
  T* operator->() const { return Checked(); }
  T& operator*() const { return *Checked(); }
  explicit operator bool() const { return get() != nullptr; }
  operator T*() const { return get(); }

  /// True when this handle once held an object that has since been destroyed.
  bool expired() const { return anchor_ && !anchor_->alive; }
  void reset() {
    anchor_.reset();
    ptr_ = nullptr;
  }

  friend bool operator==(const Ref& a, const Ref& b) { return a.get() == b.get(); }
  friend bool operator==(const Ref& a, std::nullptr_t) { return a.get() == nullptr; }
  friend bool operator==(const Ref& a, const T* b) { return a.get() == b; }

 private:
  template <class U>
  friend class Ref;
  T* Checked() const {
    T* p = get();
    if (!p)
      throw MissingReferenceError(expired() ? "the object held by this Ref has been destroyed"
                                            : "the Ref holds no object");
    return p;
  }
  std::shared_ptr<detail::Anchor> anchor_;
  T* ptr_ = nullptr;  // weak: valid only while anchor_->alive
};

}  // namespace engine
