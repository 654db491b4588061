/*
 * Turns resource paths into shared templates by reading JSON under a root directory, and remembers
 * results and failures in one process-wide state. Load goes through LoadPath, which tries the
 * cache and the remembered failures before it reads and parses a file. The parser calls back into
 * LoadPath through hooks for templates named in asset fields, so loading recurses, and a stack of
 * paths in progress catches cycles. SceneBuilder puts off its Load until the scene is built.
 */
#include "platform/Resources.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <unordered_map>
#include <vector>
#include "platform/Diagnostics.h"

#include "platform/TemplateData.h"

namespace torvane {
namespace {

// Both maps are keyed by the path as given, without root or extension, so their contents hold only
// for the current sRoot.
struct State {
  std::string sRoot = "resources";
  std::unordered_map<std::string, TemplateHandle> pCache;
  std::unordered_map<std::string, std::string> pFailures;
  std::vector<std::string> pLoading;  // paths being loaded, outermost first
  std::string sLastError;
};

// Templates that load templates through asset fields: a chain longer than
// this is broken content (and would exhaust the stack), not a real design.
constexpr size_t kMaxTemplateChain = 64;

State& GetState() {
  static State s_state;
  return s_state;
}

// The extension is appended, not substituted: with root "resources", "Item/Gun" gives
// resources/Item/Gun.json, and a dotted "Gun.v2" gives resources/Gun.v2.json.
std::string FileOf(const std::string& path) {
  return (std::filesystem::path(GetState().sRoot) / (path + ".json")).string();
}

bool ReadFile(const std::string& file, std::string& text) {
  std::error_code ec;
  if (!std::filesystem::is_regular_file(file, ec)) return false;
  std::ifstream in(file, std::ios::binary);
  if (!in) return false;
  std::ostringstream buffer;
  buffer << in.rdbuf();
  if (in.bad()) return false;
  text = buffer.str();
  return true;
}

std::string LastPart(const std::string& path) {
  const size_t slash = path.rfind('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

TemplateHandle LoadPath(const std::string& path, std::string& error);

// loadTemplate recurses into LoadPath and so shares the cache and pLoading; checkAsset only tests
// that the file exists, without reading or caching it.
detail::LoadHooks MakeHooks() {
  detail::LoadHooks hooks;
  hooks.loadTemplate = [](const std::string& path, std::string& error) { return LoadPath(path, error); };
  hooks.checkAsset = [](const std::string& path, std::string& error) {
    if (!Resources::IsValidPath(path)) {
      error = "invalid resource path \"" + path + "\"";
      return false;
    }
    std::error_code ec;
    if (!std::filesystem::is_regular_file(FileOf(path), ec)) {
      error = "no resource \"" + path + "\" (" + FileOf(path) + ")";
      return false;
    }
    return true;
  };
  return hooks;
}

// Loads through the cache; error gets the full message on failure.
TemplateHandle LoadPath(const std::string& path, std::string& error) {
  State& s = GetState();
  if (!Resources::IsValidPath(path)) {
    error = "invalid resource path \"" + path + "\"";
    return nullptr;
  }
  if (auto it = s.pCache.find(path); it != s.pCache.end()) return it->second;
  if (auto it = s.pFailures.find(path); it != s.pFailures.end()) {
    error = it->second;
    return nullptr;
  }
  const std::string file = FileOf(path);
  // A path in progress is not in the cache yet, so a cycle ends up here: with A loading B and B
  // asking for A, the message ends in "A -> B -> A".
  for (const std::string& loading : s.pLoading)
    if (loading == path) {
      // Not remembered as a failure: the file may be fine on its own.
      std::string chain;
      for (const std::string& p : s.pLoading) chain += p + " -> ";
      error = file + ": templates refer to each other: " + chain + path;
      return nullptr;
    }

  if (s.pLoading.size() >= kMaxTemplateChain) {
    // Not remembered either: the same file loads when asked for directly.
    error = file + ": templates nested more than " + std::to_string(kMaxTemplateChain) + " deep (" +
            s.pLoading.front() + " -> ... -> " + s.pLoading.back() + " -> " + path + ")";
    return nullptr;
  }
  std::string text;
  if (!ReadFile(file, text)) {
    error = file + ": no such resource";
    s.pFailures[path] = error;
    return nullptr;
  }
  // On the stack only while parsing, so nested loads see this path. The pop comes before the
  // result is looked at, so a failed parse leaves no stale entry.
  s.pLoading.push_back(path);
  const detail::LoadHooks hooks = MakeHooks();
  std::string name;
  std::string why;
  std::unique_ptr<detail::TemplateData> data = detail::ParseTemplate(text, LastPart(path), hooks, name, why);
  s.pLoading.pop_back();
  if (!data) {
    error = file + ": " + why;
    s.pFailures[path] = error;
    return nullptr;
  }
  TemplateHandle handle = detail::MakeTemplate(path, std::move(name), std::move(data));
  s.pCache[path] = handle;
  return handle;
}

}  // namespace

void Resources::SetRoot(std::string root) {
  State& s = GetState();
  s.sRoot = std::move(root);
  s.pCache.clear();
  s.pFailures.clear();
  s.sLastError.clear();
}

const std::string& Resources::Root() { return GetState().sRoot; }

TemplateHandle Resources::Load(std::string_view path) {
  State& s = GetState();
  const std::string key(path);
  // Sampled before LoadPath, which records failures itself; taken afterwards, a first failure
  // would look known and go unreported. Nested loads skip this method, so they leave sLastError
  // alone.
  const bool known = s.pFailures.count(key) > 0;
  std::string error;
  TemplateHandle handle = LoadPath(key, error);
  s.sLastError = handle ? std::string() : error;
  if (!handle && !known) Report(Severity::Error, "Resources", error);
  return handle;
}

const std::string& Resources::LastError() { return GetState().sLastError; }

void Resources::UnloadUnusedAssets() {
  State& s = GetState();
  // A template may hold others through asset fields: repeat until nothing goes.
  for (bool dropped = true; dropped;) {
    dropped = false;
    for (auto it = s.pCache.begin(); it != s.pCache.end();) {
      // A count of 1 is the cache's own handle. If A holds B and B is visited first, B counts 2
      // and stays; erasing A brings it to 1, and the next pass drops B.
      if (it->second.use_count() == 1) {
        it = s.pCache.erase(it);
        dropped = true;
      } else {
        ++it;
      }
    }
  }
  s.pFailures.clear();
}

bool Resources::IsValidPath(std::string_view path) {
  if (path.empty() || path.front() == '/') return false;
  size_t start = 0;
  while (true) {
    const size_t slash = path.find('/', start);
    const std::string_view part =
        path.substr(start, slash == std::string_view::npos ? std::string_view::npos : slash - start);
    // Whole parts are compared: "a/../b", "a//b" and the trailing slash of "a/" fail, while "..a"
    // passes.
    if (part.empty() || part == "." || part == "..") return false;
    if (slash == std::string_view::npos) break;
    start = slash + 1;
  }
  for (char c : path)
    if (c == '\\' || c == '\0') return false;
  return true;
}

SceneManager::Builder Resources::SceneBuilder(std::string path) {
  return [path = std::move(path)](Scene& scene) {
    // t keeps the template alive while the scene is built. Load deals with reporting its own
    // failures, so null just returns.
    const TemplateHandle t = Load(path);
    if (!t) return;
    if (!BuildScene(*t, scene))
      Report(Severity::Error, "Resources",
             FileOf(path) + ": \"" + path + "\" is not a scene template (it has no \"scene\" block)");
  };
}

}  // namespace torvane
