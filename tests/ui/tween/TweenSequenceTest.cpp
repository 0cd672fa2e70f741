/*
 * Runs chained and randomly repeated alpha tweens on stepped time and checks when and in which
 * order they end. Callbacks on the tweens append names to one shared log, which the tests compare
 * with the expected order or count. The component under test is added to an inactive object that
 * is activated once its fields are set, so it wakes complete. Pauses are drawn from a scripted
 * random generator, which makes their lengths exact.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "foundation/math/MathUtil.h"
#include "foundation/math/RandomSource.h"
#include "platform/engine/Object.h"
#include "platform/widgets/Tweeners.h"
#include "tests/ui/UITestBase.h"
#include "ui/tween/TweenSequence.h"

using namespace engine;
using namespace engine::ui;
using namespace Korvi;

namespace {

class TweenSequenceTest : public UITest {
 protected:
  std::vector<std::string> ends;
  std::shared_ptr<ScriptedSeededRandom> random = std::make_shared<ScriptedSeededRandom>();

  void SetUp() override {
    UITest::SetUp();
    // The generator is static in MathUtil, so it would outlive the test if TearDown did not
    // replace it.
    MathUtil::SetGenerator(random);
  }
  void TearDown() override {
    MathUtil::SetGenerator(nullptr);
    UITest::TearDown();
  }

  /// An alpha tween of `seconds` on a child of `parent` that logs its name when it ends.
  TweenAlpha* Entry(GameObject* parent, const std::string& name, float seconds) {
    auto* t = Child(name, parent)->AddComponent<TweenAlpha>();
    t->duration = seconds;
    t->from = 0;
    t->to = 1;
    // The name is captured by value because the caller's string may be gone when the tween ends.
    t->AddOnFinished([this, name] { ends.push_back(name); });
    return t;
  }
  /// A sequence built inactive, as templates are, then activated.
  TweenSequence* Sequence(const std::vector<std::string>& names) {
    GameObject* go = Child("seq", root);
    go->SetActive(false);
    auto* seq = go->AddComponent<TweenSequence>();
    for (const std::string& n : names) seq->tweeners.push_back(n.empty() ? nullptr : Entry(go, n, 0.2f));
    seq->AddOnFinished([this] { ends.push_back("sequence"); });
    go->SetActive(true);
    return seq;
  }
};

TEST_F(TweenSequenceTest, EntriesPlayInListOrderAndTheChainReportsItsEndEachTime) {
  TweenSequence* seq = Sequence({"a", "b", "c"});
  // At 0.2 s an entry, 0.3 s falls inside the second one; the 0.8 s reached next lies past the end
  // of the third at 0.6 s.
  StepSeconds(0.3);
  EXPECT_EQ(ends, (std::vector<std::string>{"a"})) << "one at a time";
  StepSeconds(0.5);
  EXPECT_EQ(ends, (std::vector<std::string>{"a", "b", "c", "sequence"}));
  EXPECT_FALSE(seq->enabled());

  ends.clear();
  seq->SetEnabled(true);
  StepSeconds(0.8);
  EXPECT_EQ(ends, (std::vector<std::string>{"a", "b", "c", "sequence"})) << "again from the first";
}

TEST_F(TweenSequenceTest, AnEmptyEntryStopsTheChainWithoutReportingItsEnd) {
  struct Case {
    const char* name;
    std::vector<std::string> entries;
    std::vector<std::string> ends;
  };
  for (const Case& c :
       {Case{"empty first", {"", "b"}, {}}, Case{"empty middle", {"a", "", "c"}, {"a"}}, Case{"no entries", {}, {}}}) {
    SCOPED_TRACE(c.name);
    ends.clear();
    // Sequences of earlier cases stay under the root; being stuck, they add nothing to this case's
    // log.
    TweenSequence* seq = Sequence(c.entries);
    StepSeconds(1);
    EXPECT_EQ(ends, c.ends);
    EXPECT_TRUE(seq->enabled()) << "the chain never ends";
  }
}

TEST_F(TweenSequenceTest, APingPongRandomPlayGoesBackAtOnceThenPausesBeforeGoingForward) {
  GameObject* go = Child("blink", root);
  go->SetActive(false);
  TweenAlpha* tween = Entry(go, "blink", 0.5f);
  tween->style = UITweener::Style::PingPong;
  auto* play = go->AddComponent<UITweenRandomPlay>();
  play->tween = tween;
  random->doubles = {0.5, 0.0};  // pauses of 2 + 3 x 0.5 = 3.5 s, then 2 s
  go->SetActive(true);
  // The random play turns the ping-pong into single runs and keeps track of the direction itself.
  EXPECT_EQ(tween->style, UITweener::Style::Once);

  // Forward ends near 0.5 s, backward near 1 s and the pause near 4.5 s, so the checks at 4.4 s
  // and 4.7 s stand on either side of its end.
  StepSeconds(0.55);
  EXPECT_EQ(ends.size(), 1u) << "forward";
  EXPECT_EQ(play->direction, -1);
  StepSeconds(0.55);
  EXPECT_EQ(ends.size(), 2u) << "back at once";
  EXPECT_TRUE(play->delayCall.Running());
  StepSeconds(3.3);
  EXPECT_FALSE(tween->enabled()) << "still pausing";
  StepSeconds(0.3);
  EXPECT_TRUE(tween->enabled()) << "forward after 3.5 s";
  EXPECT_EQ(tween->direction(), 1);
}

TEST_F(TweenSequenceTest, AOnceRandomPlayReplaysFromItsStartAfterEachPause) {
  GameObject* go = Child("wobble", root);
  go->SetActive(false);
  TweenAlpha* tween = Entry(go, "wobble", 0.5f);
  tween->delay = 0.25f;
  auto* play = go->AddComponent<UITweenRandomPlay>();
  play->tween = tween;
  random->doubles = {0, 0};
  go->SetActive(true);
  // The 0.25 s delay and the 0.5 s run end at 0.75 s, the 2 s pause for a drawn 0 at 2.75 s. At
  // 2.9 s the tween is therefore in its second delay, which lasts until 3 s, and by 3.7 s the
  // second run is over.
  StepSeconds(0.8);
  ASSERT_EQ(ends.size(), 1u);
  StepSeconds(2.1);
  EXPECT_TRUE(tween->enabled());
  EXPECT_LT(tween->tweenFactor(), 0.2f) << "from its start, waiting out its own delay again";
  StepSeconds(0.8);
  EXPECT_EQ(ends.size(), 2u);
}

TEST_F(TweenSequenceTest, DestroyingARandomPlayWhileItPausesCancelsTheForwardPlay) {
  GameObject* go = Child("blink", root);
  go->SetActive(false);
  // The tween sits on another object, so it survives the random play and can still be asked.
  TweenAlpha* tween = Entry(Child("other", root), "blink", 0.2f);
  auto* play = go->AddComponent<UITweenRandomPlay>();
  play->tween = tween;
  random->doubles = {0};
  go->SetActive(true);
  StepSeconds(0.3);
  ASSERT_EQ(ends.size(), 1u);
  Task pending = play->delayCall;
  Object::Destroy(go);
  StepFrames(1);
  StepSeconds(3);
  EXPECT_FALSE(tween->enabled()) << "the forward play never came";
  EXPECT_FALSE(pending.Running());
}

}  // namespace
