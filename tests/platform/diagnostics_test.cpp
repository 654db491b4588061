/*
 * Checks how reports travel from Report, ReportOnce and the engine log to whoever is listening.
 * One handler is installed at a time for the whole process; a DiagnosticCollector takes that place
 * while it lives and then hands it back. The handler, the memory of ReportOnce and the log switch
 * outlive a single test, so tests that change them put them back.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/Debug.h"
#include "platform/Diagnostics.h"

namespace torvane {
namespace {

TEST(DiagnosticsTest, CollectorKeepsSeveritySourceAndMessageInOrder) {
  DiagnosticCollector reports;
  Report(Severity::Error, "Town", "no save to hold the state of town 3");
  Report(Severity::Warning, "NavMesh", "too many area masks");
  ASSERT_EQ(reports.size(), 2u);
  EXPECT_EQ(reports.reports()[0].eSeverity, Severity::Error);
  EXPECT_EQ(reports.reports()[0].sSource, "Town");
  EXPECT_EQ(reports.reports()[0].sMessage, "no save to hold the state of town 3");
  EXPECT_EQ(reports.reports()[1].sSource, "NavMesh");
  EXPECT_EQ(reports.CountSeverity(Severity::Warning), 1u);
  // The search finds part of a message: "town" matches "town 3" in the first report.
  EXPECT_EQ(reports.Count("town"), 1u);
  EXPECT_FALSE(reports.Contains("NavMesh")) << "only messages are searched, not sources";
}

// The braces matter: the end of the inner scope is what reinstalls the outer collector, which must
// not have seen "inside".
TEST(DiagnosticsTest, NestedCollectorsTakeTurnsAndPutTheOuterOneBack) {
  DiagnosticCollector outer;
  {
    DiagnosticCollector inner;
    Report(Severity::Error, "A", "inside");
    EXPECT_EQ(inner.size(), 1u);
  }
  Report(Severity::Error, "A", "after");
  ASSERT_EQ(outer.size(), 1u);
  EXPECT_EQ(outer.reports()[0].sMessage, "after");
}

TEST(DiagnosticsTest, HandlerIsReplacedAndRestored) {
  std::vector<std::string> seen;
  DiagnosticHandler previous = SetDiagnosticHandler([&seen](const Diagnostic& d) { seen.push_back(d.sMessage); });
  Report(Severity::Info, "Test", "one");
  // Installing a handler returns the one it replaces. The lambda refers to the local vector, so it
  // has to be uninstalled before the test returns.
  DiagnosticHandler mine = SetDiagnosticHandler(std::move(previous));
  Report(Severity::Info, "Test", "not mine");
  EXPECT_EQ(seen, (std::vector<std::string>{"one"}));
  EXPECT_TRUE(static_cast<bool>(mine));
}

TEST(DiagnosticsTest, ReportOnceSaysEachSourceAndMessageOnceUntilReset) {
  // Clears pairs that earlier tests may have reported, which would make the first row fail.
  ResetReportedOnce();
  DiagnosticCollector reports;
  struct Call {
    const char* sSource;
    const char* sMessage;
    bool bReported;
  } calls[] = {
      {"Pool", "no pool for A", true},
      {"Pool", "no pool for A", false},
      {"Pool", "no pool for B", true},    // another message
      {"Loader", "no pool for A", true},  // another source
      // The key must not let "Pool" + "\nx" pass for "Pool\n" + "x".
      {"Pool\n", "x", true},
      {"Pool", "\nx", true},
  };
  // The rows run in order against one memory, so the second is silent because of the first. Joined
  // by a bare newline, the last two rows would both read "Pool\n\nx" and the sixth would be
  // swallowed.
  for (const Call& c : calls)
    EXPECT_EQ(ReportOnce(Severity::Warning, c.sSource, c.sMessage), c.bReported) << c.sSource << " / " << c.sMessage;
  EXPECT_EQ(reports.size(), 5u);
  ResetReportedOnce();
  EXPECT_TRUE(ReportOnce(Severity::Warning, "Pool", "no pool for A"));
  ResetReportedOnce();
}

TEST(DiagnosticsTest, TheEngineLogReportsOnlyWhileItIsSwitchedOn) {
  // The switch is global, so its earlier state is kept and restored before the checks.
  const bool bWasEnabled = Debug::logEnabled();
  DiagnosticCollector reports;
  Debug::SetLogEnabled(true);
  Debug::LogWarning("combine True");
  Debug::SetLogEnabled(false);
  Debug::LogError("not while off");
  Debug::SetLogEnabled(bWasEnabled);
  ASSERT_EQ(reports.size(), 1u);
  EXPECT_EQ(reports.reports()[0].eSeverity, Severity::Warning);
  EXPECT_EQ(reports.reports()[0].sSource, "Debug");
  EXPECT_EQ(reports.reports()[0].sMessage, "combine True");
}

TEST(DiagnosticsTest, WithoutAHandlerTheReportIsPrintedOnOneLine) {
  // No collector is made here, as it would take the report before it reached stderr.
  testing::internal::CaptureStderr();
  Report(Severity::Warning, "GameSettings", "the control layout was not fully stored");
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "warning: GameSettings: the control layout was not fully stored\n");
}

}  // namespace
}  // namespace torvane
