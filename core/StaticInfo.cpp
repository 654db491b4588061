/*
 * Holds the shared lookup values of the game: animator name hashes, layer masks and indices, and
 * the definition dictionaries. Hashes are computed during static initialisation, layer names and
 * the collision matrix are set by the constructor, and Init then derives the masks and empties the
 * dictionaries. That order matters, because masks are looked up by layer name. Init may run again;
 * the level table is the one part it leaves alone once filled.
 */
#include "core/StaticInfo.h"

#include "platform/Animator.h"
#include "platform/LayerMask.h"
#include "platform/Physics.h"

namespace torvane {

// Each hash depends on the exact spelling of its string, so a changed string no longer matches the
// animator name it stood for. Static initialisers in other source files should not read these
// values, since the order between files is not fixed.
const int32_t StaticInfo::DisableHash = Animator::StringToHash("Disable");
const int32_t StaticInfo::EnableHash = Animator::StringToHash("Enable");
const int32_t StaticInfo::GetUpProneHash = Animator::StringToHash("GetUpProne");
const int32_t StaticInfo::GetUpSupineHash = Animator::StringToHash("GetUpSupine");
const int32_t StaticInfo::MovementX = Animator::StringToHash("MovementX");
const int32_t StaticInfo::MovementZ = Animator::StringToHash("MovementZ");
const int32_t StaticInfo::MovementY = Animator::StringToHash("MovementY");
const int32_t StaticInfo::HitX = Animator::StringToHash("HitX");
const int32_t StaticInfo::HitZ = Animator::StringToHash("HitZ");
const int32_t StaticInfo::HitForce = Animator::StringToHash("HitForce");
const int32_t StaticInfo::PressA = Animator::StringToHash("PressA");
const int32_t StaticInfo::PressB = Animator::StringToHash("PressB");
const int32_t StaticInfo::AttackDirection = Animator::StringToHash("AttackDirection");
const int32_t StaticInfo::MagicDirection = Animator::StringToHash("MagicDirection");
const int32_t StaticInfo::CrouchHash = Animator::StringToHash("Crouch");
const int32_t StaticInfo::DieHash = Animator::StringToHash("Die");
const int32_t StaticInfo::Grounded = Animator::StringToHash("Grounded");
const int32_t StaticInfo::Jump = Animator::StringToHash("Jump");
const int32_t StaticInfo::JumpLeg = Animator::StringToHash("JumpLeg");
const int32_t StaticInfo::AnyStateToBeHit = Animator::StringToHash("AnyStateToBeHit");
const int32_t StaticInfo::EmotionIndex = Animator::StringToHash("EmotionIndex");
const int32_t StaticInfo::BeBlock = Animator::StringToHash("BeBlock");
const int32_t StaticInfo::Climb = Animator::StringToHash("Climb");
const int32_t StaticInfo::Ride = Animator::StringToHash("Ride");
const int32_t StaticInfo::Gather = Animator::StringToHash("Gather");

StaticInfo::StaticInfo() {
  // Templates name their layers, so the names must be there before anything loads.
  RegisterLayers();
}

StaticInfo::~StaticInfo() = default;

// Names are set first because the collision step below looks its layers up by name.
void StaticInfo::RegisterLayers() {
  // If a name belongs on layer 6 but still sits on layer 4, layer 4 is blanked and then layer 6
  // gets the name, so a lookup finds a single layer.
  for (const LayerEntry& entry : LayerTable) {
    // A name left on another layer by an earlier table would shadow ours.
    for (int layer = 0; layer < LayerMask::kLayerCount; ++layer)
      if (layer != entry.iLayer && LayerMask::LayerToName(layer) == entry.sName) LayerMask::SetLayerName(layer, "");
    LayerMask::SetLayerName(entry.iLayer, entry.sName);
  }
  // ---- The layer collision matrix of the project ----
  // A character's hit boxes ride on its bones inside its own capsule:
  // touching it, they would shove the walking body through the ground. Shots
  // find hit boxes by their queries, which the matrix does not filter.
  for (std::string_view sHitBox : {HeadTeamA, HeadTeamB, SpineTeamA, SpineTeamB, LimbTeamA, LimbTeamB})
    Physics::IgnoreLayerCollision(LayerMask::NameToLayer(WholeBody), LayerMask::NameToLayer(sHitBox), true);
}

// Later masks are built from earlier ones, so the assignments cannot be reordered freely: a
// combined mask placed above its parts would pick up their old values.
void StaticInfo::Init() {
  // The item-slot masks and the trunk mask are fixed by the enumerations and
  // need no work here.
  GroundLayerMask = LayerMask::GetMask(Ground);
  GroundMask = LayerMask::GetMask(Ground);
  LadderLayerMask = LayerMask::GetMask("Ladder");
  BulletBlockLayerMask = LayerMask::GetMask("BulletBlock");
  VehicleLayerMask = LayerMask::GetMask(Vehicle);
  PropLayerMask = LayerMask::GetMask(Prop);
  ItemLayerMask = LayerMask::GetMask(Item);
  WholeBodyLayerMask = LayerMask::GetMask(WholeBody);
  // A mask has bit n set for layer n, so layers 3 and 5 would give 8 + 32 = 40.
  VehicleWholeBodyLayerMask = LayerMask::GetMask(Vehicle, WholeBody);
  GroundWholeBodyObstacleLadderLayerMask = LayerMask::GetMask(WholeBody, Ground, Obstacle) | LadderLayerMask;
  WholeBodyRagdollLayerMask = LayerMask::GetMask(WholeBody, Ragdoll);
  SeatVehicleLayerMask = LayerMask::GetMask(Seat, Vehicle);
  HeadLayerMask = LayerMask::GetMask(HeadTeamA, HeadTeamB);
  LimbLayerMask = LayerMask::GetMask(LimbTeamA, LimbTeamB);
  // Covers the six hit-box layers of both teams; the walking capsule on WholeBody is not among
  // them.
  CharacterLayerMask = HeadLayerMask | LimbLayerMask | LayerMask::GetMask(SpineTeamA, SpineTeamB);
  CharacterItemVehicleObstaclePropLayerMask = CharacterLayerMask | LayerMask::GetMask(Item, Vehicle, Obstacle, Prop);
  GroundCharacterItemVehicleObstaclePropBulletBlockLayerMask =
      CharacterItemVehicleObstaclePropLayerMask | GroundMask | BulletBlockLayerMask;
  // Leaves out items and vehicles, unlike the two masks before it. Heads need no extra term, as
  // CharacterLayerMask already includes them.
  GroundCharacterHeadObstaclePropLayerMask = CharacterLayerMask | LayerMask::GetMask(Ground, Obstacle, Prop);
  SeatVehicleLadderPropLayerMask = SeatVehicleLayerMask | LadderLayerMask | PropLayerMask;
  SeatVehicleItemLadderWholeBodyPropLayerMask = SeatVehicleLadderPropLayerMask | ItemLayerMask | WholeBodyLayerMask;
  // Swept projectiles.
  CharacterItemVehicleObstaclePropBlockLayerMask = CharacterItemVehicleObstaclePropLayerMask | BulletBlockLayerMask;
  // Ends up with the same layers as GroundCharacterItemVehicleObstaclePropBulletBlockLayerMask, so
  // a change to one set probably concerns the other.
  GroundCharacterItemVehicleObstaclePropBlockLayerMask = CharacterItemVehicleObstaclePropBlockLayerMask | GroundMask;

  // These are layer indices, not masks: index 3 corresponds to the mask value 8, and one cannot
  // stand in for the other in a query.
  VehicleLayer = LayerMask::NameToLayer(Vehicle);
  ItemLayer = LayerMask::NameToLayer(Item);
  ObstacleLayer = LayerMask::NameToLayer(Obstacle);

  // Anything still pointing at records in these dictionaries is invalid from here on. Emptying
  // them lets the definition tables fill again without being refused.
  m_pItemInitialData.Clear();
  m_pVehicleInitialData.Clear();
  m_pCharacterInitialData.Clear();
  m_pMagicInitialData.Clear();
  m_pTownInitialData.Clear();
  m_pArmyInitialData.Clear();
  m_pPropInitialData.Clear();

  // The values depend on the level alone, so they are added once and kept across later calls.
  // Level 0 gets 200, level 1 gets 280, and MaxLevel itself is included.
  if (m_pLevelUpExpDict.Empty())
    for (int32_t iLevel = 0; iLevel <= MaxLevel; ++iLevel) m_pLevelUpExpDict.Add(iLevel, 200 + 80 * iLevel);
}

}  // namespace torvane
