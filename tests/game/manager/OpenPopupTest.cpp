// The checked opener of the game manager: a popup opens as the class its
// caller asks for, or not at all.

#include <gtest/gtest.h>

#include <string>

#include "game/manager/GameManager.h"
#include "game/screens/common/PanelError.h"
#include "tests/game/GameTestSupport.h"

namespace {

using Korvi::PopupType;

struct OpenCase {
  const char* name;
  PopupType type;
  /// Opens `type` through the checked opener as some class; the answer as a PopupBase.
  PopupBase* (*open)(GameManager&, PopupType);
  bool openFirst;  // the same type is opened once before
  bool opens;
  bool logsMismatch;
};

PopupBase* AsNoted(GameManager& m, PopupType t) { return m.Open<gametest::NotedPopup>(t); }
PopupBase* AsError(GameManager& m, PopupType t) { return m.Open<PanelError>(t); }

// In the lobby fixture exitGame is a plain noted popup and vask_Error a noted error popup.
const OpenCase kCases[] = {
    {"TheRegisteredClassOpens", PopupType::exitGame, AsNoted, false, true, false},
    {"ADerivedClassOpensAsItsBase", PopupType::vask_Error, AsError, false, true, false},
    {"ASecondOpenWhileItIsOpenIsRefused", PopupType::exitGame, AsNoted, true, false, false},
    {"AnotherClassIsLoggedAndStaysClosed", PopupType::exitGame, AsError, false, false, true},
    {"AnUnregisteredTypeIsRefusedWithoutAWord", PopupType::Review, AsNoted, false, false, false},
};

class OpenPopupTest : public gametest::LobbyTest, public ::testing::WithParamInterface<OpenCase> {};

TEST_P(OpenPopupTest, OpensOnlyAsTheRegisteredClassAndOnlyOnce) {
  const OpenCase& c = GetParam();
  BuildLobby();
  if (c.openFirst) {
    ASSERT_NE(c.open(*manager, c.type), nullptr);
  }
  const std::size_t openBefore = popups->openPopups.size();
  ClearLogs();

  PopupBase* opened = c.open(*manager, c.type);

  EXPECT_EQ(opened != nullptr, c.opens);
  if (opened) {
    EXPECT_EQ(opened, manager->GetOpeningPopup(c.type));
  }
  EXPECT_EQ(popups->openPopups.size(), openBefore + (c.opens ? 1 : 0));
  const std::string mismatch = "[GameManager] OpenPopup:: " + std::string(Korvi::ToString(c.type)) + " is a ";
  EXPECT_EQ(CountLogs(mismatch, engine::LogType::Error), c.logsMismatch ? 1 : 0);
  if (c.logsMismatch) {
    EXPECT_TRUE(LogContains("is a gametest::NotedAs<PopupBase>, not a PanelError; it stays closed"));
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, OpenPopupTest, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<OpenCase>& info) { return std::string(info.param.name); });

}  // namespace
