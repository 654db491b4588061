/*
 * Registers the named fields of surfaces and volumes, and tells the engine's NavMeshWorld when a
 * surface changes. The setters and OnDisable go through Changed; OnEnable reports directly because
 * it may create the world.
 */
#include "platform/NavMeshSurface.h"

#include "platform/NavMeshWorld.h"

namespace torvane {

const RegisterComponent<NavMeshSurface> NavMeshSurface::s_Registration{{
    {"agentTypeID", &NavMeshSurface::m_iAgentTypeID},
    {"layerMask", &NavMeshSurface::m_iLayerMask},
    {"defaultArea", &NavMeshSurface::m_iDefaultArea},
}};

const RegisterComponent<NavMeshModifierVolume> NavMeshModifierVolume::s_Registration{{
    {"center", &NavMeshModifierVolume::m_vCenter},
    {"size", &NavMeshModifierVolume::m_vSize},
    {"area", &NavMeshModifierVolume::m_iArea},
}};

void NavMeshSurface::SetAgentTypeID(int32_t id) {
  m_iAgentTypeID = id;
  Changed();
}

void NavMeshSurface::SetLayerMask(int32_t mask) {
  m_iLayerMask = mask;
  Changed();
}

void NavMeshSurface::SetDefaultArea(int32_t area) {
  m_iDefaultArea = area;
  Changed();
}

void NavMeshSurface::OnEnable() {
  // Making the world here means it hears of the scene load that follows.
  if (NavMeshWorld* world = NavMeshWorld::Get()) world->SurfacesChanged();
}

void NavMeshSurface::OnDisable() { Changed(); }

// Uses Find rather than Get: without a world there is no mesh to refresh, so a change needn't
// create one.
void NavMeshSurface::Changed() {
  if (NavMeshWorld* world = NavMeshWorld::Find()) world->SurfacesChanged();
}

}  // namespace torvane
