/*
 * Checks PropertyData, a value that tells its listeners about changes, and DataContext, a keyed
 * set of such values with one context current at a time. Heard records what listeners are given,
 * so the tests can count calls and compare the new value with the old one.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/core/DataContext.h"

namespace Korvi {
namespace {

struct Heard {
  std::vector<std::pair<Value, Value>> changes;
  void On(const Value& now, const Value& old) { changes.emplace_back(now, old); }
  // Two calls give equal delegates for the same Heard, which lets RemoveValueChanged find one
  // added earlier. The delegate points at this object, so a Heard must stay in place while it is
  // listening.
  ValueChangedDelegate Listener() { return {this, &Heard::On}; }
};

TEST(PropertyDataTest, OnlyRealChangesAreHeard) {
  PropertyData<int> p(3);
  Heard a, b;
  p.AddValueChanged(a.Listener());
  p.AddValueChanged(b.Listener());
  p.Set(3);
  EXPECT_TRUE(a.changes.empty());
  p.Set(4);
  ASSERT_EQ(a.changes.size(), 1u);
  EXPECT_EQ(a.changes[0].first, Value(4));
  EXPECT_EQ(a.changes[0].second, Value(3));
  EXPECT_EQ(b.changes.size(), 1u);
  // Another kind is never equal: a long 4 over an int 4 is a change.
  p.SetValue(Value(std::int64_t{4}));
  EXPECT_EQ(a.changes.size(), 2u);
}

TEST(PropertyDataTest, TypedReadsOfNothingGiveTheDefault) {
  EXPECT_EQ(PropertyData<int>().Get(), 0);
  EXPECT_FALSE(PropertyData<bool>().Get());
  EXPECT_EQ(PropertyData<std::string>().Get(), "");
  PropertyData<int> wrong;
  // An empty value reads as the default, but a value of the wrong kind throws when it is read, not
  // when it is stored.
  wrong.SetValue(Value(std::string("x")));
  EXPECT_THROW(wrong.Get(), InvalidCastError);
}

TEST(PropertyDataTest, ListenerAddedTwiceRunsTwiceAndRemovalTakesTheLastOne) {
  PropertyData<> p;
  Heard a;
  p.AddValueChanged(a.Listener());
  p.AddValueChanged(a.Listener());
  p.SetValue(1);
  EXPECT_EQ(a.changes.size(), 2u);
  p.RemoveValueChanged(a.Listener());
  p.SetValue(2);
  EXPECT_EQ(a.changes.size(), 3u);
  EXPECT_EQ(p.listenerCount(), 1u);
}

TEST(PropertyDataTest, FailingListenerEndsTheNotificationWithTheValueStored) {
  PropertyData<int> p(1);
  Heard later;
  p.AddValueChanged(ValueChangedDelegate::Anonymous([](const Value&, const Value&) { throw std::runtime_error("x"); }));
  p.AddValueChanged(later.Listener());
  // The value is stored before the listeners run, so it stays 2 although the throw keeps the
  // second listener from being called.
  EXPECT_THROW(p.Set(2), std::runtime_error);
  EXPECT_EQ(p.Get(), 2);
  EXPECT_TRUE(later.changes.empty());
}

TEST(DataContextTest, AddDataUpdatesOrReplaces) {
  struct Ctx : DataContext<> {};
  Ctx ctx;
  auto p1 = std::make_shared<PropertyData<int>>(5);
  Heard onP1;
  p1->AddValueChanged(onP1.Listener());
  ctx.AddData("COIN", p1, true);
  // With true, an existing entry stays and takes the new value, so p1 reports 5 to 7; with false,
  // as below, the new object replaces it and p1 hears nothing more.
  ctx.AddData("COIN", std::make_shared<PropertyData<int>>(7), true);
  EXPECT_EQ(ctx.GetData("COIN"), p1);
  ASSERT_EQ(onP1.changes.size(), 1u);
  EXPECT_EQ(onP1.changes[0].first, Value(7));
  EXPECT_EQ(onP1.changes[0].second, Value(5));

  auto p2 = std::make_shared<PropertyData<int>>(9);
  ctx.AddData("COIN", p2, false);
  EXPECT_EQ(ctx.GetData("COIN"), p2);
  ctx.SetData("COIN", 10);
  EXPECT_EQ(onP1.changes.size(), 1u);
  EXPECT_EQ(p2->Get(), 10);

  EXPECT_EQ(ctx.GetData("RUBY"), nullptr);
  ctx.SetData("RUBY", 1);  // ignored
  EXPECT_EQ(ctx.GetData("RUBY"), nullptr);
}

class SampleContext : public DataContext<SampleContext> {
 public:
  void Init() override { AddData("LIFE", std::make_shared<PropertyData<int>>(5), true); }
};

TEST(DataContextTest, FirstInstanceReadMakesTheCurrentContextWithItsEntries) {
  SampleContext& ctx = SampleContext::instance();
  // instance() must be read first: that read runs Init and makes the context current.
  EXPECT_EQ(DataContext<>::context(), &ctx);
  EXPECT_EQ(&SampleContext::instance(), &ctx);
  ASSERT_NE(ctx.GetData("LIFE"), nullptr);
  EXPECT_EQ(ctx.GetData("LIFE")->GetValue(), Value(5));
}

}  // namespace
}  // namespace Korvi
