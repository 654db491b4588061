#pragma once
// A capture flag. In every mode it is a spawn place of its holder's team:
// the children of its "SpawnRoot" child are detached to the scene root when
// it wakes and handed out at random. In the flag mode the characters within
// 5 m decide who takes it: while one side has more of them near, a flag that
// is not that side's sinks down its pole and, at the bottom, changes hands
// and climbs back. A tie or an empty area freezes it.
//
// Counting walks the two team lists only every 13th frame; the frames
// between move the progress with the last counts.

#include <vector>

#include "actors/Unit.h"
#include "match/MatchEnums.h"
#include "platform/Object.h"

namespace torvane {

class GameObject;
class Transform;

class FlagBlip;

class Flag : public Unit {
  TORVANE_COMPONENT(Flag)

  // A spawn position, drawn uniformly; the flag's own transform when it has
  // none (reported when it woke).
  Transform* GetRandomSpawnPos();

  // ---- Scene settings --------------------------------------------------------
  Ref<GameObject> m_pTeamAGo;  // banner while team A holds it
  Ref<GameObject> m_pTeamBGo;  // banner while team B holds it
  Ref<GameObject> m_pNoneGo;   // neutral banner
  // Slides along the pole; its local height shows the capture state.
  Ref<Transform> m_pRoot;
  // Holder: the scene's starting one, then whoever took it (never None again).
  ETeam m_eTeam = ETeam::None;

  // ---- Run time --------------------------------------------------------------
  float m_fCaptureProgress = 0.0f;
  // Characters of each side within 5 m at the last count.
  float m_fTeamACount = 0.0f;
  float m_fTeamBCount = 0.0f;
  float m_fMaxHeight = 5.5433f;  // top of the travel, metres
  float m_fMinHeight = 0.73f;    // bottom of the travel, metres
  float m_fHeightRange = 0.0f;
  Vector3 m_vRootLocalPos;
  // Spawn positions, detached from the flag and shuffled.
  std::vector<Ref<Transform>> m_pSpawnPosList;
  Ref<Transform> m_pSpawnRoot;
  // The flag's minimap marker, in its holder's colour.
  Ref<FlagBlip> m_pFlagBlip;

 protected:
  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

 private:
  void CountNearCharacters();
  void ShowBanners(ETeam eTeam);
  bool BannerShown(ETeam eTeam) const;

  static const RegisterComponent<Flag, Unit> s_Registration;
};

}  // namespace torvane
