/*
 * Sends each report to the one installed handler or, when none is set, to stderr. The handler and
 * the keys of messages already reported once are function-local statics, shared by the whole
 * process and built on first use. A collector swaps in its own handler and puts the old one back,
 * so nested collectors must end in reverse order.
 */
#include "platform/Diagnostics.h"

#include <cstdio>
#include <set>
#include <utility>

namespace torvane {

namespace {
DiagnosticHandler& CurrentHandler() {
  static DiagnosticHandler handler;
  return handler;
}
std::set<std::string, std::less<>>& SeenOnce() {
  static std::set<std::string, std::less<>> seen;
  return seen;
}
const char* SeverityPrefix(Severity eSeverity) {
  switch (eSeverity) {
    case Severity::Error: return "error";
    case Severity::Warning: return "warning";
    case Severity::Info: return "info";
  }
  return "error";
}
}  // namespace

void Report(Severity eSeverity, std::string_view sSource, std::string_view sMessage) {
  if (const DiagnosticHandler& handler = CurrentHandler()) {
    handler(Diagnostic{eSeverity, std::string(sSource), std::string(sMessage)});
    return;
  }
  // A string_view need not end in a null, so the lengths go along as precisions, which printf
  // takes as int.
  std::fprintf(stderr, "%s: %.*s: %.*s\n", SeverityPrefix(eSeverity), static_cast<int>(sSource.size()), sSource.data(),
               static_cast<int>(sMessage.size()), sMessage.data());
}

bool ReportOnce(Severity eSeverity, std::string_view sSource, std::string_view sMessage) {
  // The source's length leads, so no source and message pair can pass for another.
  std::string key = std::to_string(sSource.size());
  key.push_back(':');
  key.append(sSource);
  key.append(sMessage);
  // Severity is not in the key, so a text first told as a warning is then also silent as an error.
  if (!SeenOnce().insert(std::move(key)).second) return false;
  Report(eSeverity, sSource, sMessage);
  return true;
}

void ResetReportedOnce() { SeenOnce().clear(); }

DiagnosticHandler SetDiagnosticHandler(DiagnosticHandler handler) {
  return std::exchange(CurrentHandler(), std::move(handler));
}

// m_pReports is declared before m_pPrevious, so it exists before the handler that fills it is
// installed.
DiagnosticCollector::DiagnosticCollector()
    : m_pPrevious(SetDiagnosticHandler([this](const Diagnostic& d) { m_pReports.push_back(d); })) {}

DiagnosticCollector::~DiagnosticCollector() { SetDiagnosticHandler(std::move(m_pPrevious)); }

size_t DiagnosticCollector::Count(std::string_view sText) const {
  size_t n = 0;
  for (const Diagnostic& d : m_pReports)
    if (d.sMessage.find(sText) != std::string::npos) ++n;
  return n;
}

size_t DiagnosticCollector::CountSeverity(Severity eSeverity) const {
  size_t n = 0;
  for (const Diagnostic& d : m_pReports)
    if (d.eSeverity == eSeverity) ++n;
  return n;
}

}  // namespace torvane
