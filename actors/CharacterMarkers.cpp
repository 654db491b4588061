/*
 * Registers six marker component types, each paired with its base class and with a table that ties
 * field names to the members behind them; an empty table means the type registers no field of its
 * own.
 */
#include "actors/CharacterMarkers.h"

namespace torvane {

const RegisterComponent<Villager, Role> Villager::s_Registration{{
    {"m_pBodyDetail", &Villager::m_pBodyDetail},
    {"m_iTalkCount", &Villager::m_iTalkCount},
}};
const RegisterComponent<VillagerSpecial, Villager> VillagerSpecial::s_Registration{{}};
const RegisterComponent<VillagerChild, Villager> VillagerChild::s_Registration{{}};
const RegisterComponent<Zombie, Role> Zombie::s_Registration{{
    {"m_pIdleAudioClipArray", &Zombie::m_pIdleAudioClipArray},
    {"m_pScreamAudioClip", &Zombie::m_pScreamAudioClip},
}};
const RegisterComponent<PlatformRole, Role> PlatformRole::s_Registration{{}};
const RegisterComponent<Corps, Unit> Corps::s_Registration{{}};

}  // namespace torvane
