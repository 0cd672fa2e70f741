#pragma once
// Relays: typed listener lists owned and dispatched by one object, while
// outsiders add and remove listeners through the relay's link, which has no
// Dispatch. `Relay<>` carries no arguments, `Relay<T>` to `Relay<T, U, V, W>`
// one to four.
//
// Persistent listeners run from the last added to the first, then one-time
// listeners (each taken out of the relay before it runs). A listener may
// remove itself or listeners that already ran. Removing one that has not run
// yet shifts the rest down, so the remover is called once more in its place;
// removing more than that ends the dispatch with the shared out-of-range
// error. Both rules are kept as they are: callers rely on the order.
//
// A listener made for a scene object reads as none once that object is
// destroyed (see Callback), so the dispatch that reaches it drops it instead
// of calling it. Components listen with Listen (EventBusSubscriber.h), which
// also removes the listener when the owner's game object is destroyed.

#include <cstdint>
#include <exception>
#include <memory>
#include <vector>

#include "foundation/runtime/Errors.h"
#include "framework/core/Callback.h"

namespace Korvi {

/// What a binding made by BindListener offers.
class IRelayBinding {
 public:
  virtual ~IRelayBinding() = default;
  virtual bool enabled() const = 0;
  virtual bool allowDuplicates() const = 0;
  virtual void allowDuplicates(bool value) = 0;
  virtual std::uint32_t listenerCount() const = 0;
  virtual bool Enable(bool enable) = 0;
};

/// The nine listener operations shared by a relay and its link.
template <typename... Args>
class IRelayLinkBase {
 public:
  using Listener = Callback<Args...>;
  virtual ~IRelayLinkBase() = default;
  virtual std::uint32_t listenerCount() const = 0;
  virtual std::uint32_t oneTimeListenersCount() const = 0;
  virtual bool Contains(const Listener& listener) const = 0;
  virtual bool AddListener(Listener listener, bool allowDuplicates = false) = 0;
  /// A binding over this relay, or null when nothing was added.
  virtual std::shared_ptr<IRelayBinding> BindListener(Listener listener, bool allowDuplicates = false) = 0;
  virtual bool AddOnce(Listener listener, bool allowDuplicates = false) = 0;
  virtual bool RemoveListener(const Listener& listener) = 0;
  virtual bool RemoveOnce(const Listener& listener) = 0;
  virtual void RemoveAll(bool removePersistentListeners = true, bool removeOneTimeListeners = true) = 0;
};

template <typename... Args>
using IRelayLink = IRelayLinkBase<Args...>;

template <typename... Args>
class RelayBinding final : public IRelayBinding {
 public:
  using Listener = Callback<Args...>;
  // The relay is held weakly: a binding that outlives its relay does nothing.
  RelayBinding(IRelayLinkBase<Args...>* relay, std::weak_ptr<void> relayAlive, Listener listener, bool allowDuplicates)
      : relay_(relay),
        alive_(std::move(relayAlive)),
        listener_(std::move(listener)),
        allowDuplicates_(allowDuplicates) {}

  bool enabled() const override { return enabled_; }
  bool allowDuplicates() const override { return allowDuplicates_; }
  void allowDuplicates(bool value) override { allowDuplicates_ = value; }
  std::uint32_t listenerCount() const override { return alive_.expired() ? 0 : relay_->listenerCount(); }

  bool Enable(bool enable) override {
    if (alive_.expired() || enable == enabled_) return false;
    if (enable) {
      if (!relay_->AddListener(listener_, allowDuplicates_)) return false;
      enabled_ = true;
      return true;
    }
    if (!relay_->RemoveListener(listener_)) return false;
    enabled_ = false;
    return true;
  }

 private:
  IRelayLinkBase<Args...>* relay_;  // weak, see alive_
  std::weak_ptr<void> alive_;
  Listener listener_;
  bool enabled_ = true;
  bool allowDuplicates_;
};

template <typename... Args>
class RelayBase : public IRelayLinkBase<Args...> {
 public:
  using Listener = Callback<Args...>;
  static constexpr const char* kOutOfRangeMessage =
      "Fewer listeners than expected. See guidelines in Relay on using RemoveListener and RemoveAll within Relay "
      "listeners.";

  RelayBase() : listeners_(1) {}
  RelayBase(const RelayBase&) = delete;
  RelayBase& operator=(const RelayBase&) = delete;

  std::uint32_t listenerCount() const override { return count_; }
  std::uint32_t oneTimeListenersCount() const override { return onceCount_; }
  std::uint32_t capacity() const { return static_cast<std::uint32_t>(listeners_.size()); }
  std::uint32_t oneTimeCapacity() const { return static_cast<std::uint32_t>(listenersOnce_.size()); }
  bool hasLink() const { return link_ != nullptr; }

  bool Contains(const Listener& listener) const override { return IndexOf(listeners_, count_, listener) >= 0; }

  bool AddListener(Listener listener, bool allowDuplicates = false) override {
    if (!allowDuplicates && Contains(listener)) return false;
    Append(listeners_, count_, std::move(listener));
    return true;
  }

  std::shared_ptr<IRelayBinding> BindListener(Listener listener, bool allowDuplicates = false) override {
    if (!AddListener(listener, allowDuplicates)) return nullptr;
    return std::make_shared<RelayBinding<Args...>>(this, alive_, std::move(listener), allowDuplicates);
  }

  bool AddOnce(Listener listener, bool allowDuplicates = false) override {
    if (!allowDuplicates && IndexOf(listenersOnce_, onceCount_, listener) >= 0) return false;
    Append(listenersOnce_, onceCount_, std::move(listener));
    return true;
  }

  bool RemoveListener(const Listener& listener) override { return Remove(listeners_, count_, listener); }
  bool RemoveOnce(const Listener& listener) override { return Remove(listenersOnce_, onceCount_, listener); }

  void RemoveAll(bool removePersistentListeners = true, bool removeOneTimeListeners = true) override {
    if (removePersistentListeners) {
      for (auto& l : listeners_) l = Listener();
      count_ = 0;
    }
    if (removeOneTimeListeners && onceCount_ != 0) {
      for (auto& l : listenersOnce_) l = Listener();
      onceCount_ = 0;
    }
  }

  /// The listener link, made on first read and the same afterwards.
  IRelayLink<Args...>& link() {
    if (!link_) link_ = std::make_unique<Link>(*this);
    return *link_;
  }

 protected:
  void DispatchTo(Args... args) {
    if (count_ != 0) {
      std::uint32_t i = count_ - 1;
      for (;;) {
        if (!listeners_[i]) {
          RemoveAt(listeners_, count_, i);
        } else {
          // Called through a copy: the listener may clear its own slot.
          Listener current = listeners_[i];
          current(args...);
        }
        if (i == 0) break;
        if (i > count_) std::rethrow_exception(OutOfRange());
        --i;
      }
    }
    if (onceCount_ != 0) {
      for (std::uint32_t n = onceCount_, i = n; i-- > 0;) {
        if (i >= onceCount_) continue;  // a one-time listener removed others meanwhile
        Listener current = std::move(listenersOnce_[i]);
        RemoveAt(listenersOnce_, onceCount_, i);
        if (current) current(args...);
      }
    }
  }

 private:
  class Link final : public IRelayLinkBase<Args...> {
   public:
    explicit Link(RelayBase& relay) : relay_(relay) {}
    std::uint32_t listenerCount() const override { return relay_.listenerCount(); }
    std::uint32_t oneTimeListenersCount() const override { return relay_.oneTimeListenersCount(); }
    bool Contains(const Listener& l) const override { return relay_.Contains(l); }
    bool AddListener(Listener l, bool d = false) override { return relay_.AddListener(std::move(l), d); }
    std::shared_ptr<IRelayBinding> BindListener(Listener l, bool d = false) override {
      return relay_.BindListener(std::move(l), d);
    }
    bool AddOnce(Listener l, bool d = false) override { return relay_.AddOnce(std::move(l), d); }
    bool RemoveListener(const Listener& l) override { return relay_.RemoveListener(l); }
    bool RemoveOnce(const Listener& l) override { return relay_.RemoveOnce(l); }
    void RemoveAll(bool p = true, bool o = true) override { relay_.RemoveAll(p, o); }

   private:
    RelayBase& relay_;
  };

  static std::exception_ptr OutOfRange() {
    // One error object per relay type, raised every time.
    static const std::exception_ptr error = std::make_exception_ptr(OutOfRangeError(kOutOfRangeMessage));
    return error;
  }

  static int IndexOf(const std::vector<Listener>& list, std::uint32_t count, const Listener& listener) {
    for (std::uint32_t i = 0; i < count; ++i)
      if (list[i] == listener) return static_cast<int>(i);
    return -1;
  }

  static void Append(std::vector<Listener>& list, std::uint32_t& count, Listener listener) {
    if (count == list.size()) list.resize(list.empty() ? 1 : 2 * static_cast<std::size_t>(count));
    list[count++] = std::move(listener);
  }

  static void RemoveAt(std::vector<Listener>& list, std::uint32_t& count, std::uint32_t index) {
    for (std::uint32_t i = index; i + 1 < count; ++i) list[i] = std::move(list[i + 1]);
    list[count - 1] = Listener();
    --count;
  }

  static bool Remove(std::vector<Listener>& list, std::uint32_t& count, const Listener& listener) {
    int i = IndexOf(list, count, listener);
    if (i < 0) return false;
    RemoveAt(list, count, static_cast<std::uint32_t>(i));
    return true;
  }

  std::vector<Listener> listeners_;
  std::uint32_t count_ = 0;
  std::vector<Listener> listenersOnce_;
  std::uint32_t onceCount_ = 0;
  std::unique_ptr<Link> link_;
  std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};

template <typename... Args>
class Relay final : public RelayBase<Args...> {
 public:
  void Dispatch(Args... args) { this->DispatchTo(args...); }
};

}  // namespace Korvi
