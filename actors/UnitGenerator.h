#pragma once
// A spawn point placed by the level designer: it makes units over time at
// itself or at one of its child points while the player is near enough, and
// takes them back when they are no longer wanted. This base holds the timing,
// counting, distance and collection rules; the subclasses choose what to make
// from a weighted draw list (items, characters, props, vehicles).
//
// A made unit stays linked to its generator until it leaves it
// (Unit::RemoveFromGenerator); by default the generator waits until its unit
// has left before it starts the next interval.

#include <cstddef>
#include <cstdint>
#include <string>
#include <unordered_set>
#include <vector>

#include "match/Point.h"
#include "platform/EnumTable.h"
#include "platform/Math.h"
#include "platform/Object.h"
#include "platform/Random.h"

namespace torvane {

class GameObject;

// What a generator's record key stands for; the subclasses read it.
#define TORVANE_GENERATE_CONDITION_LIST(X) \
  X(None, 0) X(Generate, 1) X(BePickUp, 2) X(InBackPack, 3) X(Killed, 4) X(InTeam, 5)
TORVANE_ENUM(EGenerateCondition, std::int32_t, TORVANE_GENERATE_CONDITION_LIST)

// The units a generator made that have not left it, in the order they were
// made. Entries are handles, so a unit destroyed without leaving reads as
// gone instead of dangling; the generator drops such entries each frame.
class GeneratedUnitSet {
 public:
  // False (nothing changed) for null or a unit already there.
  bool Add(Unit* pUnit);
  // False when the unit was not there.
  bool Remove(const Unit* pUnit);
  bool Contains(const Unit* pUnit) const;
  // Units still alive.
  std::size_t Count() const;
  bool Empty() const { return Count() == 0; }
  // The first live unit in the order made, or null.
  Unit* First() const;
  // The live units; a copy, so the loop may change the set.
  std::vector<Unit*> ToList() const;
  // Drops the entries of destroyed units; returns how many.
  int RemoveGone();
  void Clear() { m_pUnits.clear(); }

 private:
  std::vector<Ref<Unit>> m_pUnits;
};

class UnitGenerator : public Point {
  TORVANE_COMPONENT(UnitGenerator)

  // Adds the unit to the generated set and links it to this generator.
  virtual void AddToGenerator(Unit* pUnit);

  // Set to true once the generator has removed its own object.
  bool IsRemoved() const { return m_bRemoved; }
  // A random interval between the two bounds.
  float NextGenerateInterval() const { return Random::Range(m_fMimGenerateTime, m_fMaxGenerateTime); }

  // ---- Run-time state ----
  GeneratedUnitSet m_pGeneratedHashSet;
  // Game time of the next generation.
  float m_fGenerateTime = 0.0f;
  std::vector<Vector3> m_pSpawnPosArray;
  // Parallel to the positions.
  std::vector<Quaternion> m_pSpawnRotArray;
  // Next entry of the draw list under ordered arrangement.
  int32_t m_iArrangeIndex = 0;
  // The player was within the active distance at the last test.
  bool m_bInRange = false;

  // ---- Scene settings ----
  float m_fFirstGenerateTime = 0.0f;
  bool m_bFirstGenerateRandom = false;
  // Bounds of the random interval between generations.
  float m_fMaxGenerateTime = 8.0f;
  float m_fMimGenerateTime = 0.0f;
  // Lifetime after the first delay; 0 or less: unlimited.
  float m_fMaxDestoryTime = -1.0f;
  // Most generations; negative: unlimited.
  int32_t m_iMaxGenerateCount = -1;
  // Generate only while the player is this near (squared when the generator
  // wakes); 0 or less: no distance rule.
  float m_fActiveDistance = -1.0f;
  bool m_bOrderedArrange = false;
  bool m_bWaitBeforeCollected = true;
  // Each kind once per battle, counted over all generators of one family.
  bool m_bSingleton = false;
  EGenerateCondition m_eCondition = EGenerateCondition::None;
  // Spin made units about the up axis, 100 degrees a second.
  bool m_bAutoRotate = false;
  // Chance in [0, 1] of removing itself when it wakes; below 0: never.
  float m_fRandomDestory = -1.0f;

  // ---- Run-time state ----
  // Frame phase (0..30) of the distance test.
  int32_t m_iFrameSlot = 0;
  // World position when it woke.
  Vector3 m_vPosition;
  // Generations counted toward m_iMaxGenerateCount.
  int32_t m_iGenerateCount = 0;
  // Auto-rotation allowed; the item generator's shown flag.
  bool m_bRotateEnabled = true;

 protected:
  // May remove itself by chance; records position, id, spawn places, frame
  // slot, and squares the active distance.
  void Awake() override;
  // Counts one generation and makes one unit once the timing and count
  // rules allow it.
  virtual void TryGenerate();
  // Sets the first generation time, the lifetime and whether in range.
  void Start() override;
  // Makes one unit; the base makes nothing.
  virtual void Generate() {}
  // Lifetime over with units left: the base takes nothing back.
  virtual void DestoryCollectUnit() {}
  // Visibility test of a generator without an active distance.
  virtual void IsVisableCheck() {}
  // The player left the active distance: the base takes nothing back.
  virtual void DistanceCollectUnit() {}
  // The per-frame step; subclasses change it only through the hooks above.
  void Update() final;

  // Destroys the generator's object; the generator does nothing more.
  void RemoveSelf();
  // The record key "{prefix}{town}_{scene number}_{id}"; empty without a
  // game manager.
  std::string RecordKey(char cPrefix) const;
  // The player's squared distance from the generator; false without a player.
  bool PlayerSqrDistance(float& fSqrDistance) const;

  // The next kind: the entry at the cursor under ordered arrangement (the
  // cursor then moves on and wraps), else a uniform draw. False for an empty
  // list.
  template <class E>
  bool PickType(const std::vector<E>& pTypeList, E& eType) {
    if (pTypeList.empty()) return false;
    const int iCount = static_cast<int>(pTypeList.size());
    if (m_bOrderedArrange) {
      if (m_iArrangeIndex < 0 || m_iArrangeIndex >= iCount) m_iArrangeIndex = 0;
      eType = pTypeList[static_cast<std::size_t>(m_iArrangeIndex)];
      if (++m_iArrangeIndex >= iCount) m_iArrangeIndex = 0;
    } else {
      eType = pTypeList[static_cast<std::size_t>(Random::Range(0, iCount))];
    }
    return true;
  }
  // A spawn place drawn uniformly; -1 when there is none.
  int32_t PickSpawnIndex() const;
  // A copy of the template at the path, placed at a drawn spawn place; null
  // (reported) when there is no place or the template does not load.
  GameObject* InstantiateAtSpawn(const std::string& sPath);
  // The single-instance rule of a family: true when the kind may be made
  // (and is now taken). A generator that is not single-instance always may.
  template <class E>
  bool TakeSingleton(std::unordered_set<E>& pTakenSet, E eType) const {
    if (!m_bSingleton) return true;
    return pTakenSet.insert(eType).second;
  }

 private:
  void CollectSpawnPlaces(Transform* pTransform);

  bool m_bRemoved = false;

  static const RegisterComponent<UnitGenerator, Point> s_Registration;
};

// Put on a made unit whose object may be destroyed outright: it leaves its
// generator then, so the generator's next interval starts.
class DestroyRemoveFromGeneratorUnit : public Unit {
  TORVANE_COMPONENT(DestroyRemoveFromGeneratorUnit)

 protected:
  void OnDestroy() override { RemoveFromGenerator(); }

 private:
  static const RegisterComponent<DestroyRemoveFromGeneratorUnit, Unit> s_Registration;
};

}  // namespace torvane
