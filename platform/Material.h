#pragma once
// Shaders, textures, materials and per-renderer property overrides, kept as
// state: the game swaps shaders by quality level and stealth, and tints
// renderers through property blocks; tests read what was set.
//
// Material assets are JSON by resource path ("Material/Soldier"):
//   { "shader": "Universal Render Pipeline/Lit",
//     "colors": { "_BaseColor": [1, 1, 1, 1] }, "floats": { "_Smoothness": 0.5 } }
// Shader assets ("Shader/Translucent") give the shader's name:
//   { "name": "Custom/Translucent" }
// Headless there is no shader compiler: every shader name stands for itself.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/Math.h"

namespace torvane {

class Shader {
 public:
  const std::string& name() const { return m_sName; }
  // The shader of that name (made on first use, kept for the run); null for "".
  static Shader* Find(std::string_view name);
  // A shader asset by resource path; null (with the reason on stderr) when it
  // cannot be read.
  static Shader* Load(std::string_view path);
  // Id of a property name, for the id overloads of materials and blocks.
  static int32_t PropertyToID(std::string_view name);

  explicit Shader(std::string name) : m_sName(std::move(name)) {}

 private:
  std::string m_sName;
};

class Texture {
 public:
  Texture(std::string name, int width, int height)
      : m_sName(std::move(name)), m_iWidth(width < 1 ? 1 : width), m_iHeight(height < 1 ? 1 : height) {}
  const std::string& name() const { return m_sName; }
  int width() const { return m_iWidth; }
  int height() const { return m_iHeight; }

 private:
  std::string m_sName;
  int m_iWidth, m_iHeight;
};

namespace detail {
// Named property values of a material or a block.
class PropertySheet {
 public:
  void SetColor(int32_t id, Color c);
  bool GetColor(int32_t id, Color& out) const;
  void SetFloat(int32_t id, float v);
  bool GetFloat(int32_t id, float& out) const;
  void SetTexture(int32_t id, std::shared_ptr<Texture> t);
  bool GetTexture(int32_t id, std::shared_ptr<Texture>& out) const;
  bool Has(int32_t id) const;
  bool empty() const { return m_pColors.empty() && m_pFloats.empty() && m_pTextures.empty(); }
  void Clear();

 private:
  std::vector<std::pair<int32_t, Color>> m_pColors;
  std::vector<std::pair<int32_t, float>> m_pFloats;
  std::vector<std::pair<int32_t, std::shared_ptr<Texture>>> m_pTextures;
};
}  // namespace detail

class Material {
 public:
  explicit Material(Shader* shader, std::string name = {});
  Material(const Material& other) = default;  // a copy with its own values

  const std::string& name() const { return m_sName; }
  void SetName(std::string name) { m_sName = std::move(name); }
  Shader* shader() const { return m_pShader; }
  void SetShader(Shader* shader) { m_pShader = shader; }

  // Unset properties read as black, 0 and none.
  void SetColor(std::string_view name, Color c) { m_Values.SetColor(Shader::PropertyToID(name), c); }
  void SetColor(int32_t id, Color c) { m_Values.SetColor(id, c); }
  Color GetColor(std::string_view name) const { return GetColor(Shader::PropertyToID(name)); }
  Color GetColor(int32_t id) const;
  void SetFloat(std::string_view name, float v) { m_Values.SetFloat(Shader::PropertyToID(name), v); }
  void SetFloat(int32_t id, float v) { m_Values.SetFloat(id, v); }
  float GetFloat(std::string_view name) const { return GetFloat(Shader::PropertyToID(name)); }
  float GetFloat(int32_t id) const;
  void SetTexture(std::string_view name, std::shared_ptr<Texture> t) {
    m_Values.SetTexture(Shader::PropertyToID(name), std::move(t));
  }
  std::shared_ptr<Texture> GetTexture(std::string_view name) const;
  bool HasProperty(std::string_view name) const { return m_Values.Has(Shader::PropertyToID(name)); }

  // Loads (and caches while in use) a material asset; null on failure, with
  // the reason printed to stderr.
  static std::shared_ptr<Material> Load(std::string_view path);
  static std::shared_ptr<Material> FromJson(std::string_view text, std::string name, std::string& error);

 private:
  std::string m_sName;
  Shader* m_pShader;
  detail::PropertySheet m_Values;
};

// Per-renderer values laid over its materials without copying them.
class MaterialPropertyBlock {
 public:
  void SetColor(std::string_view name, Color c) { m_Values.SetColor(Shader::PropertyToID(name), c); }
  void SetColor(int32_t id, Color c) { m_Values.SetColor(id, c); }
  Color GetColor(std::string_view name) const;
  void SetFloat(std::string_view name, float v) { m_Values.SetFloat(Shader::PropertyToID(name), v); }
  float GetFloat(std::string_view name) const;
  bool isEmpty() const { return m_Values.empty(); }
  void Clear() { m_Values.Clear(); }

 private:
  detail::PropertySheet m_Values;
};

}  // namespace torvane
