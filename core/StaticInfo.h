#pragma once
// The game's global constants and tuning values, the physics-layer masks
// every ray cast and overlap uses, and the definition dictionaries that the
// start-up tables fill. Constants are class-wide; the dictionaries belong to
// the one instance. Init runs once in the start-up sequence, after the texts
// and before the definition tables.

#include <array>
#include <cstdint>
#include <limits>
#include <string_view>

#include "content/CharacterEnums.h"
#include "content/ItemEnums.h"
#include "content/PropEnums.h"
#include "content/VehicleEnums.h"
#include "core/RecordPtr.h"
#include "core/Singleton.h"
#include "platform/Math.h"
#include "platform/SerializableDictionary.h"
#include "story/StoryEnums.h"

namespace torvane {

// Definition records, defined with their tables (content/ItemInitial.h,
// content/CharacterInitial.h, content/VehicleInitial.h, the skill table's
// Magic). Nothing in this product fills the town, army and prop
// dictionaries; their records are only named here, so the look-ups of towns,
// garrisons and props have a type and always find nothing.
class ItemInitial;
class VehicleData;
class Magic;
class CharacterInitial;
class TownInitial;
class ArmyInitial;
class PropInitial;

namespace detail {
// Bit n for enumeration value n.
template <class E>
constexpr int32_t EnumBit(E e) {
  return int32_t{1} << static_cast<int32_t>(e);
}
}  // namespace detail

class StaticInfo : public Singleton<StaticInfo> {
 public:
  ~StaticInfo();

  // Computes the layer masks and numbers from the engine's layer names,
  // empties the definition dictionaries and fills the level-up table when it
  // is still empty (a second call keeps it).
  void Init();

  // Installs the project's layer table into the engine's layer names (the
  // engine's built-in names stay) and its layer collision matrix. Runs on
  // first use of StaticInfo.
  static void RegisterLayers();

  // ---- Physics layers -------------------------------------------------
  static constexpr std::string_view SpineTeamA = "SpineTeamA";
  static constexpr std::string_view SpineTeamB = "SpineTeamB";
  static constexpr std::string_view HeadTeamA = "HeadTeamA";
  static constexpr std::string_view HeadTeamB = "HeadTeamB";
  static constexpr std::string_view LimbTeamA = "LimbTeamA";
  static constexpr std::string_view LimbTeamB = "LimbTeamB";
  static constexpr std::string_view Ground = "Ground";
  static constexpr std::string_view Obstacle = "Obstacle";
  static constexpr std::string_view WholeBody = "WholeBody";
  static constexpr std::string_view Vehicle = "Vehicle";
  static constexpr std::string_view Seat = "Seat";
  static constexpr std::string_view Ragdoll = "Ragdoll";
  static constexpr std::string_view Prop = "Prop";
  static constexpr std::string_view Item = "Item";

  struct LayerEntry {
    std::string_view sName;
    int32_t iLayer;
  };
  // The project's layers. Numbers 0..7 are left to the engine's own layers.
  static constexpr std::array<LayerEntry, 16> LayerTable = {{
      {Ground, 8},
      {Obstacle, 9},
      {WholeBody, 10},
      {Vehicle, 11},
      {Seat, 12},
      {Ragdoll, 13},
      {Prop, 14},
      {Item, 15},
      {"Ladder", 16},
      {"BulletBlock", 17},
      {HeadTeamA, 18},
      {HeadTeamB, 19},
      {SpineTeamA, 20},
      {SpineTeamB, 21},
      {LimbTeamA, 22},
      {LimbTeamB, 23},
  }};

  // ---- Names and keys -------------------------------------------------
  static constexpr std::string_view Platform = "Platform";
  // Colour property of the materials, set through property blocks.
  static constexpr std::string_view Color = "_BaseColor";
  static constexpr std::string_view LadderScore = "LadderScore";
  static constexpr std::string_view MatchCount = "MatchCount";
  static constexpr std::string_view GuideIndex = "GuideIndex";
  static constexpr std::string_view PlayedCount = "PlayedCount";
  // Product identifier: folder of the product's own assets, and the name the
  // behaviour trees' product conditions compare.
  static constexpr std::string_view GameName = "Torvane";
  // Chinese display title.
  static constexpr std::string_view GameNameCN = "Velmora";
  // Preference key of the save document.
  static constexpr std::string_view SaveDataGameName = "SaveDataTorvane";
  // Animation state names of panels, and the slot-loading trigger.
  static constexpr std::string_view Disable = "Disable";
  static constexpr std::string_view Enable = "Enable";
  static constexpr std::string_view LoadSlot = "LoadSlot";
  // Animator parameter and state hashes (the engine's hash of each name).
  static const int32_t DisableHash;
  static const int32_t EnableHash;
  static const int32_t GetUpProneHash;
  static const int32_t GetUpSupineHash;
  static const int32_t MovementX;
  static const int32_t MovementZ;
  static const int32_t MovementY;
  static const int32_t HitX;
  static const int32_t HitZ;
  static const int32_t HitForce;
  static const int32_t PressA;
  static const int32_t PressB;
  static const int32_t AttackDirection;
  static const int32_t MagicDirection;
  static const int32_t CrouchHash;
  static const int32_t DieHash;
  static const int32_t Grounded;
  static const int32_t Jump;
  static const int32_t JumpLeg;
  static const int32_t AnyStateToBeHit;
  static const int32_t EmotionIndex;
  static const int32_t BeBlock;
  static const int32_t Climb;
  static const int32_t Ride;
  static const int32_t Gather;
  // Endings of graded item-type names ("Bow_Red" is a red-grade item).
  static constexpr std::string_view _Green = "_Green";
  static constexpr std::string_view _Blue = "_Blue";
  static constexpr std::string_view _Purple = "_Purple";
  static constexpr std::string_view _Red = "_Red";
  static constexpr std::string_view _Yellow = "_Yellow";

  // ---- Ids and counts -------------------------------------------------
  static constexpr ECharacterType m_eDefaultCharacterType = ECharacterType::EriSchooluniform;
  static constexpr int32_t MaxDefaultId = 20000;
  static constexpr int32_t PlayerHeroStartID = -20000;
  static constexpr int32_t InvalidId = -9999;
  static constexpr float InvalidFloat = -9999.0f;
  static constexpr int32_t LobbySceneId = 1;
  // Every scene switch goes through the intermission scene.
  static constexpr int32_t WorldSceneId = 2;
  // Compared with GameManager::m_iSceneNumberName.
  static constexpr int32_t LargeMapSceneId = 3;
  static constexpr int32_t GradeCount = 7;
  static constexpr int32_t SlotCount = 6;
  static constexpr int32_t MaxLevel = 59;
  static constexpr int32_t MaxQuestCount = 3;
  static constexpr int32_t ShopRefreshTime = 140;
  static constexpr int32_t TextBlipFontSizeSmall = 8;
  static constexpr int32_t TextBlipFontSizeLarge = 15;

  // ---- Physics and movement -------------------------------------------
  static constexpr float Gravity = -9.81f;
  static constexpr float NavMeshBaseOffset = 0.07f;
  static constexpr float RagdollCollisionUseRagdollVelocitySqr = 64.0f;
  static constexpr float ObstacleCollisionUseRagdollVelocitySqr = 10.0f;
  static constexpr float PropCollisionUseRagdollVelocitySqr = 5.0f;
  static constexpr float UseRagdollVelocitySqr = 36.0f;
  static constexpr float UseRigidbodyVelocitySqr = 0.25f;
  static constexpr float StickGroundForce = -10.0f;
  static constexpr float StepOffset = 0.0f;
  static constexpr float SkinWidth = 0.08f;
  static constexpr float FallenPercentage = 0.5f;
  static constexpr float CrouchFocusOffsetScale = 0.65f;
  static constexpr float GroundRaycastOffset = 0.18f;
  static constexpr float SqrTolerance = 0.09f;
  static constexpr float JumpActiveCharacterControllerTime = 3.0f;
  static constexpr float ClimbSpeedFactor = 0.3f;

  // ---- Combat and stats -----------------------------------------------
  static constexpr float HeadArmor = 2.5f;
  static constexpr float BodyArmor = 1.0f;
  static constexpr float LimbArmor = 0.7f;
  static constexpr float ArrowDamageFactor = 1.5f;
  static constexpr float StaminaRoll = 2.0f;
  static constexpr float StaminaRun = 0.0f;
  static constexpr float StaminaRecover = 4.0f;
  static constexpr float HealthSPRate = 5.0f;
  static constexpr float StaminaSPRate = 1.0f;
  static constexpr float ManaSPRate = 5.0f;
  static constexpr float StrengthSPRate = 1.0f;
  static constexpr float AgilitySPRate = 0.035f;
  static constexpr float SpeedSPRate = 0.025f;
  static constexpr float IntellectSPRate = 1.0f;
  static constexpr float GlamourSPRate = 1.0f;
  static constexpr float FortuneSPRate = 1.0f;
  // Seconds before a dropped item, a dead character or a wrecked vehicle is removed.
  static constexpr float ItemDestoryTime = 8.0f;
  static constexpr float CharacterDestoryTime = 8.0f;

  // ---- Economy --------------------------------------------------------
  static constexpr float LossOnSaleRate = 0.3f;
  static constexpr float MinPriceRate = 0.4f;
  static constexpr float MaxPriceRate = 1.6f;
  static constexpr float AddPriceRate = 0.005f;
  static constexpr float MinSaleRate = 0.6f;
  static constexpr float MaxSaleRate = 1.4f;
  static constexpr float AddSaleRate = 0.005f;

  // ---- Animation ------------------------------------------------------
  // Layer indices of a character's animator.
  static constexpr int32_t BaseLayer = 0;
  static constexpr int32_t LeftArmLayer = 1;
  static constexpr int32_t RightArmLayer = 2;
  static constexpr int32_t FullBodyLayer = 3;
  // Numbers an animation event carries to the character's handler (12 is unused).
  static constexpr int32_t StartFocusIKEvent = 1;
  static constexpr int32_t SkillAEvent = 2;
  static constexpr int32_t SkillBEvent = 3;
  static constexpr int32_t SkillStartAEvent = 4;
  static constexpr int32_t SkillStartBEvent = 5;
  static constexpr int32_t SkillEndAEvent = 6;
  static constexpr int32_t SkillEndBEvent = 7;
  static constexpr int32_t BeBlockEvent = 8;
  static constexpr int32_t ReachEvent = 9;
  static constexpr int32_t ThrowEvent = 10;
  static constexpr int32_t PickUpEvent = 11;
  static constexpr int32_t HelpGetUpStartEvent = 13;
  static constexpr int32_t HelpGetUpEndEvent = 14;
  static constexpr int32_t MedicineEvent = 15;
  static constexpr int32_t SkillResetAEvent = 16;
  static constexpr int32_t MagicStartEvent = 17;
  static constexpr float AimIKClampWeight = 0.65f;
  static constexpr float AimIKDriverHorseClampWeight = 0.45f;

  // ---- Navigation-mesh areas of off-mesh links -------------------------
  static constexpr int32_t LadderNavLayer = 28;
  static constexpr int32_t JumpUpNavLayer = 29;
  static constexpr int32_t DropDownNavLayer = 30;
  static constexpr int32_t JumpAcrossNavLayer = 31;

  // ---- Distances (squared where the name says so) ----------------------
  static constexpr float GameStartCountdown = std::numeric_limits<float>::max();
  static constexpr float FarLODSqrDistanceNormal = 7000.0f;
  // While aiming the far level of detail is never used.
  static constexpr float FarLODSqrDistanceAim = std::numeric_limits<float>::max();
  static constexpr float CloseLODSqrDistance = 200.0f;
  static constexpr float LookAtIKLODSqrDistance = 1600.0f;
  static constexpr float GunAudioSqrDistance = 900.0f;
  static constexpr float MeleeAudioSqrDistance = 120.0f;
  static constexpr float FootStepAudioSqrDistance = 100.0f;
  static constexpr float QuestMarkDistanceTolerance = 3.0f;
  static constexpr float SqrQuestMarkDistanceTolerance = 9.0f;
  static constexpr float DefendUnitDistanceTolerance = 10.0f;
  // Set by the match when it starts (30 on the large map).
  static inline float StatetInfoImageDistance = 5.0f;

  // ---- Vectors and colours --------------------------------------------
  // Pooled objects wait here.
  static constexpr Vector3 InvalidPos{-999.0f, -999.0f, -999.0f};
  static constexpr Vector3 m_vDown{0.0f, -1.0f, 0.0f};
  static constexpr Vector3 m_vUp{0.0f, 1.0f, 0.0f};
  static constexpr Vector3 m_vRight{1.0f, 0.0f, 0.0f};
  static constexpr Vector3 m_vLeft{-1.0f, 0.0f, 0.0f};
  static constexpr Vector3 m_vForward{0.0f, 0.0f, 1.0f};
  static constexpr Vector3 m_vZero{0.0f, 0.0f, 0.0f};
  static constexpr Vector3 m_vOne{1.0f, 1.0f, 1.0f};
  // Text colour of purple-grade buttons.
  static constexpr ::torvane::Color Purple{128.0f / 255.0f, 0.0f, 128.0f / 255.0f, 1.0f};
  // Grade tints of list cells: the frame, and the background behind the icon.
  static constexpr ::torvane::Color GradeColorGray{0.5f, 0.5f, 0.5f, 0.1f};
  static constexpr ::torvane::Color GradeColorWhite{1.0f, 1.0f, 1.0f, 0.275f};
  static constexpr ::torvane::Color GradeColorGreen{0.0f, 1.0f, 0.0f, 0.25f};
  static constexpr ::torvane::Color GradeColorBlue{0.0f, 0.0f, 1.0f, 0.25f};
  static constexpr ::torvane::Color GradeColorPurple{0.5019608f, 0.0f, 0.5019608f, 0.25f};
  static constexpr ::torvane::Color GradeColorRed{1.0f, 0.0f, 0.0f, 0.25f};
  static constexpr ::torvane::Color GradeColorYellow{1.0f, 0.84313726f, 0.0f, 0.25f};
  static constexpr ::torvane::Color GradeBackGroundColorNone{0.0f, 0.0f, 0.0f, 0.3254902f};
  static constexpr ::torvane::Color GradeBackGroundColorGray{0.0f, 0.0f, 0.0f, 0.3254902f};
  static constexpr ::torvane::Color GradeBackGroundColorWhite{0.0f, 0.0f, 0.0f, 0.3254902f};
  static constexpr ::torvane::Color GradeBackGroundColorGreen{0.0f, 1.0f, 0.0f, 0.0125f};
  static constexpr ::torvane::Color GradeBackGroundColorBlue{0.0f, 0.0f, 1.0f, 0.0125f};
  static constexpr ::torvane::Color GradeBackGroundColorPurple{0.5019608f, 0.0f, 0.5019608f, 0.039215688f};
  static constexpr ::torvane::Color GradeBackGroundColorRed{1.0f, 0.0f, 0.0f, 0.0125f};
  static constexpr ::torvane::Color GradeBackGroundColorYellow{1.0f, 0.84313726f, 0.0f, 0.0125f};

  // ---- Values other code changes at run time ---------------------------
  // Set by the HUD at its start and by the match to the chosen character.
  static inline int32_t PlayerId = -1;
  // Most fighters on the field at once, half per side; set by the settings panel.
  static inline int32_t MaxPlayerCount = 50;
  // Current far level-of-detail distance: FarLODSqrDistanceAim while the player aims.
  static inline float FarLODSqrDistance = 7000.0f;
  // View angle of the sight tests; the match sets it at battle start.
  static inline float FOV = 0.0f;
  // Health factors of the two sides, set by the difficulty choices.
  static inline float PlayerHPAdjustment = 3.0f;
  static inline float RivalHPAdjustment = 1.0f;

  // ---- Item-slot masks: bit n for ERootItemType value n ----------------
  static constexpr int32_t PrimaryMask = detail::EnumBit(ERootItemType::Primary);
  static constexpr int32_t DeployMask = detail::EnumBit(ERootItemType::Deploy);
  static constexpr int32_t PrimarySecondaryMask = PrimaryMask | detail::EnumBit(ERootItemType::Secondary);
  static constexpr int32_t SecondaryMeleeMask =
      detail::EnumBit(ERootItemType::Secondary) | detail::EnumBit(ERootItemType::Melee);
  static constexpr int32_t MeleeThrowMask =
      detail::EnumBit(ERootItemType::Melee) | detail::EnumBit(ERootItemType::Throw);
  static constexpr int32_t PrimarySecondaryMeleeThrowMask = PrimarySecondaryMask | MeleeThrowMask;
  static constexpr int32_t PrimaryThrowMask = PrimaryMask | detail::EnumBit(ERootItemType::Throw);
  // Every trunk item type but Pole (bit n for ETrunkItemType value n).
  static constexpr int32_t TrunkItemTypeRemovePoleLayer = ~detail::EnumBit(ETrunkItemType::Pole);

  // ---- Computed by Init from the layer names ---------------------------
  static inline int32_t GroundLayerMask = 0;
  static inline int32_t GroundMask = 0;
  static inline int32_t LadderLayerMask = 0;
  static inline int32_t BulletBlockLayerMask = 0;
  static inline int32_t VehicleLayerMask = 0;
  static inline int32_t PropLayerMask = 0;
  static inline int32_t ItemLayerMask = 0;
  static inline int32_t WholeBodyLayerMask = 0;
  static inline int32_t VehicleWholeBodyLayerMask = 0;
  static inline int32_t GroundWholeBodyObstacleLadderLayerMask = 0;
  static inline int32_t WholeBodyRagdollLayerMask = 0;
  static inline int32_t SeatVehicleLayerMask = 0;
  static inline int32_t HeadLayerMask = 0;
  static inline int32_t LimbLayerMask = 0;
  static inline int32_t CharacterLayerMask = 0;
  static inline int32_t CharacterItemVehicleObstaclePropLayerMask = 0;
  static inline int32_t GroundCharacterItemVehicleObstaclePropBulletBlockLayerMask = 0;
  // Every body part, not only heads.
  static inline int32_t GroundCharacterHeadObstaclePropLayerMask = 0;
  // What a role's interaction ray looks for: seats and vehicles to enter,
  // items, ladders, mates to cure, props; the AI's scans leave out items
  // and mates.
  static inline int32_t SeatVehicleItemLadderWholeBodyPropLayerMask = 0;
  static inline int32_t SeatVehicleLadderPropLayerMask = 0;
  // Layer numbers; -1 when the name is not a layer.
  static inline int32_t VehicleLayer = 0;
  static inline int32_t ItemLayer = 0;
  static inline int32_t ObstacleLayer = 0;
  // Sweeps of swept projectiles (Init): with and without the "Ground" layer.
  static inline int32_t GroundCharacterItemVehicleObstaclePropBlockLayerMask = 0;
  static inline int32_t CharacterItemVehicleObstaclePropBlockLayerMask = 0;

  // ---- Definition dictionaries, in the order the tables fill them ------
  SerializableDictionary<EItemType, RecordPtr<ItemInitial>> m_pItemInitialData;
  SerializableDictionary<EVehicleType, RecordPtr<VehicleData>> m_pVehicleInitialData;
  SerializableDictionary<EMagic, RecordPtr<Magic>> m_pMagicInitialData;
  SerializableDictionary<ECharacterType, RecordPtr<CharacterInitial>> m_pCharacterInitialData;
  SerializableDictionary<ETown, RecordPtr<TownInitial>> m_pTownInitialData;
  SerializableDictionary<EArmyType, RecordPtr<ArmyInitial>> m_pArmyInitialData;
  SerializableDictionary<EPropType, RecordPtr<PropInitial>> m_pPropInitialData;
  // Level -> experience needed, levels 0..MaxLevel.
  SerializableDictionary<int32_t, int32_t> m_pLevelUpExpDict;

 private:
  friend class Singleton<StaticInfo>;
  StaticInfo();
};

}  // namespace torvane
