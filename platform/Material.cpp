/*
 * Turns shader names and JSON assets into shared Shader and Material objects and stores property
 * values under integer ids. Loading a material reads its text, parses it, resolves its shader by
 * name and then writes each colour and float into the material's property sheet. Materials and
 * property blocks use the same sheet type, and names become ids before they reach it. The shader
 * map and the material cache are process-wide and changed without a lock, so finds and loads must
 * not overlap across threads.
 */
#include "platform/Material.h"

#include <nlohmann/json.hpp>
#include <cstdio>
#include <map>
#include <unordered_map>
#include "platform/Diagnostics.h"

#include "platform/Animator.h"
#include "platform/AssetFile.h"
#include "platform/JsonParse.h"

namespace torvane {

using json = nlohmann::json;

namespace {
// The transparent comparator lets Find search by string_view without building a string. Each
// Shader sits behind a unique_ptr and nothing here erases one, so the raw pointers handed out stay
// valid as the map grows.
std::map<std::string, std::unique_ptr<Shader>, std::less<>>& Shaders() {
  static std::map<std::string, std::unique_ptr<Shader>, std::less<>> s_shaders;
  return s_shaders;
}

// Overwrites in place when the id exists, so a list holds at most one entry per id and Take can
// stop at its first match.
template <class T>
void Put(std::vector<std::pair<int32_t, T>>& list, int32_t id, T value) {
  for (auto& p : list)
    if (p.first == id) {
      p.second = std::move(value);
      return;
    }
  list.emplace_back(id, std::move(value));
}

// Leaves out untouched on a miss; the getters rely on this by filling in their default first.
template <class T>
bool Take(const std::vector<std::pair<int32_t, T>>& list, int32_t id, T& out) {
  for (const auto& p : list)
    if (p.first == id) {
      out = p.second;
      return true;
    }
  return false;
}

bool ParseColor(const json& j, Color& out) {
  if (!j.is_array() || (j.size() != 3 && j.size() != 4)) return false;
  // Alpha starts at 1, so [1, 0, 0] gives an opaque (1, 0, 0, 1). Components are not clamped, and
  // out is written only once all of them have passed.
  float c[4] = {0, 0, 0, 1};
  for (size_t i = 0; i < j.size(); ++i) {
    if (!j[i].is_number()) return false;
    c[i] = j[i].get<float>();
  }
  out = Color(c[0], c[1], c[2], c[3]);
  return true;
}

// "Material/Soldier" gives "Soldier"; a path without a slash is returned whole.
std::string LastPart(std::string_view path) {
  const size_t slash = path.rfind('/');
  return std::string(slash == std::string_view::npos ? path : path.substr(slash + 1));
}
}  // namespace

// ---- shaders ----

Shader* Shader::Find(std::string_view name) {
  if (name.empty()) return nullptr;
  auto& all = Shaders();
  auto it = all.find(name);
  if (it != all.end()) return it->second.get();
  std::string key(name);
  return all.emplace(key, std::make_unique<Shader>(key)).first->second.get();
}

Shader* Shader::Load(std::string_view path) {
  std::string text, error;
  if (!detail::ReadAssetText(path, text, error)) {
    Report(Severity::Error, "Material", error);
    return nullptr;
  }
  json j;
  std::string why;
  if (!ParseJsonText(text, j, why)) {
    Report(Severity::Error, "Material", detail::AssetFileOf(path) + ": " + why);
    return nullptr;
  }
  // The object test comes first because the key lookups need an object. The size test rejects any
  // key besides name.
  if (!j.is_object() || !j.contains("name") || !j["name"].is_string() || j["name"].get<std::string>().empty() ||
      j.size() != 1) {
    Report(Severity::Error, "Material", detail::AssetFileOf(path) + ": expected { \"name\": \"<shader name>\" }");
    return nullptr;
  }
  return Find(j["name"].get<std::string>());
}

// Setters and getters that take a name both pass through here, so a value set by name can be read
// by id and the other way round.
int32_t Shader::PropertyToID(std::string_view name) { return Animator::StringToHash(name); }

// ---- property sheets ----

void detail::PropertySheet::SetColor(int32_t id, Color c) { Put(m_pColors, id, c); }
bool detail::PropertySheet::GetColor(int32_t id, Color& out) const { return Take(m_pColors, id, out); }
void detail::PropertySheet::SetFloat(int32_t id, float v) { Put(m_pFloats, id, v); }
bool detail::PropertySheet::GetFloat(int32_t id, float& out) const { return Take(m_pFloats, id, out); }
void detail::PropertySheet::SetTexture(int32_t id, std::shared_ptr<Texture> t) { Put(m_pTextures, id, std::move(t)); }
bool detail::PropertySheet::GetTexture(int32_t id, std::shared_ptr<Texture>& out) const {
  return Take(m_pTextures, id, out);
}
// The three kinds live in separate lists, so one id may hold a colour, a float and a texture at
// once. A texture stored as null still counts as present.
bool detail::PropertySheet::Has(int32_t id) const {
  Color c;
  float f;
  std::shared_ptr<Texture> t;
  return GetColor(id, c) || GetFloat(id, f) || GetTexture(id, t);
}
void detail::PropertySheet::Clear() {
  m_pColors.clear();
  m_pFloats.clear();
  m_pTextures.clear();
}

// ---- materials ----

Material::Material(Shader* shader, std::string name) : m_sName(std::move(name)), m_pShader(shader) {}

Color Material::GetColor(int32_t id) const {
  // Unset reads as transparent black, alpha 0, unlike a default Color, whose alpha is 1.
  Color c(0, 0, 0, 0);
  m_Values.GetColor(id, c);
  return c;
}

float Material::GetFloat(int32_t id) const {
  float f = 0.0f;
  m_Values.GetFloat(id, f);
  return f;
}

std::shared_ptr<Texture> Material::GetTexture(std::string_view name) const {
  std::shared_ptr<Texture> t;
  m_Values.GetTexture(Shader::PropertyToID(name), t);
  return t;
}

// Writes error only on failure. Values go into a fresh material that is dropped if a later entry
// is bad, so callers never receive a half-filled one.
std::shared_ptr<Material> Material::FromJson(std::string_view text, std::string name, std::string& error) {
  auto fail = [&error](std::string why) {
    error = std::move(why);
    return std::shared_ptr<Material>();
  };
  json j;
  std::string why;
  if (!ParseJsonText(text, j, why)) return fail("malformed JSON: " + why);
  if (!j.is_object()) return fail("expected an object");
  // Unknown keys fail the whole material, so a misspelt section is reported, not silently ignored.
  for (auto it = j.begin(); it != j.end(); ++it)
    if (it.key() != "shader" && it.key() != "colors" && it.key() != "floats") return fail(it.key() + ": unknown key");
  if (!j.contains("shader") || !j["shader"].is_string() || j["shader"].get<std::string>().empty())
    return fail("shader: expected a shader name");
  auto m = std::make_shared<Material>(Shader::Find(j["shader"].get<std::string>()), std::move(name));
  if (j.contains("colors")) {
    if (!j["colors"].is_object()) return fail("colors: expected an object");
    for (auto it = j["colors"].begin(); it != j["colors"].end(); ++it) {
      Color c;
      if (!ParseColor(it.value(), c)) return fail("colors." + it.key() + ": expected [r, g, b] or [r, g, b, a]");
      m->SetColor(it.key(), c);
    }
  }
  if (j.contains("floats")) {
    if (!j["floats"].is_object()) return fail("floats: expected an object");
    for (auto it = j["floats"].begin(); it != j["floats"].end(); ++it) {
      if (!it.value().is_number()) return fail("floats." + it.key() + ": expected a number");
      m->SetFloat(it.key(), it.value().get<float>());
    }
  }
  return m;
}

std::shared_ptr<Material> Material::Load(std::string_view path) {
  // Weak pointers let a material die with its last user. Until then, loads with the same key share
  // one object, and a change made through one holder is seen by the others.
  static std::unordered_map<std::string, std::weak_ptr<Material>> s_cache;
  const std::string key = detail::AssetCacheKey(path);
  if (auto it = s_cache.find(key); it != s_cache.end())
    if (auto live = it->second.lock()) return live;
  std::string text, error;
  std::shared_ptr<Material> m;
  if (detail::ReadAssetText(path, text, error)) {
    m = FromJson(text, LastPart(path), error);
    // Only parse errors get the file prefix here; a read error is reported as ReadAssetText gave
    // it.
    if (!m) error = detail::AssetFileOf(path) + ": " + error;
  }
  if (!m) {
    Report(Severity::Error, "Material", error);
    return nullptr;
  }
  // Replaces any expired entry. Failures are not stored, so the next call reads the asset again.
  s_cache[key] = m;
  return m;
}

// ---- property blocks ----

Color MaterialPropertyBlock::GetColor(std::string_view name) const {
  // Looks only in the block and never falls back to a material, so an unset colour and a stored
  // (0, 0, 0, 0) read the same.
  Color c(0, 0, 0, 0);
  m_Values.GetColor(Shader::PropertyToID(name), c);
  return c;
}

float MaterialPropertyBlock::GetFloat(std::string_view name) const {
  float f = 0.0f;
  m_Values.GetFloat(Shader::PropertyToID(name), f);
  return f;
}

}  // namespace torvane
