#pragma once
// Hook: a call that a lower layer makes into a layer above it, which the
// program's start-up installs (no library links upward). Every hook behaves
// the same way while it is empty: the first call logs one error line naming
// it, and every call returns the hook's safe default (its fallback, or a
// value-initialised result), so a forgotten installation shows in the log
// instead of as a crash far from its cause.
//
// A hook made with a name is listed by Hooks::Empty while it is empty, which
// is how the start-up proves that it installed everything. Declare hooks at
// namespace scope (or as static members), so that every hook of a linked
// library is listed before main runs. A hook made from a function alone (a
// value passed to a Set* call) has no name and is not listed; assigning it to
// a named hook copies only the function.

#include <atomic>
#include <functional>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

namespace engine {

class HookBase {
 public:
  HookBase(const HookBase& other);
  HookBase& operator=(const HookBase&) { return *this; }
  virtual ~HookBase();
  const char* name() const { return name_; }
  virtual bool installed() const = 0;

 protected:
  explicit HookBase(const char* name);
  /// Logs "[Hook] <name> is not installed ..." once, until the hook is installed again.
  void ReportMissing() const;
  void Rearm() { reported_ = false; }

 private:
  const char* name_ = nullptr;
  mutable std::atomic<bool> reported_{false};
};

template <class Signature>
class Hook;

template <class R, class... A>
class Hook<R(A...)> : public HookBase {
 public:
  using Function = std::function<R(A...)>;

  /// A named, listed hook; `fallback` (if any) is what a call returns while it is empty.
  explicit Hook(const char* name, Function fallback = nullptr) : HookBase(name), fallback_(std::move(fallback)) {}
  /// An unnamed hook holding `f`: the value of a Set* call.
  template <class F, class = std::enable_if_t<std::is_constructible_v<Function, F> &&
                                              !std::is_base_of_v<HookBase, std::decay_t<F>>>>
  Hook(F&& f) : HookBase(nullptr), fn_(std::forward<F>(f)) {}  // NOLINT: implicit on purpose
  Hook() : HookBase(nullptr) {}
  Hook(const Hook& other) = default;
  Hook& operator=(const Hook& other) {
    Install(other.fn_);
    return *this;
  }
  template <class F, class = std::enable_if_t<std::is_constructible_v<Function, F> &&
                                              !std::is_base_of_v<HookBase, std::decay_t<F>>>>
  Hook& operator=(F&& f) {
    Install(Function(std::forward<F>(f)));
    return *this;
  }

  /// Null empties the hook.
  void Install(Function f) {
    fn_ = std::move(f);
    Rearm();
  }
  bool installed() const override { return static_cast<bool>(fn_); }
  explicit operator bool() const { return installed(); }

  R operator()(A... args) const {
    if (fn_) return fn_(std::forward<A>(args)...);
    ReportMissing();
    if (fallback_) return fallback_(std::forward<A>(args)...);
    if constexpr (!std::is_void_v<R>) return R{};
  }

 private:
  Function fn_;
  Function fallback_;
};

class Hooks {
 public:
  /// The names of the listed hooks that are empty now, sorted.
  static std::vector<std::string> Empty();
};

}  // namespace engine
