/*
 * Builds the sound components one by one on new game objects and checks when each starts or stops
 * a sound or lowers a volume. Make fills in the fields while the object is inactive, so the
 * activation that follows already works with them. The tests then step frames, dispatch events or
 * call the player, and read the outcome from the shared kit. The kit, the event bus and the music
 * player's static instance outlast a loop pass, so table loops stop the sounds or destroy the
 * object before the next row.
 */
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string_view>

#include "framework/core/EventBus.h"
#include "platform/engine/GameObject.h"
#include "shell/storage/UserStorage.h"
#include "tests/ui/sound/SoundKitTestKit.h"
#include "ui/sound/SoundKitPlayBGM.h"
#include "ui/sound/SoundKitPlayBase.h"
#include "ui/sound/SoundKitPlayMultiBase.h"
#include "ui/sound/SoundKitVolumeChanger.h"

namespace Korvi {

enum class Track { Lobby, Stage };

template <>
struct SoundKitKeyNames<Track> {
  // Matches the exact spelling only; a name outside the two gives nullopt, which tells a bad key
  // from a valid one.
  static std::optional<Track> Parse(std::string_view name) {
    if (name == "Lobby") return Track::Lobby;
    if (name == "Stage") return Track::Stage;
    return std::nullopt;
  }
};

namespace {

// Category, item id and whether it is music. The ids have to match the catalogue that the fixture
// configures.
const SoundKitItemInfo kMusicA{"BGM", "BGM_A", true};
const SoundKitItemInfo kMusicB{"BGM", "BGM_B", true};
const SoundKitItemInfo kTick{"SFX", "SFX_Tick", false};
const SoundKitItemInfo kStar{"SFX", "SFX_Star", false};

class SoundKitPlayersTest : public SoundKitTest {
 protected:
  /// A component made as a template builder makes it: fields set while the object is inactive, then activated.
  template <class C>
  C* Make(const std::function<void(C&)>& setUp) {
    engine::GameObject* go = engine::GameObject::Create("Sound");
    // Inactive first, so that adding the component does not wake it before setUp has filled in its
    // fields.
    go->SetActive(false);
    C* c = go->AddComponent<C>();
    setUp(*c);
    // Waking happens inside this call, so a sound of the OnAwake or OnEnabled kind is already
    // counted when Make returns.
    go->SetActive(true);
    return c;
  }
};

TEST_F(SoundKitPlayersTest, SinglePlayerSoundsAtTheMomentItsTriggerNames) {
  using Trigger = SoundKitPlaySingle::Trigger;
  struct Case {
    Trigger trigger;
    bool componentEnabled;
    int onActivation, afterFirstFrame, afterDeactivation, afterReactivation;  // voices, counted on
  };
  // Counts are running totals, as a voice outlasts its row's checks. OnEnabled goes 1, 1, 1 and
  // then 2, because reactivation sounds it again. OnStart waits for the first frame and stays at 1
  // after reactivation. OnDisabled has its first voice only when the object is deactivated.
  const Case cases[] = {
      {Trigger::OnAwake, true, 1, 1, 1, 1},   {Trigger::OnAwake, false, 0, 0, 0, 0},
      {Trigger::OnStart, true, 0, 1, 1, 1},   {Trigger::OnStart, false, 0, 0, 0, 0},
      {Trigger::OnEnabled, true, 1, 1, 1, 2}, {Trigger::OnDisabled, true, 0, 0, 1, 1},
      {Trigger::None, true, 0, 0, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(static_cast<int>(c.trigger)) + (c.componentEnabled ? "" : " disabled"));
    auto* single = Make<SoundKitPlaySingle>([&](SoundKitPlaySingle& s) {
      s.target = kTick;
      s.trigger = c.trigger;
      // The component's own switch, separate from the object's: with it off, neither OnAwake nor
      // OnStart sounds although the object is activated.
      s.SetEnabled(c.componentEnabled);
    });
    EXPECT_EQ(voices(), c.onActivation);
    StepFrames(1);
    EXPECT_EQ(voices(), c.afterFirstFrame);
    single->gameObject()->SetActive(false);
    EXPECT_EQ(voices(), c.afterDeactivation);
    single->gameObject()->SetActive(true);
    // The extra frame gives a start trigger the chance to sound a second time, which the OnStart
    // row rules out.
    StepFrames(1);
    EXPECT_EQ(voices(), c.afterReactivation);
    engine::Object::DestroyImmediate(single->gameObject());  // a last OnDisabled sound
    // Has to come after the destruction, or the OnDisabled sound made there would be counted in
    // the next row.
    kit().StopAll();
  }
}

TEST_F(SoundKitPlayersTest, KeyedPlayerConvertsItsKeysOnceAndPlaysByKey) {
  auto* player = Make<SoundKitPlayMultiBase<int>>([](SoundKitPlayMultiBase<int>& p) {
    // Keys are listed as text and looked up as the template's type, so "20" is found under the int
    // 20.
    p.items = {{"1", kTick}, {"20", kMusicA}};
  });
  player->items.push_back({"3", kStar});  // too late: the table was made on activation
  EXPECT_EQ(player->table.size(), 2u);
  EXPECT_EQ(player->GetInfo(20)->itemId, "BGM_A");
  // A key that is not in the table gives a null pointer, so a caller has to test the result before
  // reading it.
  EXPECT_EQ(player->GetInfo(3), nullptr);

  player->UpdateInfo(3, kStar);  // absent: not added
  EXPECT_EQ(player->table.size(), 2u);
  // Replaces the record under an existing key: Play(1) below then sounds SFX_Star and no longer
  // SFX_Tick.
  player->UpdateInfo(1, kStar);
  player->Play(1);
  player->Play(3);
  EXPECT_TRUE(kit().IsPlaying("SFX_Star"));
  EXPECT_FALSE(kit().IsPlaying("SFX_Tick"));
  EXPECT_EQ(voices(), 1);
  player->Play(20);
  EXPECT_EQ(kit().CurrentMusicId(), "BGM_A");
  // Key 20 holds music, so this ends the track. Stop(3) finds no entry and must leave SFX_Star
  // alone, although the entry that came too late under "3" names that same item.
  player->Stop(20, 0);
  player->Stop(3, 0);
  EXPECT_FALSE(kit().HasMusic());
  EXPECT_TRUE(kit().IsPlaying("SFX_Star"));
}

TEST_F(SoundKitPlayersTest, KeysThatDoNotConvertAreReportedAndStartNothing) {
  struct Case {
    const char* name;
    std::vector<SoundKitItemEntry> items;
  };
  // Each row pairs a usable key with a faulty one. The fault silences the whole player: ClearLevel
  // is a good key in both rows, yet dispatching it starts nothing.
  const Case cases[] = {
      {"a key listed twice", {{"ClearLevel", kTick}, {"ClearLevel", kStar}}},
      {"a name of no event", {{"ClearLevel", kTick}, {"clearlevel", kStar}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // An error logged by the previous row would otherwise satisfy the count below.
    ClearLogs();
    auto* player = Make<SoundKitPlayEvent<GameEventType>>([&](auto& p) { p.items = c.items; });
    EXPECT_GE(CountLogs("[SoundKitPlay]", engine::LogType::Error), 1);
    EventBus::Dispatch(GameEventType::ClearLevel);
    EXPECT_EQ(voices(), 0) << "not listening";
    engine::Object::DestroyImmediate(player->gameObject());
  }
}

TEST_F(SoundKitPlayersTest, EventPlayerSoundsForEachListedEventUntilDestroyed) {
  auto* player = Make<SoundKitPlayEvent<GameEventType>>([](auto& p) {
    p.items = {{"ClearLevel", kStar}, {"OnShowAD", kTick}};
  });
  struct Case {
    GameEventType event;
    const char* sounds;  // null: nothing
  };
  const Case cases[] = {
      {GameEventType::ClearLevel, "SFX_Star"},
      {GameEventType::OnShowAD, "SFX_Tick"},
      {GameEventType::CreatePuzzle, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(ToString(c.event));
    EventBus::Dispatch(c.event);
    // One dispatch gives one voice for a listed event; CreatePuzzle is not in the items and adds
    // none.
    EXPECT_EQ(voices(), c.sounds ? 1 : 0);
    if (c.sounds) EXPECT_TRUE(kit().IsPlaying(c.sounds));
    kit().StopAll();
  }
  EventBus::Dispatch(GameEventType::ClearLevel, Value(3));  // with a parameter as well
  EXPECT_EQ(voices(), 1);
  kit().StopAll();
  engine::Object::Destroy(player->gameObject());
  // The frame lies between Destroy and the next dispatch, so silence is required from the
  // following frame on, not within the same one.
  StepFrames(1);
  EventBus::Dispatch(GameEventType::ClearLevel);
  EXPECT_EQ(voices(), 0);
}

TEST_F(SoundKitPlayersTest, MusicPlayerStartsItsAutoPlayTrackOnlyForAnIndexInRange) {
  struct Case {
    bool autoPlay;
    int index;
    const char* music;  // "" for none
  };
  // With two items, 0 and 1 are in range, 2 is one past the end and -1 lies below it. The last row
  // shows that a valid index starts nothing without autoPlay.
  const Case cases[] = {
      {true, 0, "BGM_A"}, {true, 1, "BGM_B"}, {true, 2, ""}, {true, -1, ""}, {false, 0, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.index) + (c.autoPlay ? " auto" : ""));
    auto* player = Make<SoundKitPlayBGM<Track>>([&](auto& p) {
      p.items = {{"Lobby", kMusicA}, {"Stage", kMusicB}};
      p.autoPlay = c.autoPlay;
      p.autoPlayTargetIndex = c.index;
    });
    EXPECT_EQ(kit().CurrentMusicId(), c.music);
    // The instance is set on activation in each row, whether or not a track was started.
    EXPECT_EQ(SoundKitPlayBGM<Track>::instance.get(), player);
    kit().StopAll();
    engine::Object::DestroyImmediate(player->gameObject());
  }
}

TEST_F(SoundKitPlayersTest, MusicPlayerKeepsItsTrackAndReplacesAnother) {
  // Two players with the same key type share one static instance, and the one activated later
  // takes it.
  auto* first = Make<SoundKitPlayBGM<Track>>([](auto& p) { p.items = {{"Lobby", kMusicA}, {"Stage", kMusicB}}; });
  auto* player = Make<SoundKitPlayBGM<Track>>([](auto& p) {
    p.items = {{"Lobby", kMusicA}, {"Stage", kMusicB}};
    p.fadeOut = 0.5f;
  });
  EXPECT_EQ(SoundKitPlayBGM<Track>::instance.get(), player) << "the last one made";
  player->Play(Track::Lobby);
  StepSeconds(0.5);
  // The track is about 0.5 s in, so a restart would show as a time near 0 instead of one above
  // 0.4.
  player->Play(Track::Lobby);
  EXPECT_GT(kit().GetMusicTime(), 0.4f) << "not restarted";
  // Even with a fadeOut of 0.5 s the kit reports the new track at once, with its time near 0.
  player->Play(Track::Stage);
  EXPECT_EQ(kit().CurrentMusicId(), "BGM_B");
  EXPECT_LT(kit().GetMusicTime(), 0.1f);
  player->Stop(Track::Lobby, 0);  // music: the current track, whichever
  EXPECT_FALSE(kit().HasMusic());

  engine::Object::Destroy(player->gameObject());
  StepFrames(1);
  EXPECT_EQ(SoundKitPlayBGM<Track>::instance.get(), nullptr) << "not handed back to the first";
  // The first player was not destroyed, so the null above means the slot was cleared while another
  // player still existed.
  EXPECT_NE(first, nullptr);
}

TEST_F(SoundKitPlayersTest, VolumeChangerDucksWhileEnabledAndLeavesASilencedCategoryAlone) {
  struct Case {
    const char* name;
    std::optional<SoundKitItemInfo> target;
    float bgmVolume;
    bool checkItemId;
    const SoundKitItemInfo* playing;  // music playing when it is enabled
    float whileEnabled, afterDisable;
  };
  // A duck brings the category to 0.3, and disabling restores the level found before: 1.0 to 0.3
  // to 1.0, or 0.6 to 0.3 to 0.6. A category at 0.0 is not raised to 0.3. With checkItemId the
  // target itself must be playing, so kMusicB under a target of kMusicA leaves 1.0 untouched.
  const Case cases[] = {
      {"ducks music at full volume", kMusicA, 1.0f, false, nullptr, 0.3f, 1.0f},
      {"music switched off stays off", kMusicA, 0.0f, false, nullptr, 0.0f, 0.0f},
      {"no target", std::nullopt, 1.0f, false, nullptr, 1.0f, 1.0f},
      {"checked target not playing", kMusicA, 1.0f, true, nullptr, 1.0f, 1.0f},
      {"checked target under another track", kMusicA, 1.0f, true, &kMusicB, 1.0f, 1.0f},
      {"checked target playing", kMusicA, 1.0f, true, &kMusicA, 0.3f, 1.0f},
      {"a lowered category comes back to its own level", kMusicA, 0.6f, false, nullptr, 0.3f, 0.6f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Volume and music have to be set before Make, because the changer acts during activation and
    // later returns to the level it found then.
    kit().SetCategoryVolume("BGM", c.bgmVolume);
    if (c.playing) SoundKitUtil::Play(*c.playing);
    auto* ducker = Make<SoundKitVolumeChanger>([&](SoundKitVolumeChanger& v) {
      v.target = c.target;
      v.checkItemId = c.checkItemId;
    });
    EXPECT_FLOAT_EQ(kit().GetCategoryVolume("BGM"), c.whileEnabled);
    ducker->SetEnabled(false);
    EXPECT_FLOAT_EQ(kit().GetCategoryVolume("BGM"), c.afterDisable);
    kit().StopAll();
    engine::Object::DestroyImmediate(ducker->gameObject());
  }
}

TEST_F(SoundKitPlayersTest, MusicSwitchedOffWhileDuckedStaysOff) {
  struct Case {
    const char* name;
    std::function<void()> meanwhile;
    float afterDisable;
  };
  // Each row acts between the start and the end of the duck. After switching off, the end must
  // leave 0.0 and not bring back the earlier 1.0; after off and on again, it must arrive at 1.0.
  const Case cases[] = {
      {"switched off", [] { UserStorage::SetBgm(false); }, 0.0f},
      {"switched off and on again", [] { UserStorage::SetBgm(false), UserStorage::SetBgm(true); }, 1.0f},
      {"nothing", [] {}, 1.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The first row leaves music switched off; the next would then start silent and fail the 0.3
    // assertion.
    UserStorage::SetBgm(true);
    SoundKitUtil::Play(kMusicA);
    auto* ducker = Make<SoundKitVolumeChanger>([](SoundKitVolumeChanger& v) { v.target = kMusicA; });
    ASSERT_FLOAT_EQ(kit().GetMusicVolume(), 0.3f);
    c.meanwhile();
    // Ends the duck by deactivating the whole object, where the test before disabled just the
    // component.
    ducker->gameObject()->SetActive(false);
    EXPECT_FLOAT_EQ(kit().GetCategoryVolume("BGM"), c.afterDisable);
    EXPECT_FLOAT_EQ(kit().GetMusicVolume(), c.afterDisable);
    kit().StopAll();
    engine::Object::DestroyImmediate(ducker->gameObject());
  }
}

TEST_F(SoundKitPlayersTest, TriggerPlayerGoesStraightToTheKit) {
  SoundKitUtil::useSFX = false;  // not its switch
  auto* trigger = Make<SoundKitTriggerPlay>([](SoundKitTriggerPlay& t) {
    t.audioID = "SFX_Star";
    t.delay = 0.2f;
    // The clip lasts 8 s, so 0.1 s of it is left. With the 0.2 s delay it sounds from 0.2 to 0.3
    // s: the check at 0.25 s finds it, the one at 0.45 s does not. A voice still waiting for its
    // delay counts as playing too.
    t.startTime = 7.9f;
  });
  trigger->Play();
  EXPECT_TRUE(kit().IsPlaying("SFX_Star")) << "waiting for its delay";
  StepSeconds(0.25);
  EXPECT_TRUE(kit().IsPlaying("SFX_Star")) << "started 7.9 s into the clip";
  StepSeconds(0.2);
  EXPECT_FALSE(kit().IsPlaying("SFX_Star")) << "its last 0.1 s are over";
}

}  // namespace
}  // namespace Korvi
