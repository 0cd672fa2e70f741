#pragma once
// A callback that runs at most once, however many paths lead to it: a chain
// step ends either through its popup's own answer or, failing that, through
// the popup's close, and whichever comes first is the answer.

#include <functional>
#include <memory>
#include <type_traits>
#include <utility>

template <class... Args>
std::function<void(Args...)> CallOnce(std::type_identity_t<std::function<void(Args...)>> callback) {
  auto held = std::make_shared<std::function<void(Args...)>>(std::move(callback));
  return [held](Args... args) {
    if (!*held) return;
    auto call = std::move(*held);
    *held = nullptr;
    call(args...);
  };
}
