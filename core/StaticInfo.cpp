#include "core/StaticInfo.h"

#include "platform/LayerMask.h"

namespace torvane {

StaticInfo::StaticInfo() {
  // Templates name their layers, so the names must be there before anything loads.
  RegisterLayers();
}

StaticInfo::~StaticInfo() = default;

void StaticInfo::RegisterLayers() {
  for (const LayerEntry& entry : LayerTable) {
    // A name left on another layer by an earlier table would shadow ours.
    for (int layer = 0; layer < LayerMask::kLayerCount; ++layer)
      if (layer != entry.iLayer && LayerMask::LayerToName(layer) == entry.sName) LayerMask::SetLayerName(layer, "");
    LayerMask::SetLayerName(entry.iLayer, entry.sName);
  }
}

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
  VehicleWholeBodyLayerMask = LayerMask::GetMask(Vehicle, WholeBody);
  GroundWholeBodyObstacleLadderLayerMask = LayerMask::GetMask(WholeBody, Ground, Obstacle) | LadderLayerMask;
  WholeBodyRagdollLayerMask = LayerMask::GetMask(WholeBody, Ragdoll);
  SeatVehicleLayerMask = LayerMask::GetMask(Seat, Vehicle);
  HeadLayerMask = LayerMask::GetMask(HeadTeamA, HeadTeamB);
  LimbLayerMask = LayerMask::GetMask(LimbTeamA, LimbTeamB);
  CharacterLayerMask = HeadLayerMask | LimbLayerMask | LayerMask::GetMask(SpineTeamA, SpineTeamB);
  CharacterItemVehicleObstaclePropLayerMask =
      CharacterLayerMask | LayerMask::GetMask(Item, Vehicle, Obstacle, Prop);
  GroundCharacterItemVehicleObstaclePropBulletBlockLayerMask =
      CharacterItemVehicleObstaclePropLayerMask | GroundMask | BulletBlockLayerMask;
  GroundCharacterHeadObstaclePropLayerMask = CharacterLayerMask | LayerMask::GetMask(Ground, Obstacle, Prop);

  VehicleLayer = LayerMask::NameToLayer(Vehicle);
  ItemLayer = LayerMask::NameToLayer(Item);
  ObstacleLayer = LayerMask::NameToLayer(Obstacle);

  m_pItemInitialData.Clear();
  m_pVehicleInitialData.Clear();
  m_pCharacterInitialData.Clear();
  m_pMagicInitialData.Clear();
  m_pTownInitialData.Clear();
  m_pArmyInitialData.Clear();
  m_pPropInitialData.Clear();

  if (m_pLevelUpExpDict.Empty())
    for (int32_t iLevel = 0; iLevel <= MaxLevel; ++iLevel) m_pLevelUpExpDict.Add(iLevel, 200 + 80 * iLevel);
}

}  // namespace torvane
