/*
 * Plays, stops and queries sounds through the static functions of SoundKitUtil and compares the
 * outcome with the shared kit. A record's music flag chooses the path: music has one track, which
 * a new one replaces and a stop ends, while each effect gets a voice of its own. The useBGM and
 * useSFX flags decide whether a sound starts at all; the category volume, which the UserStorage
 * switches act on, decides how loud it is.
 */
#include "ui/sound/SoundKitUtil.h"

#include <gtest/gtest.h>

#include "shell/storage/UserStorage.h"
#include "tests/ui/sound/SoundKitTestKit.h"

namespace Korvi {
namespace {

const SoundKitItemInfo kMusicA{"BGM", "BGM_A", true};
const SoundKitItemInfo kMusicB{"BGM", "BGM_B", true};
const SoundKitItemInfo kTick{"SFX", "SFX_Tick", false};

class SoundKitUtilTest : public SoundKitTest {};

TEST_F(SoundKitUtilTest, SameMusicKeepsPlayingAndOtherMusicReplacesIt) {
  struct Case {
    const char* name;
    SoundKitItemInfo second;
    const char* currentAfter;
    bool restarted;
  };
  // The first track has run for 0.5 s when the second Play comes. The same record leaves its time
  // above 0.4 s; another one starts near 0 and counts as restarted.
  const Case cases[] = {
      {"the same track again", kMusicA, "BGM_A", false},
      {"another track", kMusicB, "BGM_B", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SoundKitUtil::Play(kMusicA);
    StepSeconds(0.5);
    ASSERT_GT(kit().GetMusicTime(), 0.4f);
    SoundKitUtil::Play(c.second);
    EXPECT_EQ(kit().CurrentMusicId(), c.currentAfter);
    // Compares two booleans, so the row fails for an unwanted restart as well as for a missing
    // one.
    EXPECT_EQ(kit().GetMusicTime() < 0.1f, c.restarted);
    EXPECT_EQ(voices(), 1) << "one music track";
    SoundKitUtil::StopMusic(0);
  }
}

TEST_F(SoundKitUtilTest, SwitchesGatePlaybackUnlessIgnored) {
  struct Case {
    SoundKitItemInfo info;
    bool gateOpen;
    bool ignoreDisabled;
    bool plays;
  };
  // Three rows for each kind: an open gate plays, a closed one does not, and a closed one plays
  // when ignoreDisabled is set.
  const Case cases[] = {
      {kTick, true, false, true},   {kTick, false, false, false},   {kTick, false, true, true},
      {kMusicA, true, false, true}, {kMusicA, false, false, false}, {kMusicA, false, true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.info.itemId + (c.gateOpen ? " gate open" : " gate closed") +
                 (c.ignoreDisabled ? " ignoring it" : ""));
    (c.info.isMusic ? SoundKitUtil::useBGM : SoundKitUtil::useSFX) = c.gateOpen;
    SoundKitUtil::Play(c.info, c.ignoreDisabled);
    EXPECT_EQ(SoundKitUtil::IsPlaying(c.info), c.plays);
    kit().StopAll();
    // The by-name forms answer to the same gates.
    if (c.info.isMusic)
      SoundKitUtil::PlayBGM(c.info.itemId, "BGM", c.ignoreDisabled);
    else
      SoundKitUtil::PlaySFX(c.info.itemId, c.ignoreDisabled);
    EXPECT_EQ(kit().IsPlaying(c.info.itemId), c.plays);
    kit().StopAll();
    // The flags are static, so a gate left closed would silence the rows that follow.
    SoundKitUtil::useBGM = SoundKitUtil::useSFX = true;
  }
}

TEST_F(SoundKitUtilTest, HasAudioNeedsTheItemInThatCategory) {
  struct Case {
    const char* category;
    const char* item;
    bool has;
  };
  // Both names must exist and belong together: SFX_Tick is in the catalogue but not under BGM, and
  // Voice is no category there.
  const Case cases[] = {
      {"SFX", "SFX_Tick", true},    {"BGM", "BGM_B", true},     {"BGM", "SFX_Tick", false},
      {"Voice", "SFX_Tick", false}, {"SFX", "SFX_None", false},
  };
  for (const Case& c : cases)
    EXPECT_EQ(SoundKitUtil::HasAudio(c.category, c.item), c.has) << c.category << "/" << c.item;
  // Comparing vectors fixes the order as well as the names: BGM before SFX, as the catalogue lists
  // them.
  EXPECT_EQ(SoundKitUtil::GetCategoryNames(), (std::vector<std::string>{"BGM", "SFX"}));
  EXPECT_EQ(SoundKitUtil::GetCategoryItemIds("BGM"), (std::vector<std::string>{"BGM_A", "BGM_B"}));
}

TEST_F(SoundKitUtilTest, CategoryVolumeIsHeardOnceNotTwice) {
  struct Case {
    const char* name;
    float category;
    float asked;  // < 0: at the category's volume
    float heard;
  };
  // With the category at 0.5 and no volume asked, 0.5 must be heard; applying the category twice
  // would give 0.25. An asked 0.25 stays 0.25 and is not scaled to 0.125, while an asked 1.0 is
  // limited to 0.5.
  const Case cases[] = {
      {"full category", 1.0f, -1, 1.0f},
      {"half category", 0.5f, -1, 0.5f},
      {"asked volume in a half category", 0.5f, 0.25f, 0.25f},
      {"asked volume above what the category allows", 0.5f, 1.0f, 0.5f},
      {"silent category", 0.0f, -1, 0.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    kit().SetCategoryVolume("SFX", c.category);
    kit().SetCategoryVolume("BGM", c.category);
    // The type of the second argument decides its meaning: this float is a volume, the bool in the
    // gate test is ignoreDisabled.
    int voice = c.asked < 0 ? SoundKitUtil::Play(kTick) : SoundKitUtil::Play(kTick, c.asked);
    ASSERT_GT(voice, 0);
    EXPECT_FLOAT_EQ(kit().GetVoiceVolume(voice), c.heard);
    // Music returns -1 and not a voice number, so its loudness has to be read through
    // GetMusicVolume.
    EXPECT_EQ(c.asked < 0 ? SoundKitUtil::Play(kMusicA) : SoundKitUtil::Play(kMusicA, c.asked), -1);
    EXPECT_FLOAT_EQ(kit().GetMusicVolume(), c.heard);
    kit().StopAll();
  }
}

TEST_F(SoundKitUtilTest, PlayerSwitchesSilenceWhatPlaysAndBringItBack) {
  // These switches act on volume and leave useSFX and useBGM open, so the plays below still start,
  // at volume 0.
  UserStorage::SetSFX(false);
  UserStorage::SetBgm(false);
  int voice = SoundKitUtil::Play(kTick);
  SoundKitUtil::Play(kMusicA);
  ASSERT_TRUE(SoundKitUtil::IsPlaying(kTick));
  EXPECT_EQ(kit().GetVoiceVolume(voice), 0.0f);
  EXPECT_EQ(kit().GetMusicVolume(), 0.0f);
  EXPECT_EQ(kit().CurrentMusicId(), "BGM_A") << "the track runs on, silently";
  UserStorage::SetSFX(true);
  UserStorage::SetBgm(true);
  // The same voice number is read again: the effect was running all along and is turned up, not
  // started anew.
  EXPECT_EQ(kit().GetVoiceVolume(voice), 1.0f);
  EXPECT_EQ(kit().GetMusicVolume(), 1.0f);
}

TEST_F(SoundKitUtilTest, StopEndsTheRecordsSound) {
  SoundKitUtil::Play(kMusicA);
  SoundKitUtil::Play(kTick);
  EXPECT_TRUE(SoundKitUtil::IsPlaying(kMusicA));
  EXPECT_FALSE(SoundKitUtil::IsPlaying(kMusicB));
  EXPECT_TRUE(SoundKitUtil::IsPlayingMusic());
  SoundKitUtil::Stop(kMusicB, 0);  // music stops the current track, whichever it is
  EXPECT_FALSE(SoundKitUtil::IsPlayingMusic());
  // With a fade the voice stays alive for a while: it still counts as playing right after the call
  // and is gone 0.3 s later, past the 0.2 s fade.
  SoundKitUtil::Stop(kTick, 0.2f);
  EXPECT_TRUE(SoundKitUtil::IsPlaying("SFX_Tick")) << "fading out";
  StepSeconds(0.3);
  EXPECT_FALSE(SoundKitUtil::IsPlaying("SFX_Tick"));
}

}  // namespace
}  // namespace Korvi
