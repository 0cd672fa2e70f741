/*
 * Checks that each static hook raises NullReferenceError until a service is installed, then
 * forwards its arguments and returns the service's result. The hooks are shared static state, so
 * each section starts with nothing installed and clears its hook when done.
 */
#include <gtest/gtest.h>

#include "foundation/runtime/ServiceHooks.h"

using namespace Korvi;

TEST(ServiceHooks, CallsReachTheInstalledServiceAndFailBeforeIt) {
  EXPECT_THROW(AnalyticsHooks::RecordCustomException("IOException", "disk full", ""), NullReferenceError);
  std::vector<std::string> seen;
  AnalyticsHooks::SetExceptionRecorder([&](const std::string& n, const std::string& r, const std::string& s) {
    seen = {n, r, s};
  });
  AnalyticsHooks::RecordCustomException("IOException", "disk full", "at Save()");
  EXPECT_EQ(seen, (std::vector<std::string>{"IOException", "disk full", "at Save()"}));
  // The recorder captures the local vector by reference, so it must be removed before that vector
  // goes out of scope.
  AnalyticsHooks::SetExceptionRecorder(nullptr);

  EXPECT_THROW(UIToolkitHooks::ResolveText("@k"), NullReferenceError);
  UIToolkitHooks::SetTextResolver([](const std::string& t) { return t == "@k" ? std::string("{0} days") : t; });
  EXPECT_EQ(UIToolkitHooks::ResolveText("@k"), "{0} days");
  UIToolkitHooks::SetTextResolver(nullptr);

  EXPECT_THROW(PuzzleCoreHooks::levelTable(), NullReferenceError);
  PuzzleCoreHooks::SetLevelTable({[](int id) -> std::string {
                                    if (id != 1) throw KeyNotFoundError();
                                    return "hard";
                                  },
                                  [] { return std::vector<int>{1}; }, [] { return 2; }});
  EXPECT_EQ(PuzzleCoreHooks::levelTable().GetLevelType(1), "hard");
  // An error thrown inside an installed function reaches the caller unchanged.
  EXPECT_THROW(PuzzleCoreHooks::levelTable().GetLevelType(9), KeyNotFoundError);
  PuzzleCoreHooks::SetLevelTable({});
}
