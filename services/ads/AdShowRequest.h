#pragma once
// One request to show an ad, made for each show call. Whatever comes first
// answers it, and only that: the ad's event, the loading time-out, a newer
// request that replaces it, or the ad being dropped. Every later answer does
// nothing, so a requester is never told twice (a second "true" would grant a
// reward twice) and is told something once.
//
// Main thread only, as every answer runs in a check routine or a hook.

#include <functional>
#include <memory>

class AdShowRequest : public std::enable_shared_from_this<AdShowRequest> {
 public:
  using OnAnswer = std::function<void(bool)>;

  static std::shared_ptr<AdShowRequest> Make(OnAnswer onAnswer) {
    return std::make_shared<AdShowRequest>(std::move(onAnswer));
  }
  explicit AdShowRequest(OnAnswer onAnswer) : onAnswer_(std::move(onAnswer)) {}

  /// Answers the requester unless it was answered already; true when this call answered.
  bool Answer(bool result) {
    if (answered_) return false;
    answered_ = true;
    OnAnswer taken = std::move(onAnswer_);
    onAnswer_ = nullptr;
    if (taken) taken(result);
    return true;
  }
  bool answered() const { return answered_; }

  /// A callback that answers this request, for those who answer it from
  /// outside (the loading time-out holds one).
  OnAnswer Answerer() {
    return [self = shared_from_this()](bool result) { self->Answer(result); };
  }

 private:
  OnAnswer onAnswer_;
  bool answered_ = false;
};
