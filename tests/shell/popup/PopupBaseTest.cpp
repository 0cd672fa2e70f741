#include "shell/popup/PopupBase.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/Cancellation.h"
#include "tests/shell/popup/PopupTestSupport.h"
#include "tests/support/EngineFixture.h"

using Korvi::PopupType;
using engine::GameObject;
using engine::ui::TweenAlpha;
using engine::ui::TweenScale;
using popuptest::Journal;

namespace {

class PopupBaseTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    journal.Subscribe();
  }
  void TearDown() override {
    journal.Unsubscribe();
    EngineTest::TearDown();
  }
  static TweenAlpha* Tweener(GameObject* go, float seconds) {
    auto* t = go->AddComponent<TweenAlpha>();
    t->from = 0;
    t->to = 1;
    t->duration = seconds;
    t->SetEnabled(false);
    return t;
  }
  PopupBase::Action Note(std::string what) {
    return [this, what] { journal.Add(what); };
  }
  Journal journal;
};

TEST_F(PopupBaseTest, OpeningTweenersAreTheFirstOnItselfAndAllOnDirectChildren) {
  auto* go = GameObject::Create("Popup");
  auto* own1 = Tweener(go, 0.1f);
  Tweener(go, 0.9f);  // not the first on the popup's own object
  auto* child = GameObject::Create("A", go->transform());
  auto* c1 = Tweener(child, 0.3f);
  auto* c2 = Tweener(child, 0.5f);
  auto* other = GameObject::Create("B", go->transform());
  auto* c3 = Tweener(other, 0.5f);  // as long as c2, but later
  auto* grandchild = GameObject::Create("Deep", child->transform());
  Tweener(grandchild, 2.0f);
  auto* popup = go->AddComponent<PopupBase>();
  popup->Init(PopupType::notice);

  std::vector<engine::ui::UITweener*> got;
  for (auto& t : popup->openingTweeners) got.push_back(t.get());
  EXPECT_EQ(got, (std::vector<engine::ui::UITweener*>{own1, c1, c2, c3}));
  EXPECT_EQ(popup->maxDurationTweener.get(), c2) << "the earliest of the longest";
}

TEST_F(PopupBaseTest, WithoutTweenersOpeningAndClosingEndInsideTheCalls) {
  auto* go = GameObject::Create("Popup");
  Tweener(GameObject::Create("Deep", GameObject::Create("Child", go->transform())->transform()), 0.5f);
  go->SetActive(false);
  auto* popup = go->AddComponent<PopupBase>();
  popup->Init(PopupType::notice);
  ASSERT_TRUE(popup->openingTweeners.empty()) << "a grandchild's tweener is not part of the opening";

  popup->Open(Note("opened"), Note("closed"));
  EXPECT_TRUE(go->activeSelf());
  EXPECT_TRUE(popup->isOpened);
  EXPECT_EQ(journal.lines, std::vector<std::string>{"opened"});
  popup->Close(true);
  EXPECT_FALSE(go->activeSelf());
  EXPECT_FALSE(popup->isOpened);
  EXPECT_EQ(journal.lines, (std::vector<std::string>{"opened", "closed", "CloseEndPanel notice"}));
}

TEST_F(PopupBaseTest, ClosedWhileOpeningItReportsOnlyTheClosing) {
  auto* go = popuptest::MakePopupObject("Popup", 0.3f);
  auto* popup = go->AddComponent<PopupBase>();
  popup->Init(PopupType::option);
  popup->Open(Note("opened"), Note("closed"));
  StepSeconds(0.1);
  popup->Close(true);
  StepSeconds(1.0);
  EXPECT_EQ(journal.lines, (std::vector<std::string>{"closed", "CloseEndPanel option"}));
  EXPECT_FALSE(go->activeSelf());
  EXPECT_FALSE(popup->isOpened);
}

TEST_F(PopupBaseTest, ClosingWithoutTweenAfterAPartialOpeningRestartsTheNextOpening) {
  auto* go = GameObject::Create("Popup");
  auto* scale = GameObject::Create("Frame", go->transform())->AddComponent<TweenScale>();
  scale->from = engine::Vector3(0, 0, 0);
  scale->to = engine::Vector3(1, 1, 1);
  scale->duration = 0.4f;
  scale->SetEnabled(false);
  auto* alpha = Tweener(scale->gameObject(), 0.2f);
  go->SetActive(false);
  auto* popup = go->AddComponent<PopupBase>();
  popup->Init(PopupType::option);

  popup->Open(nullptr, nullptr);
  StepSeconds(0.1);
  ASSERT_GT(scale->tweenFactor(), 0);
  popup->Close(false);
  EXPECT_FLOAT_EQ(scale->tweenFactor(), 0);
  EXPECT_FLOAT_EQ(alpha->tweenFactor(), 0);
  EXPECT_FLOAT_EQ(scale->transform()->localScale().x, 0);
  journal.lines.clear();

  popup->Open(Note("opened"), nullptr);
  StepSeconds(0.3);
  EXPECT_TRUE(journal.lines.empty()) << "the second opening starts from the beginning";
  StepSeconds(0.15);
  EXPECT_EQ(journal.lines, std::vector<std::string>{"opened"});
}

TEST_F(PopupBaseTest, CloseEndPanelCarriesTheTypeGivenToInit) {
  struct NoBaseInit : PopupBase {
    void Init(PopupType) override {}
  };
  struct Case {
    const char* name;
    bool callBase;
    const char* expected;
  };
  for (const Case& c : {Case{"base Init called", true, "CloseEndPanel retryConfirm"},
                        Case{"base Init skipped", false, "CloseEndPanel none"}}) {
    SCOPED_TRACE(c.name);
    journal.lines.clear();
    auto* go = GameObject::Create("Popup");
    PopupBase* popup = c.callBase ? go->AddComponent<PopupBase>() : go->AddComponent<NoBaseInit>();
    popup->Init(PopupType::retryConfirm);
    popup->Open(nullptr, nullptr);
    popup->Close(false);
    EXPECT_EQ(journal.lines, std::vector<std::string>{c.expected});
  }
}

TEST_F(PopupBaseTest, WaitStartRunsOnceThePopupStandsOpen) {
  auto* popup = popuptest::MakePopupObject("Popup", 0.2f)->AddComponent<PopupBase>();
  popup->Init(PopupType::vask_Rank);
  popup->Open(nullptr, nullptr);
  int runs = 0;
  auto wait = popup->WaitStartAsync([&] { ++runs; });
  StepSeconds(0.1);
  EXPECT_EQ(runs, 0);
  StepSeconds(0.2);
  EXPECT_EQ(runs, 1);
  EXPECT_TRUE(wait.IsCompleted());
  EXPECT_FALSE(wait.IsFaulted());
}

TEST_F(PopupBaseTest, WaitStartEndsCancelledWhenThePopupClosesBeforeOpening) {
  auto* popup = popuptest::MakePopupObject("Popup", 0.2f)->AddComponent<PopupBase>();
  popup->Init(PopupType::vask_Rank);
  popup->Open(nullptr, nullptr);
  int runs = 0;
  auto wait = popup->WaitStartAsync([&] { ++runs; });
  StepFrames(1);
  popup->Close(false);
  StepFrames(2);
  EXPECT_TRUE(wait.IsCanceled());
  // A later opening does not wake the old wait.
  popup->Open(nullptr, nullptr);
  StepSeconds(0.5);
  EXPECT_EQ(runs, 0);
}

TEST_F(PopupBaseTest, DoAfterDelayRunsTheActionOneFrameLater) {
  auto* popup = GameObject::Create("Popup")->AddComponent<PopupBase>();
  int runs = 0;
  popup->StartCoroutine(popup->DoAfterDelay([&] { ++runs; }));
  EXPECT_EQ(runs, 0);
  StepFrames(1);
  EXPECT_EQ(runs, 1);
  StepFrames(3);
  EXPECT_EQ(runs, 1);
}

}  // namespace
