#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "foundation/runtime/ServiceHooks.h"

using namespace Korvi;

TEST(ServiceHooks, AnalyticsReportReachesTheInstalledFrontAndIsSkippedBeforeIt) {
  // Before analytics is set up the report is skipped (one error line names the hook).
  EXPECT_NO_THROW(AnalyticsHooks::RecordCustomException("IOException", "disk full", ""));
  std::vector<std::string> seen;
  AnalyticsHooks::SetExceptionRecorder([&](const std::string& n, const std::string& r, const std::string& s) {
    seen = {n, r, s};
  });
  AnalyticsHooks::RecordCustomException("IOException", "disk full", "at Save()");
  EXPECT_EQ(seen, (std::vector<std::string>{"IOException", "disk full", "at Save()"}));
  AnalyticsHooks::SetExceptionRecorder(nullptr);
}
