/*
 * Plays a scripted start-up of online services on one shared instance. The first InitializeAsync
 * moves the state to initialising and starts Run, which throws, waits for ever or counts frames;
 * calls made after that only wait for the state Run sets last.
 */
#include "platform/sdk/VendorServices.h"

#include <stdexcept>

#include "platform/engine/StaticState.h"

namespace engine {

namespace {
void ResetVendorServices() { VendorServices::Instance().Reset(); }
const bool registered = StaticState::Register(&ResetVendorServices);
}  // namespace

VendorServices& VendorServices::Instance() {
  static VendorServices services;
  return services;
}

// The call count, the stored name and the script go back to their defaults along with the state.
void VendorServices::Reset() { *this = VendorServices(); }

Task<> VendorServices::InitializeAsync(std::string environmentName) {
  ++initializeCalls_;
  environmentName_ = std::move(environmentName);
  if (state_ == ServicesInitializationState::Uninitialized) {
    // Set before Run, so that a second call made during the wait does not start another run.
    state_ = ServicesInitializationState::Initializing;
    return Run();
  }
  auto initialised = [this] { return state_ == ServicesInitializationState::Initialized; };
  return Task<>::WaitUntil(initialised);
}

Task<> VendorServices::Run() {
  if (outcome_ == Outcome::Throw) throw std::runtime_error("the vendor services cannot be reached");
  if (outcome_ == Outcome::Never) {
    auto never = [] { return false; };
    Task<> wait = Task<>::WaitUntil(never);
    co_await wait;
  }
  Task<> delay = Task<>::DelayFrame(frames_);
  co_await delay;
  state_ = ServicesInitializationState::Initialized;
}

}  // namespace engine
