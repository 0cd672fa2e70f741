// The game manager's sound calls over the shared sound kit and the stored switches.
#include <gtest/gtest.h>

#include "game/manager/CatAssembly.h"
#include "platform/audio/AudioResources.h"
#include "platform/audio/SoundKit.h"
#include "shell/run/GlobalData.h"
#include "shell/storage/UserStorage.h"
#include "tests/support/EngineFixture.h"

namespace {

// The sound kit is one shared instance, so volumes and playing tracks outlive a test. TearDown
// stops everything and puts both categories back to 1.
class CatSoundTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    engine::RegisterAudioResources();
  }
  void TearDown() override {
    kit().StopAll();
    kit().SetCategoryVolume("BGM", 1);
    kit().SetCategoryVolume("SFX", 1);
    EngineTest::TearDown();
  }
  static engine::SoundKit& kit() { return engine::SoundKit::Shared(); }
};

TEST_F(CatSoundTest, MuteSilencesBothCategoriesAndResumeRestoresTheStoredSwitches) {
  // The switches are set to opposite values, so that restoring them can be told from simply
  // turning both categories up.
  UserStorage::SetBgm(true);
  UserStorage::SetSFX(false);
  CatAssembly::MuteAllSound();
  EXPECT_EQ(kit().GetCategoryVolume("BGM"), 0.0f);
  EXPECT_EQ(kit().GetCategoryVolume("SFX"), 0.0f);
  EXPECT_TRUE(UserStorage::Bgm()) << "muting for an ad keeps the player's switches";
  EXPECT_FALSE(UserStorage::SFX());
  CatAssembly::ResumeSound();
  EXPECT_EQ(kit().GetCategoryVolume("BGM"), 1.0f);
  EXPECT_EQ(kit().GetCategoryVolume("SFX"), 0.0f);
}

TEST_F(CatSoundTest, PlayBGMChangesTheTrackAndPlaysItAtTheStoredSwitch) {
  // What is heard follows the music switch alone: a mute beforehand must neither silence a track
  // that is switched on nor count as the player's choice.
  struct Case {
    bool music;
    bool mutedBefore;  // an ad had muted everything
    float heard;
  } cases[] = {{true, false, 1.0f}, {false, false, 0.0f}, {true, true, 1.0f}, {false, true, 0.0f}};
  for (const Case& c : cases) {
    kit().StopAll();
    // Forgets the track of the previous case, so that BGM_Main counts as a change each time.
    GlobalData::CurBgmName.reset();
    UserStorage::SetBgm(c.music);
    if (c.mutedBefore) CatAssembly::MuteAllSound();
    CatAssembly::PlayBGM("BGM_Main");
    EXPECT_EQ(kit().GetMusicVolume(), c.heard) << c.music << c.mutedBefore << " at the start";
    StepFrames(6);
    EXPECT_EQ(kit().CurrentMusicId(), "BGM_Main");
    EXPECT_GT(kit().GetMusicTime(), 0.05f) << "the track runs even when silent";
    EXPECT_EQ(kit().GetMusicVolume(), c.heard) << c.music << c.mutedBefore;
    EXPECT_EQ(UserStorage::Bgm(), c.music) << "the stored switch is unchanged";
    EXPECT_EQ(GlobalData::CurBgmName, "BGM_Main");
  }
}

TEST_F(CatSoundTest, PauseFadesTheMusicOutAndUnpauseBringsItBack) {
  UserStorage::SetBgm(true);
  CatAssembly::PlayBGM("BGM_Main");
  StepFrames(1);
  CatAssembly::PauseBgm(0.5f);
  // Half of the 0.5 second fade has passed, and the wide limits of 0.2 and 0.8 allow for frame
  // steps. The next step brings the total to 0.65 seconds, past the end of the fade.
  StepSeconds(0.25);
  EXPECT_GT(kit().GetMusicVolume(), 0.2f);
  EXPECT_LT(kit().GetMusicVolume(), 0.8f);
  StepSeconds(0.4);
  EXPECT_EQ(kit().GetMusicVolume(), 0.0f);
  EXPECT_EQ(kit().CurrentMusicId(), "BGM_Main") << "paused, not stopped";
  CatAssembly::UnpauseBgm(0.5f);
  // Runs a little longer than the 0.5 second fade, so the volume has reached its full value.
  StepSeconds(0.6);
  EXPECT_FLOAT_EQ(kit().GetMusicVolume(), 1.0f);
}

TEST_F(CatSoundTest, EffectsPlayOnceAndStopById) {
  CatAssembly::PlaySound("SFX_Coin");
  EXPECT_TRUE(kit().IsPlaying("SFX_Coin"));
  CatAssembly::StopSound("SFX_Coin");
  EXPECT_FALSE(kit().IsPlaying("SFX_Coin"));
}

}  // namespace
