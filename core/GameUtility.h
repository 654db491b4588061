#pragma once
// The game's static helpers: vector and angle arithmetic, random values,
// run-time ids, preference flags and time stamps, enumeration-name parsing,
// graded type names and the 16-bit fractions of the definition records.
// Item and character rules and the scene and navigation helpers join this
// class as they are built. Main thread only.

#include <cstdint>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <unordered_set>
#include <utility>
#include <vector>

#include "content/CharacterEnums.h"
#include "content/ItemEnums.h"
#include "content/VehicleEnums.h"
#include "core/ProfileEnums.h"
#include "core/StaticInfo.h"
#include "match/MatchEnums.h"
#include "platform/EnumNames.h"
#include "platform/GameObject.h"
#include "platform/Math.h"
#include "platform/Random.h"
#include "story/StoryEnums.h"

namespace torvane {

// Definition records of the item and character rules.
class ItemInitial;
class CharacterInitial;
class VehicleData;
// Engine objects of the scene and navigation helpers.
class NavMeshAgent;
class Rigidbody;
class Transform;

class GameUtility {
 public:
  GameUtility() = delete;

  // ---- Distances and vectors ----------------------------------------------

  static float SqrDistance(const Vector3& a, const Vector3& b);
  // |direction x (point - origin)|: the distance from the line when the
  // direction has length 1.
  static float DistanceToLine(const Vector3& origin, const Vector3& direction, const Vector3& point);
  // dot(point - origin, direction) / dot(direction, direction); 0 for a zero
  // direction, so a segment of no length snaps to its start.
  static float LineParameter(const Vector3& origin, const Vector3& direction, const Vector3& point);
  static Vector3 ClosestPointOnSegment(const Vector3& a, const Vector3& b, const Vector3& p);
  static float Cross2D(const Vector2& a, const Vector2& b);
  // True and the crossing point of p1-p2 and p3-p4 (touching ends count), or
  // false and (0, 0) when they miss or are parallel.
  static bool SegmentIntersection(const Vector2& p1, const Vector2& p2, const Vector2& p3, const Vector2& p4,
                                  Vector2& point);
  static Vector3 ToVector3XZ(const Vector2& v) { return {v.x, 0.0f, v.y}; }
  static Vector2 ToVector2XZ(const Vector3& v) { return {v.x, v.z}; }
  static Vector3 SwapYZ(const Vector3& v) { return {v.x, v.z, v.y}; }
  // Each coordinate truncated toward zero.
  static Vector3Int ToVector3Int(const Vector3& v);
  // Sum of the coordinates, each truncated toward zero first: the stable id of
  // a placed prop or unit generator.
  static int32_t IdFromPosition(const Vector3& position);

  // ---- Angles --------------------------------------------------------------

  // The angle held to the arc from minimum to maximum along the circle, in
  // 0..360 (pitch and yaw limits of turrets and mounted guns).
  static float ClampAngle(float fAngle, float fMin, float fMax);

  // ---- Random values (engine generator unless noted) -----------------------

  // Mean of n draws from [min, max]; 0 when n is not positive.
  static float RandomAverage(float fMin, float fMax, int n);
  // Mean of n draws from [min, max), truncated toward zero; 0 when n is 0.
  static int32_t RandomAverageInt(int32_t iMin, int32_t iMax, int n);

  // Shuffles in place with the generator Shuffle keeps for itself (not the
  // engine's, whose sequence it leaves alone). Each position i is exchanged
  // with a draw from 0..count-2; the last position only moves when it is i.
  // Callers rely on this order, not on a uniform shuffle.
  template <class List>
  static List& Shuffle(List& list) {
    return Shuffle(list, ShuffleRandom());
  }
  // Starts Shuffle's own generator from a run's seed (the program's --seed),
  // so a seeded run deals every shuffled list the same; shuffles then go on
  // along that generator's one sequence. Unseeded it starts from seed 0.
  static void SeedShuffle(int32_t iSeed);
  static SystemRandom& ShuffleRandom();
  // The same with a given generator, so the order can be replayed.
  template <class List>
  static List& Shuffle(List& list, SystemRandom& rng) {
    const int iCount = static_cast<int>(list.size());
    for (int i = 0; i < iCount; ++i) {
      const int j = rng.Next(0, iCount - 1);
      if (j != i) {
        using std::swap;
        swap(list[static_cast<std::size_t>(i)], list[static_cast<std::size_t>(j)]);
      }
    }
    return list;
  }

  template <class T>
  static void Swap(T& a, T& b) {
    using std::swap;
    swap(a, b);
  }

  // ---- Counters and identifiers ----------------------------------------------

  // 20001, 20002, ... counting on until a battle's set-up starts it again.
  static int32_t NextInstanceId();
  // The next instance id is 20001 again (each battle's set-up).
  static void ResetInstanceId();
  // The next frame slot modulo n; n 0 gives the raw counter, n -1 gives 0.
  static int32_t NextFrameSlot(int32_t n);
  // Starts the slot counter again (each battle from 0).
  static void ResetFrameSlot();
  // index + 1, or 0 when that is not below the count.
  static int32_t NextIndex(int32_t iIndex, int32_t iCount) { return iIndex + 1 < iCount ? iIndex + 1 : 0; }
  static int32_t AdvanceIndex(int32_t& iIndex, int32_t iCount) {
    iIndex = NextIndex(iIndex, iCount);
    return iIndex;
  }

  // ---- Plain arithmetic ----------------------------------------------------

  static float ScaleBy0015(float fValue) { return fValue * 0.015f; }
  // (value x 0.25)^2, truncated.
  static int32_t QuarterSquared(float fValue);
  // 500 x^4 truncated, x = a + 1 when a is not 0, else c; b takes no part.
  static int32_t QuarticScore(float a, float b, float c);

  // Buffer for messages assembled in steps: clear it, append, read it out
  // before giving control back.
  static std::string& SharedTextBuilder();

  // ---- Preference flags and time stamps ------------------------------------

  // Only a stored 1 is true; a missing key reads as false.
  static bool GetPrefBool(std::string_view sKey);
  // Stores 1 or 0; false when the store refused the write.
  static bool SetPrefBool(std::string_view sKey, bool bFlag);
  // Stores now plus the seconds as decimal 100-ns ticks of local time.
  static bool SetPrefTimeFromNow(std::string_view sKey, double dSeconds);
  // True when nothing (or an empty text) is stored, when the stored moment lies
  // strictly before now, or when the stored text is not a time stamp at all
  // (a damaged entry must not lock the player out of a cool-down).
  static bool HasPrefTimePassed(std::string_view sKey);

  // ---- Enumeration names -----------------------------------------------------

  // The value of exactly that name; an unknown name is a programming error and
  // throws std::invalid_argument naming it.
  template <NamedEnum E>
  static E ParseEnum(std::string_view sText) {
    if (const std::optional<E> e = EnumNames<E>::Parse(sText)) return *e;
    throw std::invalid_argument("Requested value '" + std::string(sText) + "' was not found.");
  }
  // True and the value, or false and the default value.
  template <NamedEnum E>
  static bool TryParseEnum(std::string_view sText, E& eOut) {
    return EnumNames<E>::TryParse(sText, eOut);
  }
  // The part before the underscore of a graded name, else the whole text,
  // parsed; the default value when it does not parse.
  template <NamedEnum E>
  static E ParseEnumBaseName(std::string_view sText) {
    E e{};
    TryParseEnum(StripGradeSuffix(sText), e);
    return e;
  }
  // Value order is by the value read as unsigned, so a negative None is last.
  // The last value gives itself; a non-member gives the first value.
  template <NamedEnum E>
  static E NextEnumValue(E eValue) {
    return EnumNames<E>::Next(eValue);
  }
  // Position in value order, -1 for a non-member.
  template <NamedEnum E>
  static int EnumIndex(E eValue) {
    return EnumNames<E>::Index(eValue);
  }

  // ---- Graded type names -----------------------------------------------------
  // "Sword" is the White grade; "Sword_Gray" ... "Sword_Yellow" the others. A
  // name is graded only when splitting it at '_' gives exactly two parts.

  // Grade index (grade - 1) of a base type; index 1 gives the type itself.
  // Throws std::invalid_argument when the series lacks that grade.
  static EItemType GradedItemType(EItemType eType, int iGradeIndex);
  // The same base in the given grade, or the given type when no such type exists.
  static EItemType ItemTypeOfGrade(EItemType eType, EGrade eGrade);
  // Gray -> White -> Green -> ... -> Yellow, Yellow stays. Throws
  // std::invalid_argument when the series lacks the next grade.
  static EItemType NextGradeItemType(EItemType eType);
  // Yellow -> ... -> Green -> White -> Gray, Gray stays. Throws as above.
  static EItemType PreviousGradeItemType(EItemType eType);
  // The same steps with letter case ignored; the given type when the name
  // does not exist.
  static ECharacterType NextGradeCharacterType(ECharacterType eType);
  static ECharacterType PreviousGradeCharacterType(ECharacterType eType);
  // The grade of a graded name (the default None when its suffix is not a
  // grade), White otherwise.
  static EGrade GradeFromName(std::string_view sName);
  static std::string_view StripGradeSuffix(std::string_view sName);
  // Appends GradedItemType(type, i) for i in [first, count).
  static void AddGradedItemTypes(std::vector<EItemType>& list, EItemType eType, int iFirstIndex, int iCount);
  // Stable order by the grade of each name, None first and Yellow last.
  static void SortItemTypesByGrade(std::vector<EItemType>& list);

  // The first character type whose key (its name after the last underscore)
  // occurs in the text; None, with an error message, when none does.
  static ECharacterType CharacterTypeFromName(std::string_view sText);

  // ---- Compact fractions -----------------------------------------------------
  // Products are taken in single precision and truncated toward zero, so 2.1
  // stores 209 while 0.47 stores 47. Infinities and NaN store 0; finite values
  // past the 16-bit range are held at its ends instead of wrapping.

  static int16_t ToHundredthsShort(const float& fValue);
  static float FromHundredthsShort(const int16_t& stValue) { return static_cast<float>(stValue) / 100.0f; }
  static int16_t ToThousandthsShort(const float& fValue);
  static float FromThousandthsShort(const int16_t& stValue) { return static_cast<float>(stValue) / 1000.0f; }

  // ---- Other parsing -----------------------------------------------------------

  // Parts at each whole occurrence of the separator, empty parts kept; an
  // empty separator gives the text as its one part.
  static std::vector<std::string> SplitByString(std::string_view sText, std::string_view sSeparator);
  // The quest type's name followed by "_F".
  static std::string QuestKeyF(EQuestType eType);

  // Puts the counters back to their start-of-run values.
  static void ResetCountersForTests();

  // ==== Item and character rules (GameUtilityRules.cpp) =======================
  // Grade index i: 0 Gray, 1 White, 2 Green, 3 Blue, 4 Purple, 5 Red, 6 Yellow.

  // ---- Definition look-ups -----------------------------------------------------
  // The definition of a type, or nullptr when the table has none (materials,
  // food, gems and the series the item table leaves out have none). Every
  // look-up of a definition by type goes through these, and the caller goes
  // on without one.
  static const ItemInitial* TryGetItemInitial(EItemType eType);
  static const CharacterInitial* TryGetCharacterInitial(ECharacterType eType);
  static const VehicleData* TryGetVehicleData(EVehicleType eType);

  // ---- Family masks, attack directions, layers --------------------------------
  // Bit n of a root or trunk mask stands for value n. Values outside 0..31
  // have no bit: tests give false and builders add nothing.

  static bool HasRootItemType(int32_t iMask, ERootItemType eType);
  static bool HasTrunkItemType(int32_t iMask, ETrunkItemType eType);
  // True when the two masks share a bit: whether a type is one of a set.
  static bool HasRootItemType(int32_t iMask, int32_t iOtherMask) { return (iMask & iOtherMask) != 0; }
  static int32_t MakeRootItemTypeMask(const std::vector<ERootItemType>& list);
  // Bits 1..11 for the flags in the order Primary, Secondary, Melee, Throw,
  // Shield, Medicine, Deploy, Ammo, Equip, Cargo, ManaPotion.
  static int32_t MakeRootItemTypeMask(bool bPrimary, bool bSecondary, bool bMelee, bool bThrow, bool bShield,
                                      bool bMedicine, bool bDeploy, bool bAmmo, bool bEquip, bool bCargo,
                                      bool bManaPotion);
  static int32_t MakeTrunkItemTypeMask(const std::vector<ETrunkItemType>& list);
  static void AddTrunkItemType(ItemInitial& item, ETrunkItemType eType);
  static void AddCanUseTrunkItemType(CharacterInitial& character, ETrunkItemType eType);
  // Up (1), Horizontal (4) and Thrust (8) from the flags; Down is never set here.
  static void SetAllowedAttackDirection(ItemInitial& item, bool bUp, bool bHorizontal, bool bThrust);
  static bool HasAttackDirection(int32_t iMask, EAttackDirection eDirection) {
    return (iMask & static_cast<int32_t>(eDirection)) != 0;
  }
  // False for a layer outside 0..31.
  static bool IsLayerInMask(int32_t iMask, int32_t iLayer);

  // ---- Definition lists (each made on the first entry) -------------------------

  static void AddToItemUList(CharacterInitial& character, EItemType eType);
  static void AddToItemVList(CharacterInitial& character, EItemType eType);
  static void AddToItemWList(CharacterInitial& character, EItemType eType);
  static void AddToItemXList(CharacterInitial& character, EItemType eType);
  static void AddToItemYList(CharacterInitial& character, EItemType eType);
  static void AddToItemZList(CharacterInitial& character, EItemType eType);
  static void AddToMagicList(CharacterInitial& character, EMagic eMagic);
  static void AddToMagicList(ItemInitial& item, EMagic eMagic);

  // ---- Graded values (single precision, as the item table builds its series) --

  // base + base x 0.25 x (i - 1): 0.75x at Gray up to 2.25x at Yellow.
  static float GradedAttack(float fBase, int32_t iGradeIndex);
  static float GradedShieldHealth(float fBase, int32_t iGradeIndex) { return GradedAttack(fBase, iGradeIndex); }
  // Hats, armour and shoes.
  static float GradedEquipmentHealth(float fBase, int32_t iGradeIndex) { return GradedAttack(fBase, iGradeIndex); }
  // base x i; Gray is half the base, truncated.
  static int32_t GradedPrice(int32_t iBase, int32_t iGradeIndex);
  // p = value x 0.1 truncated; Gray: p x 0.5 truncated; else p + (p x 0.25
  // truncated) x (i - 1). The table passes attack x 40.
  static int32_t GradedStaffPrice(int32_t iValue, int32_t iGradeIndex);
  // x2 White, x4 Green, x6 Blue, x8 Purple, x10 Red, x12 Yellow; None and
  // Gray unchanged. Held at 65535 rather than wrapped.
  static uint16_t ScaleCountByGrade(EGrade eGrade, uint16_t ustCount);
  // x1 White, x0.5 Gray and Green, x0.25 Blue, x0.125 Purple, x0.0625 Red,
  // x0.03125 None and Yellow.
  static float ScaleShopRateByGrade(EGrade eGrade, float fRate);
  // White unchanged; else x0.8333 (Gray, Green), x0.6666 (Blue), x0.5
  // (Purple), x0.3333 (Red), x0.1666 (None, Yellow), rounded to the nearest
  // integer with halves to the even neighbour.
  static int32_t ScaleShopCountByGrade(EGrade eGrade, int32_t iCount);
  // Crafting recipe of a graded item: three of the grade below. Throws
  // std::invalid_argument when the series has no grade below.
  static std::vector<EItemType> UpgradeFormula(EItemType eType);
  // Push on the body of a killing hit: a draw in [0.9, 1.2] x max(attack, 40)
  // x 30 on a head layer (StaticInfo::HeadLayerMask), x 25 elsewhere.
  static float DeathImpactForce(int32_t iLayer, float fAttack);

  // ---- Texts and colours --------------------------------------------------------

  // The name in the grade's template ("优秀的{0}" for Green); the White
  // template for any index that is not a grade.
  static std::string GradedItemName(std::string_view sName, int32_t iGradeIndex);
  // "\n可以使用：" then each set type's text and "、", in the fixed order
  // Sniper .. HeavyArmor, then Pole, then TwoHanded; DualHanded never shows.
  static std::string UsableTrunkTypesText(int32_t iTrunkMask);
  // The definition's display name; none when the type has no definition.
  static std::optional<std::string> ItemName(EItemType eType);
  // TeamA blue, TeamB red, any other side grey.
  static Color TeamColor(ETeam eTeam);
  // Rank whose threshold the score is greater than: 11 is Silver, 10 Bronze.
  static ELadderRank GetLadderRank(int32_t iLadderScore);
  // "Item/{name}" for a type in the common set, else "Torvane/Item/{name}".
  static std::string ItemAssetPath(const std::unordered_set<EItemType>& commonSet, EItemType eType);

  // ---- Saved character identifiers ------------------------------------------------
  // 0 the player, -1 down to above PlayerHeroStartID the mates, below it the
  // reserve player characters (PlayerHeroStartID minus the type).

  static bool IsPlayerOrMateId(int32_t iId) { return iId > StaticInfo::PlayerHeroStartID && iId <= 0; }
  static bool IsMateId(int32_t iId) { return iId > StaticInfo::PlayerHeroStartID && iId <= -1; }
  static bool IsReserveCharacterId(int32_t iId) { return iId < StaticInfo::PlayerHeroStartID; }

  // ---- Shield rules --------------------------------------------------------------

  // What the shield rule needs of the role that would wear the shield.
  struct ShieldEquipState {
    // Definition of the item in hand; nullptr for an empty hand.
    const ItemInitial* pActiveItem = nullptr;
    // On a mount or in a vehicle.
    bool bRiding = false;
  };
  // Whether the role may equip the item now: always without a role or for an
  // item that is not a shield; never beside a two-handed weapon in hand; a
  // large shield never while riding. A refusal with bShow pops its reason
  // for 1 second.
  static bool CanEquipShield(const ItemInitial* pItem, const ShieldEquipState* pRole, bool bShow);
  // True when switching to the item must first take off the worn shields:
  // its trunk mask, Pole filtered out, has the TwoHanded bit.
  static bool NeedsShieldsUnloaded(const ItemInitial* pItem);
  // Calls unloadEquippedShields (the role's pass that takes off every worn
  // shield of its backpack) when a role is given, that is the function is
  // set, and the item needs it. Always true.
  static bool UnloadShieldsForTwoHanded(const ItemInitial* pItem, const std::function<void()>& unloadEquippedShields);

  // ==== Scene and navigation helpers (GameUtilityScene.cpp) ===================
  // Null objects are left alone (and measure as no path).

  // The object's component of type T, added first when it has none.
  template <class T>
  static T* GetOrAddComponent(GameObject* pObject) {
    if (!pObject) return nullptr;
    if (T* pComponent = pObject->GetComponent<T>()) return pComponent;
    return pObject->AddComponent<T>();
  }
  // Kinematic, colliding with nothing, asleep.
  static void FreezeRigidbody(Rigidbody* pRigidbody);
  // One coordinate of the world position, the other two kept.
  static void SetPositionX(Transform* pTransform, float fValue);
  static void SetPositionY(Transform* pTransform, float fValue);
  static void SetPositionZ(Transform* pTransform, float fValue);
  // The world position with y set to 0.
  static Vector3 FlatPosition(const Transform* pTransform);
  // Length of the agent's current path along its corners; -1 while the path
  // is still being computed, when it is invalid or has fewer than two
  // corners. The corners are copied into a shared buffer that only grows.
  static float NavAgentPathLength(const NavMeshAgent* pAgent);
  // Corners the shared buffer of NavAgentPathLength holds now.
  static size_t NavCornerBufferSize();
  // Puts the shared path and corner buffer back to their start-of-run state.
  static void ResetNavigationBuffersForTests();
  // Whether the navigation mesh leads from one point to the other: a path of
  // more than two corners that is longer than the straight line counts, else
  // the straight way along the mesh must be open. A path that ends short of
  // the target (partial) never counts.
  static bool CanReachByNavMesh(const Vector3& vFrom, const Vector3& vTo);
  // Switches every navigation surface of the active scene (inactive objects
  // included) built for the agent type of the settings at that index.
  static void SetNavMeshSurfacesEnabled(bool bEnabled, int32_t iSettingsIndex);
};

}  // namespace torvane
