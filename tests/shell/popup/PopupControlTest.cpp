#include "shell/popup/PopupControl.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "platform/engine/Subscription.h"
#include "shell/popup/PopupLayout.h"
#include "tests/shell/popup/PopupTestSupport.h"
#include "tests/support/EngineFixture.h"

using Korvi::PopupType;
using popuptest::Journal;
using popuptest::MakePopupObject;

namespace {

constexpr float kTween = 0.1f;

class PopupControlTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    auto* go = engine::GameObject::Create("PopupControl");
    control = go->AddComponent<PopupControl>();
    control->block = PopupLayout::CreateBlock(go->transform());
    journal.Subscribe();
  }
  void TearDown() override {
    journal.Unsubscribe();
    EngineTest::TearDown();
  }

  /// Registers a popup of `type`, tweened for kTween seconds or instant.
  PopupBase* Add(PopupType type, bool tweened) {
    auto* popup = MakePopupObject(std::string(Korvi::ToString(type)), tweened ? kTween : 0)->AddComponent<PopupBase>();
    control->Register(type, popup);
    return popup;
  }
  void InitAll() { control->Init(); }
  /// Starts a case of a table from a fresh engine (the first case uses the fixture's own).
  void Fresh() {
    if (used_) {
      TearDown();
      SetUp();
    }
    used_ = true;
    journal.lines.clear();
  }
  bool used_ = false;
  int Depth(PopupType type) { return control->panels[type]->panels.at(0)->depth(); }
  bool BlockOn() { return control->block->activeSelf(); }
  /// Callbacks that write "<tag> opened"/"<tag> closed" (with the block state) to the journal.
  PopupControl::Action Note(std::string what) {
    return [this, what] { journal.Add(what + (BlockOn() ? " block-on" : " block-off")); };
  }

  PopupControl* control = nullptr;
  Journal journal;
};

// ---- depths ---------------------------------------------------------------

struct DepthCase {
  const char* name;
  std::vector<std::pair<char, PopupType>> steps;  // 'o' open, 'c' close
  std::map<PopupType, int> depths;
};

TEST_F(PopupControlTest, DepthsFollowThePlaceInTheStackAndOnlyOpenRelayers) {
  using enum PopupType;
  const std::vector<DepthCase> cases = {
      {"three in a row", {{'o', pause}, {'o', clear}, {'o', notice}}, {{pause, 10}, {clear, 20}, {notice, 30}}},
      {"transition fourth, the next one fifth",
       {{'o', pause}, {'o', clear}, {'o', notice}, {'o', transition}, {'o', option}},
       {{pause, 10}, {clear, 20}, {notice, 30}, {transition, 1000}, {option, 50}}},
      {"loading lies above everything", {{'o', loading}, {'o', pause}}, {{loading, 1100}, {pause, 20}}},
      {"closing the middle keeps the others", {{'o', pause}, {'o', clear}, {'o', notice}, {'c', clear}},
       {{pause, 10}, {notice, 30}}},
      {"the next open re-layers", {{'o', pause}, {'o', clear}, {'o', notice}, {'c', clear}, {'o', option}},
       {{pause, 10}, {notice, 20}, {option, 30}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Fresh();
    for (auto t : {pause, clear, notice, transition, option, loading}) Add(t, false);
    InitAll();
    for (auto [op, type] : c.steps) {
      if (op == 'o') ASSERT_NE(control->Open(type), nullptr);
      else control->Close(type, true);
    }
    for (auto [type, depth] : c.depths) EXPECT_EQ(Depth(type), depth) << Korvi::ToString(type);
  }
}

TEST_F(PopupControlTest, ChildPanelsTakeTheFollowingDepthsInTheirOwnOrder) {
  auto* popup = Add(PopupType::pause, false);
  auto* inner = engine::GameObject::Create("Inner", popup->transform());
  inner->AddComponent<engine::ui::UIPanel>()->SetDepth(5);
  auto* hidden = engine::GameObject::Create("Hidden", popup->transform());
  hidden->AddComponent<engine::ui::UIPanel>()->SetDepth(2);
  hidden->SetActive(false);
  Add(PopupType::clear, false);
  InitAll();
  ASSERT_NE(control->Open(PopupType::clear), nullptr);
  ASSERT_NE(control->Open(PopupType::pause), nullptr);
  // own panel (depth 0) first, then the inactive one (2), then the one at 5
  EXPECT_EQ(popup->GetComponent<engine::ui::UIPanel>()->depth(), 20);
  EXPECT_EQ(hidden->GetComponent<engine::ui::UIPanel>()->depth(), 21);
  EXPECT_EQ(inner->GetComponent<engine::ui::UIPanel>()->depth(), 22);
}

// ---- refusals ---------------------------------------------------------------

TEST_F(PopupControlTest, RefusedOpensReturnNullAndLeaveNoTrace) {
  Add(PopupType::pause, true);
  control->panels[PopupType::notice];  // an entry without popup
  InitAll();
  ASSERT_NE(control->Open(PopupType::pause), nullptr);
  StepSeconds(kTween * 2);
  ASSERT_FALSE(BlockOn());
  journal.lines.clear();

  struct Case {
    const char* name;
    PopupType type;
  };
  for (const Case& c : {Case{"already open", PopupType::pause}, Case{"entry without popup", PopupType::notice},
                        Case{"never registered", PopupType::clear}, Case{"none", PopupType::none}}) {
    SCOPED_TRACE(c.name);
    bool called = false;
    EXPECT_EQ(control->Open(c.type, [&] { called = true; }, [&] { called = true; }), nullptr);
    StepSeconds(kTween * 2);
    EXPECT_FALSE(called);
    EXPECT_FALSE(BlockOn());
    EXPECT_TRUE(journal.lines.empty());
    EXPECT_EQ(control->openPopups, std::vector<PopupType>{PopupType::pause});
  }
  control->Close(PopupType::clear, true);  // not open: nothing
  control->Close(PopupType::notice, false);
  EXPECT_TRUE(journal.lines.empty());
  EXPECT_FALSE(BlockOn());
}

// ---- callback and event order ------------------------------------------------

struct OrderCase {
  const char* name;
  bool tweened;
  bool closeTween;
  std::vector<std::string> afterOpen, afterOpenFrames, afterClose, afterCloseFrames;
};

TEST_F(PopupControlTest, CallbacksAndEventsComeInTheirOrderWithAndWithoutTweens) {
  const std::vector<OrderCase> cases = {
      {"instant popup",
       false,
       true,
       {"opened block-off", "OpenPanel pause"},
       {},
       {"closed block-off", "CloseEndPanel pause", "ClosePanel pause"},
       {}},
      {"tweened popup closed with its tween",
       true,
       true,
       {"OpenPanel pause"},
       {"opened block-off"},
       {"ClosePanel pause"},
       {"closed block-off", "CloseEndPanel pause"}},
      {"tweened popup closed without tween",
       true,
       false,
       {"OpenPanel pause"},
       {"opened block-off"},
       {"closed block-off", "CloseEndPanel pause", "ClosePanel pause"},
       {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Fresh();
    Add(PopupType::pause, c.tweened);
    InitAll();
    ASSERT_NE(control->Open(PopupType::pause, Note("opened"), Note("closed")), nullptr);
    EXPECT_EQ(journal.lines, c.afterOpen);
    EXPECT_EQ(BlockOn(), c.tweened) << "the block stays on while the opening plays";
    journal.lines.clear();
    StepSeconds(kTween * 2);
    EXPECT_EQ(journal.lines, c.afterOpenFrames);
    EXPECT_TRUE(control->panels[PopupType::pause]->isOpened);
    journal.lines.clear();

    control->Close(PopupType::pause, c.closeTween);
    EXPECT_EQ(journal.lines, c.afterClose);
    EXPECT_TRUE(control->openPopups.empty()) << "the type leaves the stack at once";
    journal.lines.clear();
    StepSeconds(kTween * 2);
    EXPECT_EQ(journal.lines, c.afterCloseFrames);
    EXPECT_FALSE(control->panels[PopupType::pause]->gameObject()->activeSelf());
    EXPECT_FALSE(BlockOn());
  }
}

TEST_F(PopupControlTest, ClosingWithTheTweenPlaysTheOpeningBackward) {
  auto* popup = Add(PopupType::pause, true);
  InitAll();
  control->Open(PopupType::pause);
  StepSeconds(kTween * 2);
  auto* tweener = popup->maxDurationTweener.get();
  ASSERT_NE(tweener, nullptr);
  EXPECT_FLOAT_EQ(tweener->tweenFactor(), 1);
  control->Close(PopupType::pause, true);
  StepFrames(2);
  EXPECT_GT(tweener->tweenFactor(), 0);
  EXPECT_LT(tweener->tweenFactor(), 1);
  EXPECT_TRUE(popup->gameObject()->activeSelf()) << "still visible while it plays back";
  StepSeconds(kTween * 2);
  EXPECT_FLOAT_EQ(tweener->tweenFactor(), 0);
  EXPECT_FALSE(popup->gameObject()->activeSelf());
}

TEST_F(PopupControlTest, APopupStillClosingCanBeOpenedAgainAtOnce) {
  Add(PopupType::pause, true);
  InitAll();
  control->Open(PopupType::pause, nullptr, Note("first close"));
  StepSeconds(kTween * 2);
  control->Close(PopupType::pause, true);
  StepFrames(1);
  ASSERT_NE(control->Open(PopupType::pause, Note("reopened"), nullptr), nullptr);
  StepSeconds(kTween * 2);
  EXPECT_EQ(control->openPopups, std::vector<PopupType>{PopupType::pause});
  EXPECT_TRUE(control->panels[PopupType::pause]->gameObject()->activeSelf());
  // The close was overtaken: only the new opening reports.
  EXPECT_NE(std::find(journal.lines.begin(), journal.lines.end(), "reopened block-off"), journal.lines.end());
  EXPECT_EQ(std::find(journal.lines.begin(), journal.lines.end(), "first close block-off"), journal.lines.end());
}

// ---- the block and the queries ------------------------------------------------

TEST_F(PopupControlTest, TheBlockIsOneSwitchWhoeverTurnedItOn) {
  Add(PopupType::pause, true);
  InitAll();
  control->OpenBlock();
  control->OpenBlock();
  control->CloseBlock();
  EXPECT_FALSE(control->IsBlocked()) << "not counted";
  control->OpenBlock();
  control->Open(PopupType::pause);
  StepSeconds(kTween * 2);
  EXPECT_FALSE(control->IsBlocked()) << "the popup's opening lifted the block turned on before it";
}

TEST_F(PopupControlTest, APopupDestroyedDuringItsTweenLiftsTheBlock) {
  enum class At { Opening, Closing, Open };
  struct Case {
    const char* name;
    At at;
    bool blockAfter;
  } cases[] = {
      {"destroyed while opening", At::Opening, false},
      {"destroyed while closing", At::Closing, false},
      // Its tween is over: a block turned on by someone else since then stays.
      {"destroyed while open", At::Open, true},
  };
  for (const auto& c : cases) {
    Fresh();
    PopupBase* popup = Add(PopupType::pause, true);
    Add(PopupType::option, false);
    InitAll();
    control->Open(PopupType::pause);
    if (c.at != At::Opening) StepSeconds(kTween * 2);
    if (c.at == At::Closing) control->Close(PopupType::pause, true);
    if (c.at == At::Open) control->OpenBlock();
    StepFrames(1);
    engine::Object::Destroy(popup->gameObject());
    StepFrames(1);
    EXPECT_EQ(control->IsBlocked(), c.blockAfter) << c.name;
    StepSeconds(kTween * 2);
    EXPECT_EQ(control->IsBlocked(), c.blockAfter) << c.name;
    control->CloseBlock();
    // The next popup opens and lifts its own block as usual.
    ASSERT_NE(control->Open(PopupType::option), nullptr) << c.name;
    EXPECT_FALSE(control->IsBlocked()) << c.name;
  }
}

TEST_F(PopupControlTest, LoadingAndTransitionBlockWhileOpen) {
  for (auto type : {PopupType::loading, PopupType::transition, PopupType::adLoading}) Add(type, false);
  InitAll();
  EXPECT_EQ(control->GetTopPopupType(), PopupType::none);
  EXPECT_FALSE(control->IsPopupOpening());
  EXPECT_FALSE(control->IsBlocked());

  control->Open(PopupType::transition);
  EXPECT_FALSE(BlockOn());
  EXPECT_TRUE(control->IsBlocked());
  control->Close(PopupType::transition, true);
  EXPECT_FALSE(control->IsBlocked());

  control->OpenLoading();
  EXPECT_TRUE(control->IsBlocked());
  EXPECT_EQ(control->GetTopPopupType(), PopupType::loading);
  control->OpenAdLoading();
  EXPECT_EQ(control->GetTopPopupType(), PopupType::adLoading);
  EXPECT_NE(control->GetOpeningPopup(PopupType::adLoading), nullptr);
  control->CloseAdLoading();
  EXPECT_EQ(control->GetOpeningPopup(PopupType::adLoading), nullptr);
  control->CloseLoading();
  EXPECT_FALSE(control->IsBlocked());
  EXPECT_FALSE(control->IsPopupOpening());
}

TEST_F(PopupControlTest, InitDeactivatesEveryRegisteredPopupAndGivesItsType) {
  auto* a = Add(PopupType::pause, true);
  auto* b = Add(PopupType::notice, false);
  a->gameObject()->SetActive(true);
  control->panels[PopupType::clear];
  InitAll();
  EXPECT_FALSE(a->gameObject()->activeSelf());
  EXPECT_EQ(a->popupType, PopupType::pause);
  EXPECT_EQ(b->popupType, PopupType::notice);
}

TEST_F(PopupControlTest, ReloadPopupTypesAddsAnEmptyEntryForEveryTypeButNone) {
  auto* a = Add(PopupType::pause, false);
  control->ReloadPopupTypes();
  EXPECT_EQ(control->panels.count(PopupType::none), 0u);
  EXPECT_EQ(control->panels.size(), 54u);  // 1-12 and 15-56
  EXPECT_EQ(control->panels[PopupType::pause].get(), a) << "existing entries are kept";
  EXPECT_EQ(control->panels[PopupType::vask_ShopTket].get(), nullptr);
}

// ---- re-entrancy ----------------------------------------------------------------

struct ReentryCase {
  const char* name;
  bool tweened;
  // What the callbacks of `pause` do; `notice` is plain.
  std::function<void(PopupControl&)> onOpened, onClose;
  std::vector<PopupType> stackAfter;
  bool pauseActive;
};

TEST_F(PopupControlTest, CallbacksMayOpenAndCloseAgainWithoutLosingTrack) {
  using enum PopupType;
  auto open = [](PopupType t) { return [t](PopupControl& c) { c.Open(t); }; };
  auto close = [](PopupType t, bool tween) { return [t, tween](PopupControl& c) { c.Close(t, tween); }; };
  const std::vector<ReentryCase> cases = {
      {"instant popup opens another when opened", false, open(notice), nullptr, {notice, pause}, true},
      {"tweened popup opens another when opened", true, open(notice), nullptr, {pause, notice}, true},
      {"opening itself again from its opening is refused", false, open(pause), nullptr, {pause}, true},
      {"instant popup closing itself when opened ends closed", false, close(pause, true), nullptr, {}, false},
      {"tweened popup closing itself when opened ends closed", true, close(pause, true), nullptr, {}, false},
      {"closing reopens it", false, nullptr, open(pause), {pause}, true},
      {"closing opens another", true, nullptr, open(notice), {notice}, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Fresh();
    Add(pause, c.tweened);
    Add(notice, false);
    InitAll();
    bool reopened = false;
    PopupControl::Action onOpened, onClose;
    if (c.onOpened) onOpened = [this, &c] { c.onOpened(*control); };
    if (c.onClose)
      onClose = [this, &c, &reopened] {
        if (reopened) return;  // once
        reopened = true;
        c.onClose(*control);
      };
    EXPECT_NE(control->Open(pause, onOpened, onClose), nullptr);
    StepSeconds(kTween * 2);
    if (c.onClose) {
      control->Close(pause, true);
      StepSeconds(kTween * 2);
    }
    EXPECT_EQ(control->openPopups, c.stackAfter);
    EXPECT_EQ(control->panels[pause]->gameObject()->activeSelf(), c.pauseActive);
    EXPECT_EQ(control->panels[pause]->isOpened, c.pauseActive);
    EXPECT_FALSE(BlockOn());
  }
}

TEST_F(PopupControlTest, ASelfCloseFromInsideTheOpeningIsAnnouncedAfterTheOpen) {
  Add(PopupType::pause, false);
  InitAll();
  control->Open(PopupType::pause, [this] { control->Close(PopupType::pause, true); }, Note("closed"));
  EXPECT_EQ(journal.lines,
            (std::vector<std::string>{"OpenPanel pause", "closed block-off", "CloseEndPanel pause", "ClosePanel pause"}));
}

TEST_F(PopupControlTest, ASubscriberOfOpenPanelMayCloseThePopup) {
  Add(PopupType::pause, true);
  InitAll();
  struct Closer {
    PopupControl* control;
    void OnGameEvent(Korvi::GameEventType type, const Korvi::Value& param) {
      if (type == Korvi::GameEventType::OpenPanel) control->Close(static_cast<PopupType>(param.Get<int>()), false);
    }
  } closer{control};
  engine::Subscription heard = Korvi::EventBus::Subscribe(&closer, &Closer::OnGameEvent);
  EXPECT_NE(control->Open(PopupType::pause), nullptr);
  Korvi::EventBus::Unsubscribe(&closer, &Closer::OnGameEvent);
  StepSeconds(kTween * 2);
  EXPECT_TRUE(control->openPopups.empty());
  EXPECT_FALSE(control->panels[PopupType::pause]->gameObject()->activeSelf());
  EXPECT_FALSE(BlockOn());
}

}  // namespace
