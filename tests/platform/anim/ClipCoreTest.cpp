// Curves, clip data and the scene-free clip player.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <stdexcept>

#include "platform/anim/AnimationPlayback.h"

namespace engine {
namespace {

// Records what a step writes; reads give the value last written (or a base).
class RecordingTarget : public AnimationTarget {
 public:
  // Gives the base value for a property that has no write yet, and does so without adding an
  // entry. Later steps read back what earlier ones wrote, as they would from a real transform.
  bool Read(const std::string& path, AnimatedProperty p, float& v) override {
    auto it = values.find({path, p});
    v = it == values.end() ? base : it->second;
    return true;
  }
  void Write(const std::string& path, AnimatedProperty p, float v) override { values[{path, p}] = v; }
  // Unlike Read, this ignores base: the map's [] adds a zero for a property not yet written, and
  // Read would then return that zero. Call it only after a step has written x.
  float x(const std::string& path = "") { return values[{path, AnimatedProperty::LocalPositionX}]; }

  std::map<std::pair<std::string, AnimatedProperty>, float> values;
  float base = 0;
};

std::shared_ptr<AnimationClip> Clip(const char* json) { return AnimationClip::FromJson(nlohmann::json::parse(json)); }

AnimationEvent EventAt(float time, const char* function) {
  AnimationEvent e;
  e.time = time;
  e.functionName = function;
  return e;
}

// x goes 0 -> 1 over one second, in a straight line.
std::shared_ptr<AnimationClip> Ramp(const char* name, const char* wrap = "Once") {
  // The joined string is a temporary that lives until the whole return expression is done, so the
  // pointer from c_str stays valid while Clip parses it.
  return Clip(("{\"name\": \"" + std::string(name) + "\", \"wrapMode\": \"" + wrap +
               "\", \"curves\": [{\"property\": \"localPosition.x\", \"keys\": [[0, 0], [1, 1]]}]}")
                  .c_str());
}

TEST(AnimationCurve, EvaluatesByItsInterpolation) {
  using I = AnimationCurve::Interpolation;
  struct Case {
    I mode;
    float time, expected;
  };
  // A tent that rises from 0 to 2 at time 1 and falls back to 0 at time 2.
  const std::vector<std::pair<float, float>> points{{0, 0}, {1, 2}, {2, 0}};
  // Times outside the keys (-1 and 3) give the value of the nearest end key. Constant holds the
  // left key until the next one is reached, so 0.99 still gives 0 while 1.0 gives 2. Linear at 1.5
  // is halfway down from 2 to 0, which is 1.
  const Case cases[] = {
      {I::Linear, 0.5f, 1.0f}, {I::Linear, 1.5f, 1.0f}, {I::Linear, -1, 0},     {I::Linear, 3, 0},
      {I::Constant, 0.99f, 0}, {I::Constant, 1.0f, 2},  {I::Constant, 1.5f, 2}, {I::Smooth, 1.0f, 2},
      {I::Smooth, 0.0f, 0},    {I::Linear, 1.0f, 2},
  };
  for (const Case& c : cases)
    EXPECT_NEAR(AnimationCurve::FromPoints(points, c.mode).Evaluate(c.time), c.expected, 1e-5f)
        << int(c.mode) << " at " << c.time;
  // Smooth keeps the peak flat: just either side of it lies below it.
  AnimationCurve smooth = AnimationCurve::FromPoints({{0, 0}, {1, 2}, {2, 0}}, I::Smooth);
  // A straight line would give exactly 1.8 at 0.9. Being above that and still below 2 shows the
  // curve flattening out towards the peak without overshooting it.
  EXPECT_LT(smooth.Evaluate(0.9f), 2.0f);
  EXPECT_GT(smooth.Evaluate(0.9f), 1.8f);
}

TEST(AnimationClip, ReadsTheJsonForm) {
  // A key is either [time, value] or [time, value, in tangent, out tangent]; the second curve uses
  // the long form. The events are listed out of order so that the sorting is tested, and no length
  // is given so that it must come from the keys.
  auto clip = Clip(R"({"name": "Bob", "wrapMode": "PingPong", "curves": [
      {"path": "Head", "property": "localScale.y", "interpolation": "constant", "keys": [[0, 1], [0.5, 2]]},
      {"property": "alpha", "keys": [[0, 0, 0, 2], [0.75, 1, 0, 0]]}],
    "events": [{"time": 0.5, "function": "Late"}, {"time": 0.1, "function": "Early", "string": "s", "int": 3}]})");
  EXPECT_EQ(clip->name, "Bob");
  EXPECT_EQ(clip->wrapMode, WrapMode::PingPong);
  EXPECT_FLOAT_EQ(clip->length, 0.75f) << "length defaults to the last key";
  ASSERT_EQ(clip->curves.size(), 2u);
  EXPECT_EQ(clip->curves[0].path, "Head");
  EXPECT_EQ(clip->curves[0].property, AnimatedProperty::LocalScaleY);
  EXPECT_FLOAT_EQ(clip->curves[1].curve.keys()[0].outTangent, 2.0f);
  ASSERT_EQ(clip->events().size(), 2u);
  EXPECT_EQ(clip->events()[0].functionName, "Early") << "events are kept in time order";
  EXPECT_EQ(clip->events()[0].intParameter, 3);
}

TEST(AnimationClip, RefusesWhatItCannotRead) {
  // Each text breaks one rule, among them a key without a value, short and long keys mixed in one
  // curve, a negative key time, an event without a function, and numbers that don't fit an int or
  // a float, such as 1e300. All of them must be valid JSON, because a syntax error makes parse
  // throw a different type from the one expected.
  const char* bad[] = {
      R"([])",
      R"({"wrapMode": "Sometimes"})",
      R"({"curves": [{"property": "localPosition.w", "keys": [[0, 0]]}]})",
      R"({"curves": [{"property": "alpha", "keys": []}]})",
      R"({"curves": [{"property": "alpha", "keys": [[0]]}]})",
      R"({"curves": [{"property": "alpha", "keys": [[0, 0], [1, 1, 0, 0]]}]})",
      R"({"curves": [{"property": "alpha", "keys": [[-1, 0]]}]})",
      R"({"curves": [{"property": "alpha", "interpolation": "bouncy", "keys": [[0, 0]]}]})",
      R"({"events": [{"time": 1}]})",
      R"({"events": [{"time": 0, "function": "f", "int": 1e10}]})",
      R"({"events": [{"time": 0, "function": "f", "int": 0.5}]})",
      R"({"events": [{"time": 0, "function": "f", "float": 1e300}]})",
      R"({"events": [{"time": 1e300, "function": "f"}]})",
      R"({"frameRate": -1e300})",
  };
  for (const char* text : bad)
    EXPECT_THROW(AnimationClip::FromJson(nlohmann::json::parse(text)), std::invalid_argument) << text;
}

TEST(AnimationPlayback, OnceClipSamplesExactTimesThenHoldsItsLastPoseAndStops) {
  AnimationPlayback player;
  player.SetDefaultClip(Ramp("Ramp"));
  RecordingTarget target;
  // Play without a name starts the default clip.
  ASSERT_TRUE(player.Play());
  // The null last argument means that nobody receives events.
  for (int frame = 1; frame <= 30; ++frame) player.Step(1.0f / 60, target, nullptr);
  EXPECT_NEAR(target.x(), 0.5f, 1e-5f);
  EXPECT_TRUE(player.IsPlaying("Ramp"));
  // One step more than the 60 that make a second, since the sum of sixty rounded 1/60 steps may
  // fall just short of 1. Stopping rewinds the state's time to 0 but doesn't write the pose at 0,
  // so x stays at 1.
  for (int frame = 31; frame <= 61; ++frame) player.Step(1.0f / 60, target, nullptr);
  EXPECT_FLOAT_EQ(target.x(), 1.0f);
  EXPECT_FALSE(player.isPlaying());
  EXPECT_EQ(player.GetState("Ramp")->time, 0.0) << "a stopped clip is rewound";
}

TEST(AnimationPlayback, WrapModesMapTimeOntoTheClip) {
  struct Case {
    const char* wrap;
    float elapsed;
    float x;
    bool playing;
  };
  // The ramp's x equals the time within the clip, so x shows the mapping directly. Loop keeps the
  // fraction: 3.5 gives 0.5. PingPong runs back on odd cycles: 1.25 gives 2 - 1.25 = 0.75, and
  // 2.25 runs forward again to 0.25. ClampForever holds the end and still counts as playing, while
  // Default ends as Once does.
  const Case cases[] = {
      {"Once", 0.25f, 0.25f, true},       {"Once", 1.5f, 1.0f, false},      {"Loop", 1.25f, 0.25f, true},
      {"Loop", 3.5f, 0.5f, true},         {"PingPong", 1.25f, 0.75f, true}, {"PingPong", 2.25f, 0.25f, true},
      {"ClampForever", 5.0f, 1.0f, true}, {"Default", 2.0f, 1.0f, false},
  };
  for (const Case& c : cases) {
    AnimationPlayback player;
    player.AddClip(Ramp("R", c.wrap), "R");
    RecordingTarget target;
    player.Play("R");
    // The whole time is passed in one step, so the mapping has to cope with several cycles at
    // once.
    player.Step(c.elapsed, target, nullptr);
    EXPECT_NEAR(target.x(), c.x, 1e-5f) << c.wrap << " after " << c.elapsed;
    EXPECT_EQ(player.IsPlaying("R"), c.playing) << c.wrap << " after " << c.elapsed;
  }
}

TEST(AnimationPlayback, StateWrapModeOverridesTheClips) {
  AnimationPlayback player;
  // AddClip returns the new state, and the mode is set on that alone; the clip itself remains
  // Once. At 1.5 s the loop gives x = 0.5, where Once would have stopped at 1.
  player.AddClip(Ramp("R", "Once"), "R")->wrapMode = WrapMode::Loop;
  RecordingTarget target;
  player.Play("R");
  player.Step(1.5f, target, nullptr);
  EXPECT_NEAR(target.x(), 0.5f, 1e-5f);
  EXPECT_TRUE(player.IsPlaying("R"));
  EXPECT_NEAR(player.GetState("R")->normalizedTime(), 1.5, 1e-6) << "time is not wrapped";
}

TEST(AnimationPlayback, EventsFireOnceWhenTheirTimeIsReached) {
  auto clip = Clip(R"({"name": "E", "length": 1, "events": [
      {"time": 0, "function": "Start"}, {"time": 0.5, "function": "Half"}, {"time": 1, "function": "End"}]})");
  AnimationPlayback player;
  player.SetDefaultClip(clip);
  RecordingTarget target;
  std::vector<std::string> fired;
  auto sink = [&](const AnimationEvent& e, AnimationState&) { fired.push_back(e.functionName); };
  player.Play();
  struct Step {
    float seconds;
    std::vector<std::string> expected;
  };
  // An event fires on the step that reaches its time, and the next step, which starts at that same
  // time, must not fire it again. Time 0 is the special case: it belongs to the first step
  // although nothing leads up to it. Quarters are exact in binary, so the steps land precisely on
  // 0.5 and 1. The last step finds the clip stopped.
  const Step steps[] = {{0.25f, {"Start"}}, {0.25f, {"Half"}}, {0.25f, {}}, {0.25f, {"End"}}, {0.25f, {}}};
  for (const Step& s : steps) {
    fired.clear();
    player.Step(s.seconds, target, sink);
    EXPECT_EQ(fired, s.expected);
  }
}

TEST(AnimationPlayback, LoopingClipFiresItsEventsEveryCycle) {
  auto clip = Clip(R"({"name": "L", "wrapMode": "Loop", "length": 1, "events": [
      {"time": 0, "function": "Start"}, {"time": 0.5, "function": "Half"}]})");
  AnimationPlayback player;
  player.SetDefaultClip(clip);
  RecordingTarget target;
  std::map<std::string, int> count;
  player.Play();
  // 174 / 60 = 2.9 s takes in Half at 0.5, 1.5 and 2.5, and Start at 0, 1 and 2.
  for (int frame = 0; frame < 174; ++frame)  // 2.9 s
    player.Step(1.0f / 60, target, [&](const AnimationEvent& e, AnimationState&) { ++count[e.functionName]; });
  EXPECT_EQ(count["Half"], 3);
  EXPECT_EQ(count["Start"], 3) << "the start of each of the three cycles";
  // One long frame over several cycles still fires each of them.
  count.clear();
  // Goes from 2.9 to 4.9 s in one step and passes Half at 3.5 and 4.5.
  player.Step(2.0f, target, [&](const AnimationEvent& e, AnimationState&) { ++count[e.functionName]; });
  EXPECT_EQ(count["Half"], 2);
}

TEST(AnimationPlayback, ReversePlayRunsFromTheEndToTheStart) {
  auto clip = Ramp("R");
  clip->AddEvent(EventAt(0.0f, "AtStart"));
  AnimationPlayback player;
  player.SetDefaultClip(clip);
  AnimationState* s = player.GetState("R");
  s->speed = -1;
  // Reverse play has to be placed at the end by hand; from time 0 there would be nothing left to
  // run. Play must keep this time and not rewind it.
  s->time = s->length();
  RecordingTarget target;
  std::vector<std::string> fired;
  player.Play();
  // 1 - 0.25 = 0.75.
  player.Step(0.25f, target, nullptr);
  EXPECT_NEAR(target.x(), 0.75f, 1e-5f);
  // One second is more than the 0.75 s left, so time stops at the start: the pose there is
  // written, the event at 0 fires, and the clip ends.
  player.Step(1.0f, target, [&](const AnimationEvent& e, AnimationState&) { fired.push_back(e.functionName); });
  EXPECT_FLOAT_EQ(target.x(), 0.0f);
  EXPECT_FALSE(player.isPlaying());
  EXPECT_EQ(fired, std::vector<std::string>{"AtStart"});
}

TEST(AnimationPlayback, CrossFadeMovesWeightsLinearlyAndStopsTheFadedClip) {
  // A holds x at 0 and B holds it at 1, so the blended x equals B's weight, whatever the time
  // within either loop.
  auto a = Clip(
      R"({"name": "A", "wrapMode": "Loop", "length": 1, "curves": [{"property": "localPosition.x", "keys": [[0, 0], [1, 0]]}]})");
  auto b = Clip(
      R"({"name": "B", "wrapMode": "Loop", "length": 1, "curves": [{"property": "localPosition.x", "keys": [[0, 1], [1, 1]]}]})");
  AnimationPlayback player;
  player.AddClip(a, "A");
  player.AddClip(b, "B");
  RecordingTarget target;
  player.Play("A");
  player.Step(0.1f, target, nullptr);
  // Unlike Play, this leaves A running: both clips play until the fade is over.
  ASSERT_TRUE(player.CrossFade("B", 0.5f));
  EXPECT_TRUE(player.IsPlaying("A"));
  EXPECT_TRUE(player.IsPlaying("B"));
  struct Expect {
    float wa, wb, x;
  };
  // Each step is 0.125 s of a 0.5 s fade and so moves a quarter of the weight. The two weights sum
  // to 1 throughout.
  const Expect frames[] = {{0.75f, 0.25f, 0.25f}, {0.5f, 0.5f, 0.5f}, {0.25f, 0.75f, 0.75f}};
  for (const Expect& e : frames) {
    player.Step(0.125f, target, nullptr);
    EXPECT_NEAR(player.GetState("A")->weight, e.wa, 1e-5f);
    EXPECT_NEAR(player.GetState("B")->weight, e.wb, 1e-5f);
    EXPECT_NEAR(target.x(), e.x, 1e-5f);
  }
  // The fourth quarter ends the fade. A has no weight left, so it is stopped and rewound, as a
  // clip that ran to its end would be.
  player.Step(0.125f, target, nullptr);
  EXPECT_FALSE(player.IsPlaying("A"));
  EXPECT_EQ(player.GetState("A")->time, 0.0);
  EXPECT_NEAR(target.x(), 1.0f, 1e-5f);
}

TEST(AnimationPlayback, WeightBelowOneLeavesPartOfThePoseAsItWas) {
  AnimationPlayback player;
  player.AddClip(Ramp("R", "ClampForever"), "R");
  RecordingTarget target;
  target.base = 10;
  player.Play("R");
  player.GetState("R")->weight = 0.25f;
  player.Step(1.0f, target, nullptr);
  // The clip gives 1 at its end, and with a weight of 0.25 the other 0.75 comes from the value
  // read from the target: 10 * 0.75 + 1 * 0.25 = 7.75.
  EXPECT_NEAR(target.x(), 10 + (1 - 10) * 0.25f, 1e-4f);
}

TEST(AnimationPlayback, PlayStopsTheOtherClipsOfItsLayerOnly) {
  AnimationPlayback player;
  player.AddClip(Ramp("A", "Loop"), "A");
  player.AddClip(Ramp("B", "Loop"), "B");
  // The layer must be set before the clips are played, since Play uses it to decide which others
  // to stop.
  player.AddClip(Ramp("Upper", "Loop"), "Upper")->layer = 1;
  player.Play("A");
  player.Play("Upper");
  // B shares layer 0 with A and stops it, but leaves Upper on layer 1 alone. StopAll below ignores
  // layers.
  player.Play("B");
  EXPECT_FALSE(player.IsPlaying("A"));
  EXPECT_TRUE(player.IsPlaying("Upper"));
  player.Play("A", PlayMode::StopAll);
  EXPECT_FALSE(player.IsPlaying("Upper"));
  EXPECT_FALSE(player.Play("Missing"));
}

TEST(AnimationPlayback, AnEventHandlerMayChainTheNextClip) {
  auto first = Ramp("First");
  first->AddEvent(EventAt(1.0f, "OnEnd"));
  AnimationPlayback player;
  player.AddClip(first, "First");
  player.AddClip(Ramp("Second", "Loop"), "Second");
  RecordingTarget target;
  player.Play("First");
  // Calls back into the player while its Step is still running, so Step must allow the set of
  // playing clips to change as it hands out events.
  auto sink = [&](const AnimationEvent& e, AnimationState&) {
    if (e.functionName == "OnEnd") player.Play("Second");
  };
  player.Step(1.0f, target, sink);
  EXPECT_FALSE(player.IsPlaying("First"));
  EXPECT_TRUE(player.IsPlaying("Second")) << "the end's stop ran before the handler, not after it";
  // x is 0.5 after this half second, so Second started from 0 and took no time from the step that
  // chained it.
  player.Step(0.5f, target, sink);
  EXPECT_NEAR(target.x(), 0.5f, 1e-5f);
}

}  // namespace
}  // namespace engine
