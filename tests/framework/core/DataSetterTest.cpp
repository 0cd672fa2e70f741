/*
 * Checks DataSetter, a component that shows the value stored under a key of the current context
 * and follows its changes. A widget needs a current context to awake and an entry under its key to
 * show anything, and both may come after the widget itself. BoolWidget and TextWidget only record
 * what they are told to show.
 */
#include <gtest/gtest.h>

#include <vector>

#include "framework/core/DataSetter.h"
#include "platform/engine/GameObject.h"
#include "tests/support/EngineFixture.h"

namespace Korvi {
namespace {

// A context that tests make current by hand.
struct LocalContext : DataContext<> {
  static void Use(DataContext<>* c) { MakeCurrent(c); }
};

struct BoolWidget : DataSetter<bool> {
  std::vector<bool> shown;
  int awakes = 0;
  void OnValueChanged(bool v) override { shown.push_back(v); }
  void OnAwake() override { ++awakes; }
};

struct TextWidget : DataSetter<std::string> {
  std::vector<std::string> shown;
  void OnValueChanged(std::string v) override { shown.push_back(v); }
};

class DataSetterTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    LocalContext::Use(nullptr);
  }
  void TearDown() override {
    // The context is cleared only after the engine teardown, so widgets that go away in it still
    // have their context, and before ctx itself is destroyed.
    EngineTest::TearDown();
    LocalContext::Use(nullptr);
  }
  template <class W>
  W* Make(const std::string& key, bool keepLive = false) {
    auto* go = engine::GameObject::Create("widget");
    // The object stays inactive until the key and the flag are set, so the component does not
    // start up without them.
    go->SetActive(false);
    W* w = go->AddComponent<W>();
    w->dataTypeKey = key;
    w->keepLiveOnDisabled = keepLive;
    go->SetActive(true);
    return w;
  }
  LocalContext ctx;
};

TEST_F(DataSetterTest, BindsAtTheEndOfTheFrameOnceTheContextExists) {
  auto* w = Make<BoolWidget>("NO_ADS");
  // With no context yet, even OnAwake waits.
  EXPECT_EQ(w->awakes, 0);
  ctx.AddData("NO_ADS", std::make_shared<PropertyData<bool>>(true), true);
  LocalContext::Use(&ctx);
  StepFrames(1);
  EXPECT_EQ(w->awakes, 1);
  EXPECT_EQ(w->shown, (std::vector<bool>{true}));
  EXPECT_TRUE(w->isDataInitialized());
}

TEST_F(DataSetterTest, KeyRegisteredLaterIsShownAtTheEndOfThatFrame) {
  LocalContext::Use(&ctx);
  auto* w = Make<BoolWidget>("FLAG");
  // A missing key does not hold back OnAwake, only the first OnValueChanged.
  EXPECT_EQ(w->awakes, 1);
  StepFrames(3);
  EXPECT_TRUE(w->shown.empty());
  ctx.AddData("FLAG", std::make_shared<PropertyData<bool>>(true), true);
  StepFrames(1);
  EXPECT_EQ(w->shown, (std::vector<bool>{true}));
  EXPECT_EQ(w->awakes, 1);
}

TEST_F(DataSetterTest, DisableStopsListeningAndEnablePushesAgain) {
  LocalContext::Use(&ctx);
  auto p = std::make_shared<PropertyData<bool>>(false);
  ctx.AddData("FLAG", p, true);
  auto* w = Make<BoolWidget>("FLAG");
  p->Set(true);
  w->SetEnabled(false);
  p->Set(false);
  // The first false was shown at binding and true on the change. The second false came while
  // disabled, and shows up only after enabling, when the current value is pushed.
  EXPECT_EQ(w->shown, (std::vector<bool>{false, true}));
  EXPECT_EQ(p->listenerCount(), 0u);
  w->SetEnabled(true);
  EXPECT_EQ(w->shown, (std::vector<bool>{false, true, false}));
  EXPECT_EQ(p->listenerCount(), 1u);
}

TEST_F(DataSetterTest, KeptLiveSetterHearsChangesWhileDisabledAndListensOnce) {
  LocalContext::Use(&ctx);
  auto p = std::make_shared<PropertyData<bool>>(false);
  ctx.AddData("FLAG", p, true);
  auto* w = Make<BoolWidget>("FLAG", true);
  // A kept listener must not be added again on each enable, or one change would be shown several
  // times.
  for (int i = 0; i < 3; ++i) {
    w->SetEnabled(false);
    w->SetEnabled(true);
  }
  EXPECT_EQ(p->listenerCount(), 1u);
  w->SetEnabled(false);
  w->shown.clear();
  p->Set(true);
  EXPECT_EQ(w->shown, (std::vector<bool>{true}));
  engine::Object::DestroyImmediate(w->gameObject());
  EXPECT_EQ(p->listenerCount(), 0u);
  p->Set(false);  // nothing may call into the destroyed widget
}

TEST_F(DataSetterTest, UnconvertibleValueWarnsAndShowsTheDefault) {
  LocalContext::Use(&ctx);
  auto p = std::make_shared<PropertyData<>>(Value("maybe"));
  ctx.AddData("FLAG", p, true);
  auto* w = Make<BoolWidget>("FLAG");
  int changed = 0;
  // Added after the first value was shown, so only the change to perhaps is counted.
  w->onChanged().AddListener(Callback<>::Anonymous([&] { ++changed; }));
  p->SetValue(Value("perhaps"));
  // Neither text converts to bool, so the default false is shown both times, even though what is
  // shown did not change.
  EXPECT_EQ(w->shown, (std::vector<bool>{false, false}));
  EXPECT_EQ(changed, 1);
  EXPECT_EQ(CountLogs("[KORVI::DataSetter<T>] OnValueChanged:: Couldn't convert new value 'perhaps' to type "
                      "'Boolean', using default value: False",
                      engine::LogType::Warning),
            1);
  p->SetValue(Value("True"));
  EXPECT_EQ(w->shown.back(), true);
}

TEST_F(DataSetterTest, NullValueGivesTheDefaultWithoutAWarning) {
  LocalContext::Use(&ctx);
  ctx.AddData("NAME", std::make_shared<PropertyData<>>(), true);
  auto* w = Make<TextWidget>("NAME");
  EXPECT_EQ(w->shown, (std::vector<std::string>{""}));
  EXPECT_EQ(CountLogs("Couldn't convert"), 0);
}

}  // namespace
}  // namespace Korvi
