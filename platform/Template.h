#pragma once
// A template: a tree of objects read from a JSON file under the resources
// root, with their components and authored field values, ready to be built
// into a scene as many times as needed. A scene is a template with a "scene"
// block (its settings) and a list of root objects.
//
// Templates come from Resources::Load and are shared and immutable; building
// one never changes it, so two instances are two independent copies.

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/Math.h"

namespace torvane {

class GameObject;
class Scene;
class Transform;
class Template;

using TemplateHandle = std::shared_ptr<const Template>;

// Path of a resource that is not a template (an animator controller, a
// behaviour tree), as authored with { "asset": "Path" }. The loader checks
// that the file exists; reading it is the owner's business.
struct AssetPath {
  std::string path;
  bool empty() const { return path.empty(); }
  bool operator==(const AssetPath&) const = default;
};

// The "scene" block of a scene template, by key. Values are bools, numbers,
// strings or arrays of numbers; a getter gives nothing when the key is
// missing or holds another kind.
class SceneSettings {
 public:
  bool Has(std::string_view key) const { return Find(key) != nullptr; }
  std::optional<bool> GetBool(std::string_view key) const;
  // Integral numbers within int32 only.
  std::optional<int32_t> GetInt(std::string_view key) const;
  std::optional<float> GetFloat(std::string_view key) const;
  std::optional<std::string> GetString(std::string_view key) const;
  // An array of exactly three numbers.
  std::optional<Vector3> GetVector3(std::string_view key) const;
  // Any array of numbers (empty when missing).
  std::span<const double> GetNumbers(std::string_view key) const;
  // Keys in the order written.
  std::vector<std::string> Keys() const;

  struct Value {
    enum class Kind : uint8_t { Bool, Number, String, Numbers } eKind = Kind::Bool;
    bool bValue = false;
    double dValue = 0.0;
    std::string sValue;
    std::vector<double> pNumbers;
  };
  // Used by the loader.
  void Set(std::string key, Value value);

 private:
  const Value* Find(std::string_view key) const;
  std::vector<std::pair<std::string, Value>> m_pValues;
};

namespace detail {
struct TemplateData;
TemplateHandle MakeTemplate(std::string path, std::string name, std::unique_ptr<TemplateData> data);
}  // namespace detail

class Template {
 public:
  ~Template();
  Template(const Template&) = delete;
  Template& operator=(const Template&) = delete;

  // Resource path it was loaded from ("Item/Gun").
  const std::string& path() const { return m_sPath; }
  // Name of the root object (of the scene, for a scene template).
  const std::string& name() const { return m_sName; }
  bool isScene() const;
  // Settings of a scene template; empty for an object template.
  const SceneSettings& sceneSettings() const;
  // Objects in the template, every level counted.
  size_t objectCount() const;

  // The loaded tree, for the builder.
  const detail::TemplateData& data() const { return *m_pData; }

 private:
  friend TemplateHandle detail::MakeTemplate(std::string, std::string, std::unique_ptr<detail::TemplateData>);
  Template(std::string path, std::string name, std::unique_ptr<detail::TemplateData> data);

  std::string m_sPath;
  std::string m_sName;
  std::unique_ptr<detail::TemplateData> m_pData;
};

// Builds an object template into the active scene and returns its root, or
// null for a scene template or when no engine runs. Every authored field and
// every reference is in place before the first Awake; the root then takes its
// authored active flag. The root's position and rotation are world values;
// without them the root keeps its authored local placement under the parent.
GameObject* Instantiate(const Template& original, Vector3 position, Quaternion rotation, Transform* parent = nullptr);
GameObject* Instantiate(const Template& original, Transform* parent = nullptr);

// Builds the root objects of a scene template into the scene. False (and
// nothing built) for an object template.
bool BuildScene(const Template& sceneTemplate, Scene& scene);

}  // namespace torvane
