/*
 * Drives the game manager through lobbies built by shared fixtures and checks what it leaves in
 * the player's stored data, the event bus and the log. BuildLobby() returns with the start-up
 * finished, while BuildLobby(false) returns before that, so a test can step frames and watch the
 * start-up happen. Stored values, table singletons and the current level and puzzle are shared
 * state, so each test sets what it needs before the call it examines. One fixture skips the lobby
 * and writes its own level table instead.
 */
#include "game/manager/GameManager.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <filesystem>
#include <fstream>

#include "framework/core/EventBus.h"
#include "platform/engine/Random.h"
#include "platform/engine/Subscription.h"
#include "platform/sdk/VendorServices.h"
#include "puzzle/tables/TableLevelPack.h"
#include "puzzle/tables/TablePuzzle.h"
#include "shell/core/TimeUtil.h"
#include "shell/run/GlobalData.h"
#include "shell/storage/UserStorage.h"
#include "tests/game/GameTestSupport.h"
#include "tests/puzzle/tables/TablesFixture.h"

namespace {

using engine::ServicesInitializationState;
using engine::VendorServices;
using Korvi::GameEventType;
using Korvi::PopupType;
using Korvi::SceneType;
using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::Not;

class GameManagerTest : public gametest::LobbyTest {
 protected:
  // The start-up counts as done once the back key control exists; the vendor cases poll this
  // rather than a flag of the manager.
  bool Started() { return manager->backButtonControl.get() != nullptr; }
};

// Notes the transition's opening, with whether the back key is in place by then.
struct TransitionWatch {
  // Not owned; the watch is a local of the test it points to.
  gametest::LobbyTest* test;
  void On(GameEventType type, const Korvi::Value& param) {
    // The event carries the popup type as an int, hence the cast. Other panels that open are
    // passed over, so only a transition adds a line.
    if (type == GameEventType::OpenPanel && param.Get<int>() == static_cast<int>(PopupType::transition))
      gametest::Note(std::string("transition opens") + (test->manager->backButtonControl ? " after the back key" : ""));
  }
};

TEST_F(GameManagerTest, TheLobbyStartsItsServicesInOrderAndEndsOnTheTitle) {
  TransitionWatch watch{this};
  // Subscribed before the lobby is built, because the events of interest are sent during the
  // start-up itself.
  engine::Subscription heard = Korvi::EventBus::Subscribe(&watch, &TransitionWatch::On);
  // Stored as off beforehand, so that a start-up which reset the switch to on would show in the
  // check below.
  UserStorage::SetBgm(false);
  BuildLobby();
  Korvi::EventBus::Unsubscribe(&watch, &TransitionWatch::On);
  // ElementsAre matches the whole list, so a "transition opens" line from the watch, an extra step
  // or a swapped pair fails the test.
  EXPECT_THAT(lines, ElementsAre("pool Init", "popup Init exitGame", "popup Init vask_Error", "Init title",
                                 "Hide title", "Init SelectLevel", "Hide SelectLevel", "Init SelectStage",
                                 "Hide SelectStage", "controller Init", "Init Game", "Hide Game", "coins Init",
                                 "Show title", "Enter title"))
      << "the first view comes at once: no cover opens over the empty screen";
  EXPECT_EQ(GameManager::instance(), manager);
  EXPECT_FALSE(UserStorage::Bgm()) << "the stored switches are applied again, not reset";
  EXPECT_EQ(VendorServices::Instance().environmentName(), "production");
}

TEST_F(GameManagerTest, TheStartedManagerHearsTheDayChangeOnce) {
  BuildLobby();
  UserStorage::SetPlayDays(4);
  UserStorage::SetAttendance(false);
  UserStorage::SetAttendanceReward(true);
  // An old run day, so the checks below can see today being stored in its place.
  UserStorage::SetRunTimeDay(1);
  // Sent by hand, without the day checker. A manager subscribed twice would count twice and leave
  // 6 play days instead of 5.
  Korvi::EventBus::Dispatch(GameEventType::NextDay);
  EXPECT_EQ(UserStorage::PlayDays(), 5) << "one day, however many passed";
  EXPECT_TRUE(UserStorage::Attendance());
  EXPECT_FALSE(UserStorage::AttendanceReward());
  const Korvi::DateTime now = TimeUtil::Now();
  EXPECT_EQ(UserStorage::RunTimeYear(), now.Year());
  EXPECT_EQ(UserStorage::RunTimeDay(), TimeUtil::DayOfYear(now));
}

struct VendorCase {
  const char* name;
  // The state the services are brought to before the lobby exists.
  ServicesInitializationState before;  // the splash's doing
  VendorServices::Outcome outcome;
  // Handed to the scripted services; it also sets how long the test steps when the splash has to
  // finish first.
  int frames;
  // 1 where nobody has begun the initialisation, 0 where the splash has already begun or finished
  // it.
  int managerCalls;     // initialisations the manager asks for
  double startsWithin;  // seconds of real time
  // Together with startsWithin this brackets the start: for "never ready" it must fall between 9.8
  // and 10.2 seconds.
  double notStartedAt;  // seconds of real time; < 0: no check
  bool warned;
};

class VendorServicesTest : public GameManagerTest, public ::testing::WithParamInterface<VendorCase> {};

TEST_P(VendorServicesTest, TheStartUpWaitsForTheVendorsServicesAtMostTenSeconds) {
  const VendorCase c = GetParam();
  VendorServices& services = VendorServices::Instance();
  services.Script(c.outcome, c.frames);
  // Plays the splash's part. For Initializing the call is only begun and left running; for
  // Initialized frames are stepped until it has ended.
  if (c.before != ServicesInitializationState::Uninitialized) {
    services.InitializeAsync("production").Forget();
    // One frame more than scripted, so the outcome has surely landed before the state is asserted.
    if (c.before == ServicesInitializationState::Initialized) StepFrames(c.frames + 1);
    ASSERT_EQ(services.state(), c.before);
  }
  // Taken after the splash's own call, so the difference below counts only the calls the manager
  // makes.
  const int callsBefore = services.initializeCalls();
  BuildLobby(false);
  const double began = clock.Now();
  if (c.notStartedAt >= 0) {
    StepSeconds(c.notStartedAt);
    EXPECT_FALSE(Started()) << c.name;
  }
  // Steps only the time that is left: after 9.8 seconds of the "never ready" case, about 0.4
  // remain to reach 10.2 and cross the ten-second limit.
  StepSeconds(c.startsWithin - (clock.Now() - began));
  EXPECT_TRUE(Started()) << c.name;
  EXPECT_EQ(services.initializeCalls() - callsBefore, c.managerCalls) << c.name;
  // An initialisation that throws lets the game start at once and without this warning; it belongs
  // to the timeout alone.
  EXPECT_EQ(LogContains("vendor services are not ready after 10 s"), c.warned) << c.name;
}

// In the second case the splash's 120 frames are still running at 1.5 seconds and over by 2.5, so
// the manager must wait for a call it did not make.
INSTANTIATE_TEST_SUITE_P(
    ByState, VendorServicesTest,
    ::testing::Values(VendorCase{"uninitialised", ServicesInitializationState::Uninitialized,
                                 VendorServices::Outcome::Succeed, 1, 1, 0.2, -1, false},
                      VendorCase{"initialising from the splash", ServicesInitializationState::Initializing,
                                 VendorServices::Outcome::Succeed, 120, 0, 2.5, 1.5, false},
                      VendorCase{"initialised by the splash", ServicesInitializationState::Initialized,
                                 VendorServices::Outcome::Succeed, 1, 0, 0.1, -1, false},
                      VendorCase{"the initialisation throws", ServicesInitializationState::Uninitialized,
                                 VendorServices::Outcome::Throw, 1, 1, 0.1, -1, false},
                      VendorCase{"never ready", ServicesInitializationState::Uninitialized,
                                 VendorServices::Outcome::Never, 1, 1, 10.2, 9.8, true}));

TEST_F(GameManagerTest, LazyEnterLoadsTheTablesGrantsTheCushionAndTurnsTheFirstAttendance) {
  BuildLobby();
  // First attendance on and attendance off is the one starting point from which LazyEnter must
  // flip both.
  UserStorage::SetFirstAttendance(true);
  UserStorage::SetAttendance(false);
  manager->LazyEnter();
  EXPECT_FALSE(UserStorage::FirstAttendance());
  EXPECT_TRUE(UserStorage::Attendance());
  EXPECT_TRUE(UserStorage::HasItem(26));
  EXPECT_TRUE(TablePuzzle::instance()->IsInit());
  EXPECT_GT(TableLevelPack::instance()->GetLevelCount(), 0);
  EXPECT_EQ(UserStorage::RunTimeDay(), TimeUtil::DayOfYear(TimeUtil::Now()));
  // The first call has used up the first attendance, so switching attendance off again shows that
  // a second entry leaves it alone.
  UserStorage::SetAttendance(false);
  manager->LazyEnter();
  EXPECT_FALSE(UserStorage::Attendance()) << "only the first attendance turns it on";
}

TEST_F(GameManagerTest, LazyEnterDeletesProfilePicturesOnlyBeforeAFirstClear) {
  BuildLobby();
  // The kept case runs first; the second pass writes the picture anew and expects it gone.
  for (bool cleared : {true, false}) {
    const std::filesystem::path picture = GameManager::GetCatProfilePicFilePath(3);
    // An ofstream creates no folders and fails silently, which would make the deletion check pass
    // for nothing.
    std::filesystem::create_directories(picture.parent_path());
    std::ofstream(picture) << "png";
    UserStorage::SetIsFirstStageCleared(cleared);
    manager->LazyEnter();
    EXPECT_EQ(std::filesystem::exists(picture), cleared) << (cleared ? "after a first clear" : "before it");
  }
}

TEST_F(GameManagerTest, LevelQueriesFollowTheFirstStageOfEachLevel) {
  BuildLobby();
  // The level queries and the star total read the tables, so these must be loaded before the first
  // query.
  LoadTables();
  std::vector<int> unlockedEvents;
  struct Watch {
    std::vector<int>* ids;
    void On(GameEventType type, const Korvi::Value& param) {
      // The event's value is the id of the level that was unlocked.
      if (type == GameEventType::OnUnlockLevel) ids->push_back(param.Get<int>());
    }
  } watch{&unlockedEvents};
  engine::Subscription heard = Korvi::EventBus::Subscribe(&watch, &Watch::On);

  EXPECT_FALSE(GameManager::IsLevelLocked(1));
  EXPECT_TRUE(GameManager::IsLevelLocked(2));
  // Kept as a baseline, so the test asks for one more level rather than a fixed number that
  // depends on the table.
  const int homeBefore = GameManager::GetUnlockedLevelCount("normal");
  EXPECT_THAT(GameManager::GetUnlockedLevelIds(), Not(Contains(2)));
  GameManager::UnlockLevel(2);
  EXPECT_TRUE(GameManager::IsLevelUnlocked(2));
  // Compared before level 101 is unlocked, since that would add a second id to the list.
  EXPECT_EQ(unlockedEvents, std::vector<int>{2});
  EXPECT_EQ(GameManager::GetUnlockedLevelCount("normal"), homeBefore + 1);
  EXPECT_THAT(GameManager::GetUnlockedLevelIds(), Contains(2));
  EXPECT_THAT(GameManager::GetUnlockedLevelIds(), Not(Contains(TableLevelPack::DAILY_LEVEL_ID)));

  EXPECT_EQ(GameManager::GetUnlockedLevelCount("travel"), 0);
  GameManager::UnlockLevel(101);
  EXPECT_EQ(GameManager::GetUnlockedLevelCount("travel"), 1);
  // Three stars for each puzzle of the level.
  EXPECT_EQ(GameManager::GetTotalStarNum(1), 3 * TablePuzzle::instance()->GetPuzzelCount(1));
  EXPECT_TRUE(GameManager::IsLevelMode(1));
  EXPECT_FALSE(GameManager::IsLevelMode(101));
  Korvi::EventBus::Unsubscribe(&watch, &Watch::On);
}

TEST_F(GameManagerTest, TheFirstStageOfTheFirstLevelAlwaysPlaysTheFirstCat) {
  BuildLobby();
  LoadTables();
  GlobalData::CurLevelID = 1;
  GlobalData::CurPuzzleID = 1;
  // Twenty seeds, because a random draw could hit cat 1 by luck with a single one.
  for (int seed = 0; seed < 20; ++seed) {
    engine::Random::InitState(seed);
    manager->SetCurPlayer();
    EXPECT_EQ(UserStorage::CurPlayer(), 1);
  }
  GlobalData::CurPuzzleID = 2;
  std::set<int> drawn;
  // Forty draws from four cats leave each cat a chance of about 1 in 100,000 of never coming up,
  // and fixed seeds make the result repeatable.
  for (int seed = 0; seed < 40; ++seed) {
    engine::Random::InitState(seed);
    manager->SetCurPlayer();
    drawn.insert(UserStorage::CurPlayer());
  }
  // Equality of sets checks both sides: no cat of the pack is left out and none from outside it is
  // drawn.
  EXPECT_EQ(drawn, (std::set<int>{1, 2, 3, 4})) << "any cat of the pack, drawn at random";
}

class GameManagerTablesTest : public TablesTest {
 protected:
  // The base fixture goes first, because the copy is placed in its assets folder.
  void SetUp() override {
    TablesTest::SetUp();
    // The player's data reads the shipped settings.
    std::filesystem::copy(std::filesystem::path(CUSHION_TEST_ASSETS_DIR) / "Resources" / "Settings",
                          assets / "Resources" / "Settings", std::filesystem::copy_options::recursive);
  }
};

TEST_F(GameManagerTablesTest, APackWithoutCatsKeepsTheCurrentCat) {
  // The Cats column is the empty field between the two commas after @Level_007; the other columns
  // are filled.
  WriteResource("Table/LevelPackTable",
                "ID,Type,Title,Title_L10,Cats,BgID,DbTable,DbPack,Blocks,FixedBlock,UnlockType,UnlockValue\n"
                "7,normal,Level 7,@Level_007,,1,puzzles,7,T1_Wood,Fixed_001,none,0\n");
  TableLevelPack::instance()->Init();
  // The manager is added to a bare object and no frames are stepped, so SetCurPlayer must work
  // here without a finished start-up.
  auto* manager = engine::GameObject::Create("GameManager")->AddComponent<GameManager>();
  // A cat other than 1, so that keeping it can be told from falling back to the first.
  UserStorage::SetCurPlayer(3);
  GlobalData::CurLevelID = 7;
  GlobalData::CurPuzzleID = 1;
  manager->SetCurPlayer();
  EXPECT_EQ(UserStorage::CurPlayer(), 3);
  EXPECT_TRUE(LogContains("lists no cats"));
}

}  // namespace

namespace {

class GameManagerServicesTest : public gametest::LobbyTest {};

TEST_F(GameManagerServicesTest, DoAfterDelayRunsOnceAfterTheGameTime) {
  BuildLobby();
  int runs = 0;
  manager->StartCoroutine(manager->DoAfterDelay(2.0f, [&] { ++runs; }));
  // Stops at 1.9 of the 2 seconds; the next 0.2 cross the mark, and three more show that the
  // action does not repeat.
  StepSeconds(1.9);
  EXPECT_EQ(runs, 0);
  StepSeconds(0.2);
  EXPECT_EQ(runs, 1);
  StepSeconds(3);
  EXPECT_EQ(runs, 1);
}

TEST_F(GameManagerServicesTest, ChangeSceneMovesTheBackKeyOnlyOnceItExists) {
  BuildLobby(false);
  Korvi::EventBus::Dispatch(GameEventType::ChangeScene, Korvi::Value(SceneType::Game));  // before the start-up: ignored
  // Lets the start-up finish, so the back key exists when the same event is sent again.
  StepFrames(2);
  StepSeconds(1);
  Korvi::EventBus::Dispatch(GameEventType::ChangeScene, Korvi::Value(SceneType::Game));
  // The back key asks for the pause popup only if the second event moved it to the game scene.
  PressBack();
  EXPECT_TRUE(Has("pause"));
}

}  // namespace
