#pragma once
// The engine vendor's online services on a desktop: nothing to reach, so the
// initialisation only follows a script. By default it succeeds one frame
// after it was asked for; tests script it to throw, or to never finish, as a
// phone without network can. The game only asks for the state and starts the
// initialisation with an environment name.

#include <string>

#include "platform/engine/Task.h"

namespace engine {

enum class ServicesInitializationState { Uninitialized, Initializing, Initialized };

class VendorServices {
 public:
  enum class Outcome {
    Succeed,  // initialised after `frames` frames
    Throw,    // the initialisation fails at once with std::runtime_error; the state stays initialising
    Never,    // stays initialising for ever
  };

  static VendorServices& Instance();
  /// Uninitialised again, with the default script.
  void Reset();

  void Script(Outcome outcome, int frames = 1) {
    outcome_ = outcome;
    frames_ = frames;
  }

  ServicesInitializationState state() const { return state_; }
  /// Starts the initialisation for `environmentName` (state: initialising) and
  /// completes as the script says. Asked again while initialising or
  /// initialised, it starts nothing and completes once initialised.
  Task<> InitializeAsync(std::string environmentName);

  /// How often InitializeAsync was called, and with which name last.
  int initializeCalls() const { return initializeCalls_; }
  const std::string& environmentName() const { return environmentName_; }

 private:
  Task<> Run();

  ServicesInitializationState state_ = ServicesInitializationState::Uninitialized;
  Outcome outcome_ = Outcome::Succeed;
  int frames_ = 1;
  int initializeCalls_ = 0;
  std::string environmentName_;
};

}  // namespace engine
