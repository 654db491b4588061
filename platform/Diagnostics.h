#pragma once
// One home for the program's diagnostics: every error or warning the game or
// the engine layer has to tell goes through Report. The program prints them
// (to stderr, "error: source: message"); tests install a handler, or a
// DiagnosticCollector, and assert on what was reported.
//
//   Report(Severity::Error, "PersistManager", "the save could not be written");
//   ReportOnce(Severity::Warning, "UnitPool", Format("no pool for {0}", path));
//
//   DiagnosticCollector reports;        // in a test: collects until destroyed
//   ...;
//   EXPECT_TRUE(reports.Contains("no pool for"));
//
// The engine's log (platform/Debug.h) prints through here too, as the
// "Debug" source, but only while it is switched on (the game switches it off
// at start-up); diagnostics are never switched off.

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace torvane {

enum class Severity : uint8_t { Error, Warning, Info };

struct Diagnostic {
  Severity eSeverity = Severity::Error;
  std::string sSource;   // the class or file that reports ("TemplateLoader")
  std::string sMessage;  // one line, naming the place and the cause
};

using DiagnosticHandler = std::function<void(const Diagnostic&)>;

// Hands the diagnostic to the installed handler, else prints it to stderr.
void Report(Severity eSeverity, std::string_view sSource, std::string_view sMessage);
// The same, but only the first time this source reports this message in the
// run; returns whether it reported. For faults that would repeat every frame.
bool ReportOnce(Severity eSeverity, std::string_view sSource, std::string_view sMessage);
// Forgets what ReportOnce has seen (tests, a new run in the same process).
void ResetReportedOnce();

// Installs a handler (an empty one goes back to stderr); returns the previous.
DiagnosticHandler SetDiagnosticHandler(DiagnosticHandler handler);

// Collects every report while it lives and puts the previous handler back
// when it goes. Not for nesting across threads: the game reports on one.
class DiagnosticCollector {
 public:
  DiagnosticCollector();
  ~DiagnosticCollector();
  DiagnosticCollector(const DiagnosticCollector&) = delete;
  DiagnosticCollector& operator=(const DiagnosticCollector&) = delete;

  const std::vector<Diagnostic>& reports() const { return m_pReports; }
  size_t size() const { return m_pReports.size(); }
  bool empty() const { return m_pReports.empty(); }
  // Reports whose message contains the text (of any severity).
  size_t Count(std::string_view sText) const;
  bool Contains(std::string_view sText) const { return Count(sText) > 0; }
  size_t CountSeverity(Severity eSeverity) const;
  void Clear() { m_pReports.clear(); }

 private:
  std::vector<Diagnostic> m_pReports;
  DiagnosticHandler m_pPrevious;
};

}  // namespace torvane
