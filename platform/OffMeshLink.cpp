/*
 * Binds the link's five private fields to the names they are registered under; a renamed string no
 * longer matches existing data.
 */
#include "platform/OffMeshLink.h"

#include "platform/Transform.h"

namespace torvane {

const RegisterComponent<OffMeshLink> OffMeshLink::s_Registration{{
    {"startTransform", &OffMeshLink::m_pStartTransform},
    {"endTransform", &OffMeshLink::m_pEndTransform},
    {"biDirectional", &OffMeshLink::m_bBiDirectional},
    {"area", &OffMeshLink::m_iArea},
    {"costOverride", &OffMeshLink::m_fCostOverride},
}};

}  // namespace torvane
