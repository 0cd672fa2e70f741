#include "game/manager/CatSeam.h"

#include "platform/engine/Random.h"
#include "shell/core/TimeUtil.h"

namespace CatSeam {

// SEAM(cat assembly): PlayerInfos is added here once it is joined in.
void AddPlayerInfos(engine::GameObject* /*managerObject*/) {}

// SEAM(cat assembly): becomes PlayerInfos::Init; until then the seeding it does is done here.
void InitPlayerInfos(engine::GameObject* /*managerObject*/) {
  engine::Random::InitState(static_cast<int>(TimeUtil::Now().Ticks()));
}

// SEAM(next-day check): becomes NextDayChecker::instance()->Init(); until then no day change is announced.
void InitNextDayChecker() {}

// SEAM(cat assembly): becomes the game manager's DeleteProfilePictures; until then no picture is saved.
void DeleteProfilePictures() {}

}  // namespace CatSeam
