/*
 * Checks that lines under the minimum severity do not reach a capture.
 */
#include <gtest/gtest.h>

#include "support/LogCapture.h"

using engine::Log;
using engine::LogSeverity;

TEST(Log, DropsLinesBelowTheMinimumSeverity) {
  testing_support::LogCapture capture;
  Log::SetMinimum(LogSeverity::Warning);
  Log::Info("quiet");
  Log::Warning("loud");
  Log::Error("louder");
  // The minimum is shared static state, so restore it for later tests.
  Log::SetMinimum(LogSeverity::Info);
  ASSERT_EQ(capture.lines.size(), 2u);
  EXPECT_EQ(capture.lines[0].text, "loud");
  EXPECT_EQ(capture.lines[1].severity, LogSeverity::Error);
}
