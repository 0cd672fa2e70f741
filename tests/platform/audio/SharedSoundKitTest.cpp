// The game's shared kit, stepped by the engine's frames.
#include <gtest/gtest.h>

#include "platform/audio/AudioResources.h"
#include "platform/audio/SoundKit.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Resources.h"
#include "tests/support/EngineFixture.h"

namespace engine {
namespace {

class SharedSoundKitTest : public EngineTest {
 protected:
  // The kit is shared by the whole process, so music or a muted category left behind would reach
  // the next test. It is reset before the engine is torn down.
  void TearDown() override {
    SoundKit::Shared().StopAll();
    SoundKit::Shared().SetCategoryVolume("BGM", 1);
    EngineTest::TearDown();
  }
};

TEST_F(SharedSoundKitTest, MusicFadeOutAndBackInAdvancesWithTheFrames) {
  SoundKit& kit = SoundKit::Shared();
  ASSERT_TRUE(kit.PlayMusic("BGM_Main", 1.0f));
  StepFrames(1);
  kit.PauseMusic(0.5f);  // as the clear popup does while its act plays
  std::vector<float> heard;
  for (int frame = 0; frame < 4; ++frame) {
    StepFrames(6);  // 0.1 s
    // A fade over 0.5 s loses 0.2 of the volume per 0.1 s, so the readings go 0.8, 0.6, 0.4, 0.2.
    heard.push_back(kit.GetMusicVolume());
  }
  ASSERT_EQ(heard.size(), 4u);
  EXPECT_NEAR(heard[0], 0.8f, 0.01f);
  EXPECT_NEAR(heard[1], 0.6f, 0.01f);
  EXPECT_NEAR(heard[3], 0.2f, 0.01f);
  // Twelve more frames bring the total to 0.6 s, past the end of the fade, where the volume must
  // be exactly 0.
  StepFrames(12);
  EXPECT_EQ(kit.GetMusicVolume(), 0.0f);
  kit.ResumeMusic(3.0f);
  // Halfway through the 3 s fade the volume is 0.5. The next 1.6 s goes beyond its end, and the
  // volume stops at 1.
  StepSeconds(1.5);
  EXPECT_NEAR(kit.GetMusicVolume(), 0.5f, 0.01f);
  StepSeconds(1.6);
  EXPECT_FLOAT_EQ(kit.GetMusicVolume(), 1.0f);
}

TEST_F(SharedSoundKitTest, SwitchedOffCategoryKeepsTheTrackRunningSilently) {
  SoundKit& kit = SoundKit::Shared();
  kit.SetCategoryVolume("BGM", 0);
  kit.PlayMusic("BGM_Main", 1.0f);
  StepFrames(10);
  EXPECT_EQ(kit.CurrentMusicId(), "BGM_Main");
  EXPECT_EQ(kit.GetMusicVolume(), 0.0f);
  // Ten frames are about 0.167 s, so the position has moved on even though the reported volume,
  // which includes the category's, is 0.
  EXPECT_GT(kit.GetMusicTime(), 0.1f);
  kit.SetCategoryVolume("BGM", 1);
  // No frame runs in between, so the category's volume applies immediately and without a fade.
  EXPECT_EQ(kit.GetMusicVolume(), 1.0f);
}

TEST_F(SharedSoundKitTest, EngineResourcesLoadSoundsByPath) {
  RegisterAudioResources();
  auto clip = Resources::Load<AudioClip>("Sound/SFX_Coin");
  ASSERT_NE(clip, nullptr);
  EXPECT_EQ(clip->name(), "SFX_Coin");
  // Compares pointers: loading through the engine and loading directly must share one clip object.
  EXPECT_EQ(clip, AudioClip::Load("Sound/SFX_Coin")) << "one copy of the samples";
}

}  // namespace
}  // namespace engine
