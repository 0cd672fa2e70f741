/*
 * Checks the streams that widget events are turned into. A test asks the extension for a stream on
 * an object, then drives the trigger component, the input widget or the object's destruction by
 * hand and looks at what the subscriber received.
 */
#include <gtest/gtest.h>

#include "framework/time/ObservableTriggers.h"
#include "platform/anim/Collider2D.h"
#include "platform/widgets/UIInput.h"
#include "tests/support/EngineFixture.h"

namespace Korvi::Reactive {
namespace {

using Ext = ReactiveExtensionsForWidgetKit;

class ObservableTriggersTest : public EngineTest {};

TEST_F(ObservableTriggersTest, DisabledColliderDropsAllButDrags) {
  auto* go = engine::GameObject::Create("button");
  auto* collider = go->AddComponent<engine::BoxCollider2D>();
  int clicks = 0, drags = 0;
  Ext::OnClickAsObservable(go).Subscribe([&](const Unit&) { ++clicks; });
  Ext::OnDragAsObservable(go).Subscribe([&](const engine::Vector2&) { ++drags; });
  auto* trigger = go->GetComponent<ObservableWidgetKitEventTrigger>();
  ASSERT_NE(trigger, nullptr);
  // The handlers are called directly, so no pointer input takes part. Both get through while the
  // collider is on; once it is off only the drag does, which makes 1 click and 2 drags.
  trigger->OnClick();
  trigger->OnDrag({1, 0});
  collider->SetEnabled(false);
  trigger->OnClick();
  trigger->OnDrag({1, 0});
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(drags, 2);
}

TEST_F(ObservableTriggersTest, NullObjectGivesAStreamThatCompletesAtOnce) {
  bool completed = false, value = false;
  Ext::OnClickAsObservable(static_cast<engine::GameObject*>(nullptr))
      .Subscribe([&](const Unit&) { value = true; }, [&] { completed = true; });
  // No frame is stepped before this check, so the completion has to arrive inside Subscribe
  // itself.
  EXPECT_TRUE(completed);
  EXPECT_FALSE(value);
}

TEST_F(ObservableTriggersTest, DestroyingTheTriggerCompletesItsStreams) {
  auto* go = engine::GameObject::Create("button");
  go->AddComponent<engine::BoxCollider2D>();
  bool completed = false;
  Ext::OnHoverAsObservable(go).Subscribe([](const bool&) {}, [&] { completed = true; });
  engine::Object::DestroyImmediate(go);
  EXPECT_TRUE(completed);
}

TEST_F(ObservableTriggersTest, EachChangeRequestAddsOneMoreDelivery) {
  auto* go = engine::GameObject::Create("input");
  auto* input = go->AddComponent<engine::ui::UIInput>();
  std::vector<std::string> got;
  Ext::OnChangeAsObservable(input).Subscribe([&](const std::string& t) { got.push_back(t); });
  input->SetValue("a");
  EXPECT_EQ(got, (std::vector<std::string>{"a"}));
  // The returned stream is dropped without a subscriber; the request alone is enough to make the
  // first subscriber hear "ab" twice.
  Ext::OnChangeAsObservable(input);
  got.clear();
  input->SetValue("ab");
  EXPECT_EQ(got, (std::vector<std::string>{"ab", "ab"}));
}

}  // namespace
}  // namespace Korvi::Reactive
