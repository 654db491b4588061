#pragma once
// Inside of a loaded template, shared by the loader and the builder. Not for
// game code: use Template and Instantiate.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/Math.h"
#include "platform/Template.h"

namespace torvane {

struct FieldSpec;
class ComponentType;

namespace detail {

struct TemplateData {
  // An authored value, kept in the member's own type and copied into each
  // new component.
  struct Value {
    const FieldSpec* pSpec = nullptr;
    std::shared_ptr<void> pValue;
  };
  struct ComponentData {
    const ComponentType* pType = nullptr;
    std::vector<Value> pValues;
  };
  // Objects in build order: a parent comes before its children, siblings in
  // the order written. Top objects (the root, or a scene's roots) have no parent.
  struct Node {
    std::string sName;
    std::string sTag = "Untagged";
    int iLayer = 0;
    bool bActive = true;
    int32_t iParent = -1;
    Vector3 vPosition;
    Quaternion qRotation;
    Vector3 vScale = Vector3::one();
    std::vector<ComponentData> pComponents;
  };
  // One step from a component to the slot of a reference: a field of the
  // component or of a record reached before, and the element when the field
  // is a list (-1 otherwise).
  struct Step {
    const FieldSpec* pSpec = nullptr;
    int32_t iElement = -1;
  };
  // A reference field (or one element of a list of them, possibly inside
  // records), resolved against the built copy: the owner's component, the
  // path to the slot, the target object and, when authored, the type of
  // component wanted on it.
  struct Reference {
    uint32_t iNode = 0;
    uint32_t iComponent = 0;
    std::vector<Step> pPath;
    uint32_t iTarget = 0;
    const ComponentType* pTargetType = nullptr;
  };

  bool bScene = false;
  SceneSettings settings;
  std::vector<Node> pNodes;
  std::vector<Reference> pReferences;
};

// Turns the text of a template file into its data. On failure returns null
// and sets error to "<place>: <what>" (the caller puts the file in front).
// loadAsset loads another template (null and its error on failure);
// assetExists tells whether a resource path names a file.
struct LoadHooks {
  std::function<TemplateHandle(const std::string& path, std::string& error)> loadTemplate;
  std::function<bool(const std::string& path, std::string& error)> checkAsset;
};
std::unique_ptr<TemplateData> ParseTemplate(const std::string& text, const std::string& defaultName,
                                            const LoadHooks& hooks, std::string& name, std::string& error);

}  // namespace detail
}  // namespace torvane
