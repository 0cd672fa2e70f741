#include "platform/engine/StaticState.h"

#include <algorithm>
#include <vector>

namespace engine {
namespace {

// Built on first use: registrations run during static initialisation, in no
// fixed order between source files.
std::vector<StaticState::ResetFunction>& Resets() {
  static std::vector<StaticState::ResetFunction> resets;
  return resets;
}

}  // namespace

bool StaticState::Register(ResetFunction reset) {
  auto& resets = Resets();
  if (reset && std::find(resets.begin(), resets.end(), reset) == resets.end()) resets.push_back(reset);
  return true;
}

void StaticState::ResetAll() {
  for (ResetFunction reset : Resets()) reset();
}

}  // namespace engine
