// Linked into every test program: no test may open a real window or audio
// device, and every test finds the project's assets, whoever starts it.

#include <cstdlib>

namespace {

struct TestEnvironment {
  TestEnvironment() {
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    setenv("CUSHION_ASSETS_DIR", CUSHION_TEST_ASSETS_DIR, 0);
  }
};

const TestEnvironment environment;

}  // namespace
