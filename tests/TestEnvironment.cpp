// Linked into every test program: no test may open a real window or audio
// device, every test finds the project's assets, whoever starts it, and shows
// numbers as under the C locale whatever the developer's own (a test of the
// locale itself runs a child with CUSHION_TEST_LOCALE).

#include <cstdlib>

namespace {

struct TestEnvironment {
  TestEnvironment() {
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    setenv("CUSHION_ASSETS_DIR", CUSHION_TEST_ASSETS_DIR, 0);
    const char* locale = std::getenv("CUSHION_TEST_LOCALE");
    setenv("LC_ALL", locale != nullptr && *locale != '\0' ? locale : "C", 1);
  }
};

const TestEnvironment environment;

}  // namespace
