/*
 * Starts the effect through the base's Begin and anchors it at the owner's OffsetHeadPos.
 */
#include "combat/StunStar.h"

#include "actors/Character.h"

namespace torvane {

const RegisterComponent<StunStar, BuffUnitBase> StunStar::s_Registration{{}};

void StunStar::CastDamage(Character* pOwner) { Begin(pOwner); }

Vector3 StunStar::Anchor(Character& owner) const { return owner.OffsetHeadPos(); }

}  // namespace torvane
