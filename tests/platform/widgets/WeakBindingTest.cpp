#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/engine/Behaviour.h"
#include "platform/widgets/EventDelegate.h"
#include "platform/widgets/UIButton.h"
#include "tests/platform/widgets/WidgetTestBase.h"

using namespace engine;
using namespace engine::ui;

namespace {

// A handler's owner that records what reached it.
class Owner : public Behaviour {
 public:
  std::vector<std::string> calls;
  void OnClick_Ok() { calls.push_back("ok"); }
  void OnPicked(const std::string& what, int count) { calls.push_back(what + ":" + std::to_string(count)); }
  void OnBound(int level, const std::string& what) { calls.push_back(std::to_string(level) + "/" + what); }
};

class WeakBindingTest : public WidgetTest {
 protected:
  Owner* MakeOwner() { return Child("owner", root)->AddComponent<Owner>(); }
  UIButton* Button() {
    UIPanel* panel = Panel("panel", 1);
    UISprite* s = Sprite(panel->gameObject(), "white", 100, 60, 1, Color::white(), {0, 0, 0});
    auto* b = s->gameObject()->AddComponent<UIButton>();
    b->duration = 0;
    return b;
  }
};

TEST_F(WeakBindingTest, BoundClickReachesItsOwnerUntilTheOwnerIsDestroyed) {
  UIButton* b = Button();
  Owner* owner = MakeOwner();
  EventDelegate::Add(b->onClick, [] {});  // replaced: the bound handler is the button's only one
  EventDelegate::Bind(b->onClick, owner, &Owner::OnClick_Ok);
  ASSERT_EQ(b->onClick.size(), 1u);
  StepFrames(1);
  Tap(0, 0);
  EXPECT_EQ(owner->calls, std::vector<std::string>{"ok"});

  Object::Destroy(owner->gameObject());
  StepFrames(1);
  Tap(0, 0);  // would touch freed memory if the button held the owner by pointer
  EXPECT_EQ(b->onClick.size(), 1u);
}

TEST_F(WeakBindingTest, WeakCallPassesBoundArgumentsThenTheCallersOnes) {
  Owner* owner = MakeOwner();
  std::function<void(const std::string&, int)> picked = WeakCall(owner, &Owner::OnPicked);
  std::function<void(const std::string&)> bound = WeakCall(owner, &Owner::OnBound, 7);
  std::function<void()> both = WeakCall(owner, &Owner::OnBound, 3, std::string("cat"));
  std::function<void(const std::string&)> replyCame = WeakCall(owner, &Owner::OnClick_Ok);
  picked("coin", 2);
  bound("hint");
  both();
  both();  // bound arguments are kept for every call, not moved out by the first
  std::function<void(int)> steps =
      WeakCall(owner, [](Owner* o, int n) { o->calls.push_back("steps:" + std::to_string(n)); });
  replyCame("body");  // a handler that takes none of the caller's arguments gets none
  steps(4);
  EXPECT_EQ(owner->calls, (std::vector<std::string>{"coin:2", "7/hint", "3/cat", "3/cat", "ok", "steps:4"}));
}

TEST_F(WeakBindingTest, WeakCallIsDroppedOnceItsObjectIsDestroyed) {
  struct Case {
    const char* name;
    std::function<void(Object*)> destroy;
  };
  const Case cases[] = {
      {"immediately", [](Object* o) { Object::DestroyImmediate(o); }},
      {"at the end of the frame",
       [this](Object* o) {
         Object::Destroy(o);
         StepFrames(1);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Owner* owner = MakeOwner();
    std::vector<std::string>* calls = &owner->calls;
    std::function<void()> call = WeakCall(owner, &Owner::OnClick_Ok);
    std::function<void()> steps = WeakCall(owner, [](Owner* o) { o->calls.push_back("steps"); });
    call();
    steps();
    EXPECT_EQ(*calls, (std::vector<std::string>{"ok", "steps"}));
    c.destroy(owner->gameObject());
    call();  // must neither run nor crash; the sanitizer tree sees a use after free
    steps();
  }
}

}  // namespace
