/*
 * Gathers lights by walking the root objects of the persistent scene, then the active one, and
 * registers Light with a table tying field names to its members.
 */
#include "platform/Light.h"

#include "platform/Engine.h"
#include "platform/EnumField.h"
#include "platform/GameObject.h"

namespace torvane {

// Appends to out without clearing it, so a reused vector keeps its earlier entries; with no
// current engine nothing is added.
void Light::GetLights(std::vector<Light*>& out, bool includeInactive) {
  Engine* engine = Engine::Current();
  if (!engine) return;
  SceneManager& scenes = engine->sceneManager();
  for (Scene* scene : {scenes.GetPersistentScene(), scenes.GetActiveScene()}) {
    if (!scene) continue;
    for (GameObject* root : scene->rootGameObjects()) {
      std::vector<Light*> found;
      root->GetComponentsInChildren<Light>(found, includeInactive);
      // Drops switched-off lights unless includeInactive is set.
      for (Light* l : found)
        if (includeInactive || l->enabled()) out.push_back(l);
    }
  }
}

const RegisterComponent<Light> Light::s_Registration{{
    {"lightType", &Light::m_eType, ParseEnumName<LightType>},  // "type" names the component
    {"color", &Light::m_cColor},
    {"intensity", &Light::m_fIntensity},
    {"range", &Light::m_fRange},
    {"spotAngle", &Light::m_fSpotAngle},
    {"shadows", &Light::m_eShadows, ParseEnumName<LightShadows>},
    {"cullingMask", &Light::m_iCullingMask},
}};

}  // namespace torvane
