#include "actors/Role.h"

#include "platform/Transform.h"

namespace torvane {

const RegisterComponent<Role, Character> Role::s_Registration{"Role", {
    {"m_pRightHand", &Role::m_pRightHand},
    {"m_pLeftHand", &Role::m_pLeftHand},
    {"m_pBackPack0", &Role::m_pBackPack0},
    {"m_pRightLegSlot0", &Role::m_pRightLegSlot0},
    {"m_pRightLegSlot1", &Role::m_pRightLegSlot1},
    {"m_pHiddenSlot", &Role::m_pHiddenSlot},
}};

Role::Role() = default;
Role::~Role() = default;

}  // namespace torvane
