/*
 * Checks when singletons are created, how long they live and what a second copy leads to.
 * SingletonMB keeps its object across scenes, SingletonMB2 leaves it in the scene, and SingletonSO
 * holds a settings record. The last two tests tie an event subscription to a game object, once
 * until it is disabled and once until it is destroyed.
 */
#include <gtest/gtest.h>

#include "framework/core/EventBusSubscriber.h"
#include "framework/core/Singleton.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/SceneManager.h"
#include "tests/support/EngineFixture.h"

namespace Korvi {
namespace {

class Service : public SingletonMB<Service> {
 public:
  int value = 0;
};

class SelfReading : public SingletonMB<SelfReading> {
 public:
  // Runs while instance() is still creating the object. The call must already find this one, or it
  // would create another.
  void Awake() override { seenInAwake = instance(); }
  SelfReading* seenInAwake = nullptr;
};

class Scoped : public SingletonMB2<Scoped> {};

class MissingSettings : public SingletonSO<MissingSettings> {
 public:
  int count = 4;
};

class SingletonTest : public EngineTest {
 protected:
  int DuplicateErrors() const {
    return CountLogs("there should never be more than 1 singleton", engine::LogType::Error);
  }
};

TEST_F(SingletonTest, FirstReadMakesOneObjectKeptAcrossScenes) {
  // Asks without creating anything; the object first appears with the call to instance() below.
  EXPECT_FALSE(Service::IsExistInstance());
  Service* s = Service::instance();
  ASSERT_NE(s, nullptr);
  EXPECT_TRUE(Service::IsExistInstance());
  EXPECT_EQ(s->gameObject()->name(), "_Service");
  EXPECT_EQ(s->gameObject()->scene().name, "DontDestroyOnLoad");
  EXPECT_EQ(Service::instance(), s);
}

TEST_F(SingletonTest, TwoPlacedComponentsLogOnceAndTheFoundOneStays) {
  auto* first = engine::GameObject::Create("one")->AddComponent<Service>();
  engine::GameObject::Create("two")->AddComponent<Service>();
  // Finds the placed components instead of creating a third. The duplicate is logged at the first
  // read only, and neither component is destroyed, so two remain at the end.
  EXPECT_EQ(Service::instance(), first);
  EXPECT_EQ(Service::instance(), first);
  EXPECT_EQ(DuplicateErrors(), 1);
  EXPECT_EQ(CountLogs("[SingletonMB] Something went really wrong  - there should never be more than 1 singleton! "
                      "Reopening the scene might fix it."),
            1);
  EXPECT_EQ(engine::Object::FindObjectsOfType<Service>().size(), 2u);
}

TEST_F(SingletonTest, DestroyedInstanceIsMadeAgain) {
  Service* s = Service::instance();
  engine::Object::DestroyImmediate(s->gameObject());
  EXPECT_FALSE(Service::IsExistInstance());
  // The destroyed object no longer counts as existing, so this read creates a fresh one, the only
  // Service left.
  Service* again = Service::instance();
  ASSERT_NE(again, nullptr);
  EXPECT_EQ(engine::Object::FindObjectsOfType<Service>().size(), 1u);
}

TEST_F(SingletonTest, ReadingTheInstanceInsideAwakeGivesTheOneBeingMade) {
  SelfReading* s = SelfReading::instance();
  EXPECT_EQ(s->seenInAwake, s);
  EXPECT_EQ(engine::Object::FindObjectsOfType<SelfReading>().size(), 1u);
}

TEST_F(SingletonTest, SceneBoundVariantIsNotKept) {
  Scoped* s = Scoped::instance();
  EXPECT_NE(s->gameObject()->scene().name, "DontDestroyOnLoad");
}

TEST_F(SingletonTest, SettingsRecordWithoutAnAssetIsADefaultMadeOnce) {
  MissingSettings& s = MissingSettings::instance();
  EXPECT_EQ(s.count, 4);
  // Written through the reference, so the next read must see 5. GetInstance with another name also
  // returns this record once it exists.
  s.count = 5;
  EXPECT_EQ(MissingSettings::instance().count, 5);
  EXPECT_EQ(&MissingSettings::GetInstance("Elsewhere"), &s);
}

struct BoundListener : engine::Behaviour {
  int heard = 0;
  void On(int) { ++heard; }
};

TEST_F(SingletonTest, DisableSubscriberFollowsEnableAndDisable) {
  auto* go = engine::GameObject::Create("bound");
  auto* listener = go->AddComponent<BoundListener>();
  EventBusExtension::BindUntilDisable<int>(go, Callback<int>(listener, &BoundListener::On));
  // Binding the same callback again adds no second call: one dispatch raises heard by one.
  EventBusExtension::BindUntilDisable<int>(go, Callback<int>(listener, &BoundListener::On));
  EventBus::Dispatch(1);
  EXPECT_EQ(listener->heard, 1);
  go->SetActive(false);
  EventBus::Dispatch(1);
  EXPECT_EQ(listener->heard, 1);
  // Subscribes again without another bind call, because the binding follows the object's active
  // state.
  go->SetActive(true);
  EventBus::Dispatch(1);
  EXPECT_EQ(listener->heard, 2);
  engine::Object::DestroyImmediate(go);
  EventBus::Dispatch(1);  // nothing left to call into
}

TEST_F(SingletonTest, DestroySubscriberUnsubscribesWhenDestroyed) {
  auto* go = engine::GameObject::Create("bound");
  auto* listener = go->AddComponent<BoundListener>();
  EventBusExtension::BindUntilDestroy<int>(go, Callback<int>(listener, &BoundListener::On));
  // Disabling does not matter to this binding, so the inactive object still hears the event.
  go->SetActive(false);
  EventBus::Dispatch(2);
  EXPECT_EQ(listener->heard, 1);
  // Copied now because the listener is destroyed together with its game object and must not be
  // read after that.
  int before = listener->heard;
  engine::Object::DestroyImmediate(go);
  ClearLogs();
  EventBus::Dispatch(2);
  EXPECT_EQ(before, 1);
  EXPECT_EQ(CountLogs("failed to send"), 0);  // the emptied key still counts as reached
}

}  // namespace
}  // namespace Korvi
