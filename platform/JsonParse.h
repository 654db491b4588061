#pragma once
// The one strict JSON reader of the engine layer: templates, scenes, trees,
// animator controllers and other assets go through it. Beyond the grammar it
// refuses a key that appears twice in one object (the library would keep the
// last one silently) and a document nested deeper than a bound, so a broken
// or hostile file gives one clear error instead of a wrong value or a stack
// overflow. Syntax errors name line and column; the other two name the object
// path ("/components/2").
//
//   nlohmann::json doc;
//   std::string error;
//   if (!ParseJsonText(text, doc, error)) Report(Severity::Error, "Resources", path + ": " + error);

#include <cstddef>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace torvane {

// Far deeper than any authored file.
inline constexpr std::size_t kMaxJsonDepth = 256;

// Parses text into out; on failure out is null and error says why.
bool ParseJsonText(std::string_view text, nlohmann::json& out, std::string& error,
                   std::size_t maxDepth = kMaxJsonDepth);
// The same, keeping members in the order written (for readers whose first
// error should be the first one in the file).
bool ParseJsonText(std::string_view text, nlohmann::ordered_json& out, std::string& error,
                   std::size_t maxDepth = kMaxJsonDepth);

// The library's message without its "[json.exception.parse_error.101] " tag;
// what is left names line and column.
std::string JsonErrorText(const nlohmann::json::exception& ex);

}  // namespace torvane
