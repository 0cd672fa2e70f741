/*
 * Drives a SoundKit with hand-fed time and checks which voices exist, how loud they are and where
 * the music stands. Most cases share a fixture that configures a fresh kit from a small in-memory
 * catalogue; they play, advance and read back, without waiting on a clock. Time reaches the kit
 * through Update, either in one chosen step or cut into frames by the fixture. Clip lengths are
 * read from the sound files, so the timings follow the assets. The WAV case works apart from the
 * kit: it restarts the engine over a temporary resources folder and loads clips directly.
 */
#include "platform/audio/SoundKit.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>

#include "platform/audio/AudioClip.h"
#include "platform/engine/Application.h"
#include "platform/engine/Log.h"
#include "tests/support/EngineFixture.h"

namespace engine {
namespace {

// The mixer must never reach for a real sound card in tests, even when the
// runner's environment does not name the dummy driver.
const bool kDummyAudio = [] { return setenv("SDL_AUDIODRIVER", "dummy", 0) == 0; }();

constexpr float kFrame = 1.0f / 60.0f;

// A small catalogue over the shipped sounds: one looping track per music
// category entry, two effects.
nlohmann::json Catalogue() {
  // BGM_Other names the same file as BGM_Main, so switching between them changes the id and not
  // the clip. The own volume of 0.5 on SFX_Coin is what the volume case below counts on.
  return nlohmann::json::parse(R"({"categories": [
    {"name": "BGM", "volume": 1, "music": true, "items": [{"id": "BGM_Main"}, {"id": "BGM_Other", "resource": "Sound/BGM_Main"}]},
    {"name": "SFX", "volume": 1, "items": [{"id": "SFX_Clear"}, {"id": "SFX_Coin", "volume": 0.5}]}
  ]})");
}

// GoogleTest builds a new fixture for each test, so volumes, pauses and voices set in one case
// cannot reach the next.
class SoundKitTest : public ::testing::Test {
 protected:
  void SetUp() override { kit.Configure(Catalogue()); }
  // Feeds the time in frames and gives the last Update only the remainder: Step(0.49f) makes 29
  // full frames and one of about 0.0067 s. The small threshold keeps a rounding leftover from
  // causing one more, almost empty, update.
  void Step(float seconds) {
    // The game steps the kit once a frame; fractions of a frame stay exact.
    while (seconds > 1e-6f) {
      float dt = std::min(kFrame, seconds);
      kit.Update(dt);
      seconds -= dt;
    }
  }
  SoundKit kit;
};

TEST_F(SoundKitTest, ShippedCatalogueNamesEveryGameSoundAndEachLoads) {
  // A second kit, so that the answers come from the shipped catalogue and not from the one the
  // fixture configured.
  SoundKit shipped;
  ASSERT_TRUE(shipped.LoadCatalog("Sound/SoundKit"));
  EXPECT_EQ(shipped.GetCategoryNames(), (std::vector<std::string>{"BGM", "SFX"}));
  for (const char* id : {"SFX_Clear", "SFX_UI_HintAppear", "SFX_UI_HintCollect", "SFX_SpinClick", "SFX_SpinReward",
                         "SFX_Move", "SFX_Exit", "SFX_Cat_click", "SFX_Cat_clear", "SFX_Coin"}) {
    ASSERT_TRUE(shipped.HasItem(id)) << id;
    // Loads by the item's resource, because the id and the file may differ, as they do for
    // BGM_Other above.
    auto clip = AudioClip::Load(shipped.FindItem(id)->resource);
    ASSERT_NE(clip, nullptr) << id;
    EXPECT_GT(clip->length(), 0.01f) << id;
    EXPECT_LT(clip->length(), 2.0f) << id << " is meant to be a short effect";
  }
  EXPECT_TRUE(shipped.FindItem("BGM_Main")->loop);
}

TEST_F(SoundKitTest, ListsCategoriesAndItemsInCatalogueOrder) {
  EXPECT_EQ(kit.GetCategoryNames(), (std::vector<std::string>{"BGM", "SFX"}));
  EXPECT_EQ(kit.GetCategoryItemIds("SFX"), (std::vector<std::string>{"SFX_Clear", "SFX_Coin"}));
  // An unknown category is treated in two ways: asking for its items throws, while asking for its
  // volume just gives 0.
  EXPECT_THROW(kit.GetCategoryItemIds("Voice"), std::out_of_range);
  EXPECT_EQ(kit.GetCategoryVolume("Voice"), 0.0f);
}

TEST_F(SoundKitTest, MalformedCataloguesAreRefusedAndKeepTheOldOne) {
  // Each row breaks one rule: no categories, a category without a name, an item without an id, one
  // item id in two categories, one category name twice. The fourth row shows that item ids are
  // unique across the whole catalogue, not just within their category.
  const char* bad[] = {
      R"({})",
      R"({"categories": [{"volume": 1}]})",
      R"({"categories": [{"name": "A", "items": [{"volume": 1}]}]})",
      R"({"categories": [{"name": "A", "items": [{"id": "x"}]}, {"name": "B", "items": [{"id": "x"}]}]})",
      R"({"categories": [{"name": "A"}, {"name": "A"}]})",
  };
  for (const char* text : bad) EXPECT_THROW(kit.Configure(nlohmann::json::parse(text)), std::invalid_argument) << text;
  // The fixture's catalogue still answers after five refusals, so Configure must not give up the
  // old catalogue before the new one has been accepted.
  EXPECT_TRUE(kit.HasItem("SFX_Clear"));
}

TEST_F(SoundKitTest, MusicFadesInFrameByFrame) {
  kit.SetCategoryVolume("BGM", 0.8f);
  ASSERT_TRUE(kit.PlayMusic("BGM_Main", 1.0f, 0, 0, /*fadeIn=*/0.5f));
  // Read before any Update: a track that fades in has to start silent, not at full volume for its
  // first frame.
  EXPECT_FLOAT_EQ(kit.GetMusicVolume(), 0.0f);
  // Each step of 0.125 s is a quarter of the 0.5 s fade, so the factor runs 0.25, 0.5, 0.75, 1 and
  // the first value is 0.8 x 0.25 = 0.2. The fifth step checks that the fade stops at 1.
  const float expected[] = {0.2f, 0.4f, 0.6f, 0.8f, 0.8f};  // category volume 0.8 x fade
  for (float e : expected) {
    kit.Update(0.125f);
    EXPECT_NEAR(kit.GetMusicVolume(), e, 1e-5f);
  }
}

TEST_F(SoundKitTest, PausedMusicFadesOutHoldsItsPlaceAndResumesFromThere) {
  kit.PlayMusic("BGM_Main");
  Step(1.0f);
  kit.PauseMusic(0.5f);
  kit.Update(0.25f);
  EXPECT_NEAR(kit.GetMusicVolume(), 0.5f, 1e-5f);
  kit.Update(0.25f);
  EXPECT_FLOAT_EQ(kit.GetMusicVolume(), 0.0f);
  // The track keeps moving while it fades out: 1.0 s played plus the 0.5 s fade puts the hold at
  // 1.5 s.
  float heldAt = kit.GetMusicTime();
  EXPECT_NEAR(heldAt, 1.5f, 1e-3f);
  Step(3.0f);
  EXPECT_FLOAT_EQ(kit.GetMusicTime(), heldAt) << "a paused track does not move on";
  EXPECT_TRUE(kit.HasMusic());

  kit.ResumeMusic(1.0f);
  kit.Update(0.5f);
  EXPECT_NEAR(kit.GetMusicVolume(), 0.5f, 1e-5f);
  // Playback moves on from the held place as soon as the resume fade begins, so half a second
  // later it stands at about 2.0 s while the volume is still at half.
  EXPECT_NEAR(kit.GetMusicTime(), heldAt + 0.5f, 1e-3f);
  kit.Update(0.5f);
  EXPECT_NEAR(kit.GetMusicVolume(), 1.0f, 1e-5f);
}

TEST_F(SoundKitTest, MusicLoopsAndIsReplacedAtOnceByAnotherTrack) {
  kit.PlayMusic("BGM_Main");
  float length = AudioClip::Load("Sound/BGM_Main")->length();
  Step(length + 1.0f);
  EXPECT_EQ(kit.CurrentMusicId(), "BGM_Main");
  // One second past the end wraps round to 1.0 s. The tolerance is a little more than one frame of
  // 0.0167 s.
  EXPECT_NEAR(kit.GetMusicTime(), 1.0f, 0.02f);
  kit.PlayMusic("BGM_Other");
  EXPECT_EQ(kit.CurrentMusicId(), "BGM_Other");
  // No Update lies between the two PlayMusic calls and these checks, so the old voice has to be
  // gone when the second call returns.
  EXPECT_FALSE(kit.IsPlaying("BGM_Main"));
  EXPECT_EQ(kit.voiceCount(), 1);
}

TEST_F(SoundKitTest, StoppingMusicWithAFadeEndsItWhenSilent) {
  kit.PlayMusic("BGM_Main");
  kit.StopMusic(0.5f);
  kit.Update(0.25f);
  EXPECT_TRUE(kit.HasMusic());
  EXPECT_NEAR(kit.GetMusicVolume(), 0.5f, 1e-5f);
  kit.Update(0.25f);
  // The voice is removed in the very update that completes the fade, 0.25 + 0.25 = 0.5 s, and
  // HasMusic turns false with it. Halfway through, the music still counted as present.
  EXPECT_FALSE(kit.HasMusic());
  EXPECT_EQ(kit.CurrentMusicId(), "");
}

TEST_F(SoundKitTest, EffectsOverlapAndEndAfterTheirLength) {
  float length = AudioClip::Load("Sound/SFX_Clear")->length();
  int first = kit.Play("SFX_Clear");
  Step(length / 2);
  int second = kit.Play("SFX_Clear");
  EXPECT_NE(first, second);
  EXPECT_EQ(kit.voiceCount(), 2);
  // The first voice is now 0.02 s past its end, while the second, begun half a length later, has
  // half a length less 0.02 s to go. The last step carries the second past its end by the same
  // margin.
  Step(length / 2 + 0.02f);
  EXPECT_TRUE(kit.IsPlaying("SFX_Clear")) << "the second one still sounds";
  EXPECT_EQ(kit.voiceCount(), 1);
  Step(length / 2);
  EXPECT_FALSE(kit.IsPlaying("SFX_Clear"));
}

TEST_F(SoundKitTest, EffectVolumeIsItsOwnTimesItsCategory) {
  struct Case {
    float category;
    float given;  // < 0: the item's own volume (0.5 for SFX_Coin)
    float heard;
  };
  // A given volume replaces the item's own and is not multiplied with it: 0.8 is heard as 0.8, not
  // 0.4. With -1 the item's 0.5 is used, so a category at 0.5 gives 0.25.
  const Case cases[] = {{1, -1, 0.5f}, {0.5f, -1, 0.25f}, {1, 0.8f, 0.8f}, {0, 1, 0}};
  for (const Case& c : cases) {
    kit.SetCategoryVolume("SFX", c.category);
    int voice = kit.Play("SFX_Coin", c.given);
    EXPECT_NEAR(kit.GetVoiceVolume(voice), c.heard, 1e-6f) << c.category << " " << c.given;
    EXPECT_TRUE(kit.IsPlaying("SFX_Coin")) << "a silent category still plays";
    // Ends this row's voice, so that IsPlaying in the next row can only be answered by the voice
    // started there.
    kit.StopAll();
  }
}

TEST_F(SoundKitTest, DelayedEffectIsSilentUntilItsTimeAndThenPlaysItsFullLength) {
  float length = AudioClip::Load("Sound/SFX_Coin")->length();
  int voice = kit.Play("SFX_Coin", 1.0f, /*delay=*/0.5f);
  EXPECT_TRUE(kit.IsPlaying("SFX_Coin"));
  Step(0.49f);
  EXPECT_EQ(kit.GetVoiceVolume(voice), 0.0f);
  Step(0.02f);
  EXPECT_EQ(kit.GetVoiceVolume(voice), 1.0f);
  // The delay comes on top of the clip's length. The steps so far add up to length + 0.47 s, short
  // of the end at length + 0.5 s; the final 0.04 s reaches length + 0.51 s.
  Step(length - 0.04f);
  EXPECT_TRUE(kit.IsPlaying("SFX_Coin"));
  Step(0.04f);
  EXPECT_FALSE(kit.IsPlaying("SFX_Coin"));
}

TEST_F(SoundKitTest, StopFadesEveryVoiceOfTheIdOut) {
  kit.Play("SFX_Clear");
  kit.Play("SFX_Clear");
  kit.Play("SFX_Coin");
  kit.Stop("SFX_Clear", 0.1f);
  kit.Update(0.05f);
  EXPECT_TRUE(kit.IsPlaying("SFX_Clear"));
  // Two steps of 0.05 s complete the 0.1 s fade and end both SFX_Clear voices, since Stop works by
  // id and not by voice. SFX_Coin must be longer than 0.1 s for the last check to hold.
  kit.Update(0.05f);
  EXPECT_FALSE(kit.IsPlaying("SFX_Clear"));
  EXPECT_TRUE(kit.IsPlaying("SFX_Coin"));
}

TEST_F(SoundKitTest, UnknownIdsPlayNothing) {
  // Voice numbers start at 0, so -1 cannot be mistaken for a voice.
  EXPECT_EQ(kit.Play("SFX_Nope"), -1);
  EXPECT_FALSE(kit.PlayMusic("BGM_Nope"));
  EXPECT_EQ(kit.voiceCount(), 0);
}

TEST_F(SoundKitTest, ANameThatCannotBeAFileIsAMissingSoundReportedOnce) {
  const std::string longName(300, 'x');  // over the 255 bytes a file name may have
  nlohmann::json catalogue = Catalogue();
  // Index 1 is the SFX category of Catalogue(), so reordering the categories there would move
  // these items elsewhere.
  catalogue["categories"][1]["items"].push_back({{"id", longName}});
  catalogue["categories"][1]["items"].push_back({{"id", "SFX_NotShipped"}});
  kit.Configure(catalogue);
  int warnings = 0;
  const int listener = Log::AddListener([&](const LogEntry& e) {
    if (e.message.find("[AudioClip] Load:: no sound at") != std::string::npos) ++warnings;
  });
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(kit.Play(longName), -1);
    EXPECT_EQ(kit.Play("SFX_NotShipped"), -1);
  }
  // The listener holds a reference to the local counter, so it has to be removed before this test
  // returns.
  Log::RemoveListener(listener);
  EXPECT_EQ(warnings, 2) << "each missing sound is logged once";
  EXPECT_GE(kit.Play("SFX_Clear"), 0) << "the kit plays on";
}

// WAV files that declare more than they hold, made in a temporary resources folder.
class AudioClipTest : public EngineTest {};

TEST_F(AudioClipTest, AWavFileDeclaringMoreThanItHoldsIsRefusedBeforeDecoding) {
  // The process id in the folder name keeps test runs that go on at the same time out of each
  // other's files.
  const auto root = std::filesystem::path(dataDir).parent_path() / ("wav-" + std::to_string(::getpid()));
  std::filesystem::create_directories(root / "Resources" / "Sound");
  // The shipped file is read before RestartEngine moves the engine over to the temporary folder.
  std::ifstream in(Application::resourcesPath() + "/Sound/SFX_Clear.wav", std::ios::binary);
  const std::string good((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // Ensures that there are sample bytes after the 44-byte header. Together with the tag check
  // below it makes the fixed offsets used for patching valid.
  ASSERT_GT(good.size(), 44u);
  // The "data" chunk's length of a plain 44-byte header sits at byte 40.
  ASSERT_EQ(good.substr(36, 4), "data");
  // Overwrites four bytes in a copy, lowest byte first as RIFF stores its sizes: 0xC0000000 is
  // written as 00 00 00 C0.
  auto withLength = [&](std::size_t at, std::uint32_t length) {
    std::string bytes = good;
    for (int i = 0; i < 4; ++i) bytes[at + i] = static_cast<char>((length >> (8 * i)) & 0xff);
    return bytes;
  };
  // Good is the control that shows the folder and the loader work. Offset 4 is the RIFF size and
  // offset 40 the data size. The last row is the tightest case: a file of 1044 bytes holds 1000
  // data bytes and would declare 1001.
  struct Case {
    const char* name;
    std::string bytes;
    bool loads;
  } const cases[] = {
      {"Good", good, true},
      {"DataOfGigabytes", withLength(40, 0xC0000000u), false},
      {"RiffOfGigabytes", withLength(4, 0xFFFFFFF0u), false},
      {"DataOneBytePastTheEnd", withLength(40, static_cast<std::uint32_t>(good.size() - 44 + 1)), false},
  };
  RestartEngine(root.string());
  for (const Case& c : cases) {
    // The stream is a temporary that closes at the end of this statement, so the bytes are on file
    // before Load reads them.
    std::ofstream(root / "Resources" / "Sound" / (std::string(c.name) + ".wav"), std::ios::binary) << c.bytes;
    EXPECT_EQ(AudioClip::Load(std::string("Sound/") + c.name) != nullptr, c.loads) << c.name;
  }
  AudioClip::UnloadAll();
  std::filesystem::remove_all(root);
}

TEST_F(SoundKitTest, PausingEverythingStopsTimeForAllSounds) {
  kit.PlayMusic("BGM_Main");
  int voice = kit.Play("SFX_Clear");
  Step(0.2f);
  kit.Pause();
  EXPECT_EQ(kit.GetVoiceVolume(voice), 0.0f);
  // Effects in the shipped catalogue are held under 2 s by the first test, so five seconds of
  // running time would have ended this one. It is still playing because the pause stops its time
  // as well.
  Step(5.0f);
  EXPECT_TRUE(kit.IsPlaying("SFX_Clear"));
  EXPECT_NEAR(kit.GetMusicTime(), 0.2f, 1e-4f);
  kit.Resume();
  EXPECT_EQ(kit.GetVoiceVolume(voice), 1.0f);
}

TEST_F(SoundKitTest, PausedCategoryHoldsItsSoundsAndLeavesTheOthers) {
  kit.PlayMusic("BGM_Main");
  kit.PauseCategory("BGM", 0.1f);
  int effect = kit.Play("SFX_Clear");
  // Longer than the 0.1 s fade, so the music is fully held when its place is read below. The
  // effect was started after the category pause and is heard at full volume all the same.
  Step(0.2f);
  EXPECT_EQ(kit.GetMusicVolume(), 0.0f);
  EXPECT_EQ(kit.GetVoiceVolume(effect), 1.0f);
  float held = kit.GetMusicTime();
  Step(0.5f);
  EXPECT_FLOAT_EQ(kit.GetMusicTime(), held);
  // A fade of 0 restores the volume within the call, with no Update needed.
  kit.ResumeCategory("BGM", 0);
  EXPECT_EQ(kit.GetMusicVolume(), 1.0f);
}

}  // namespace
}  // namespace engine
