/*
 * Carries a pooled character through its lives, from the template it is created from, through its
 * set-up for a match and its death, to its return to the pool. Awake and Start run for the object
 * itself, while Init, OnPop, OnPush and SetToInactive run again for each life, so whatever one
 * life changes has to be undone in OnPush or overwritten in Init. Death goes through
 * SetToInactive, which either collects the character at once or leaves a body with a removal time.
 * The m_bEnabled, m_bActive and similar members mirror engine state for switches that write on
 * change, so code that touches a component directly also updates its mirror.
 */
#include "actors/Character.h"

#include <algorithm>
#include <string>

#include "actors/CharacterPersist.h"
#include "actors/EventReceiver.h"
#include "combat/LevelUp.h"
#include "content/Item.h"
#include "core/AssetPathTool.h"
#include "core/CameraManager.h"
#include "core/GameManager.h"
#include "core/GameSettings.h"
#include "core/GameUtility.h"
#include "core/ObjectPool.h"
#include "core/PlayerProfile.h"
#include "core/StaticInfo.h"
#include "core/Translation.h"
#include "match/Match.h"
#include "platform/Animator.h"
#include "platform/Cloth.h"
#include "platform/Collider.h"
#include "platform/EnumNames.h"
#include "platform/Format.h"
#include "platform/FullBodyBipedIK.h"
#include "platform/GameObject.h"
#include "platform/NavMeshAgent.h"
#include "platform/PuppetMaster.h"
#include "platform/Renderer.h"
#include "platform/Rigidbody.h"
#include "platform/Transform.h"
#include "platform/bt/BehaviorTree.h"
#include "platform/bt/ExternalBehavior.h"
#include "ui/AdRewardManager.h"
#include "ui/Blip.h"
#include "ui/InGamePanel.h"
#include "ui/MinimapUi.h"
#include "ui/UIManager.h"

namespace torvane {

// The key m_pIconSprite is bound to the path member, not to the sprite handle of the same name;
// Awake builds the handle from that path.
const RegisterComponent<Character, PoolUnitBase> Character::s_Registration{{
    {"m_bAnimal", &Character::m_bAnimal},
    {"m_pHeadAim", &Character::m_pHeadAim},
    {"m_pCharacterController", &Character::m_pCharacterController},
    {"m_pCapsuleCollider", &Character::m_pCapsuleCollider},
    {"m_pAnimator", &Character::m_pAnimator},
    {"m_pIconSprite", &Character::m_sIconSpritePath},
    {"m_pModel", &Character::m_pModel},
    {"m_pModelLod", &Character::m_pModelLod},
    {"m_pNavMeshAgent", &Character::m_pNavMeshAgent},
    {"m_pBehaviourTree", &Character::m_pBehaviourTree},
    {"m_pGrounderIK", &Character::m_pGrounderIK},
    {"m_pFullBodyBipedIK", &Character::m_pFullBodyBipedIK},
    {"m_pAimIK", &Character::m_pAimIK},
    {"m_pInertia", &Character::m_pInertia},
    {"m_pPuppetMaster", &Character::m_pPuppetMaster},
    {"m_pHip", &Character::m_pHip},
    {"m_pHead", &Character::m_pHead},
    {"m_pSkinnedMeshRenderer", &Character::m_pSkinnedMeshRenderer},
    {"m_pClothArray", &Character::m_pClothArray},
    {"m_pAudioSource", &Character::m_pAudioSource},
    {"m_pFootstepAudioSource", &Character::m_pFootstepAudioSource},
    {"m_bUseModelHeightRadius", &Character::m_bUseModelHeightRadius},
    {"m_pEventReceiver", &Character::m_pEventReceiver},
}};

namespace {

// Positions of characters are their models'. The pool parks prewarmed copies
// far away by their root, so the root goes back to the origin and the
// model's local place is its place in the world.
void PlaceModel(Character& character, Vector3 vPosition, Quaternion qRotation) {
  Transform* pRoot = character.transform();
  Transform* pModel = character.m_pTransform;
  // A model that is itself the root skips this reset, as the next line places it anyway.
  if (pRoot && pModel && pModel != pRoot) pRoot->SetLocalPositionAndRotation(Vector3(), Quaternion::identity());
  if (pModel) pModel->SetLocalPositionAndRotation(vPosition, qRotation);
}

// The level-select skill of a slot, or the kind's own when none was chosen.
EMagic StartingMagic(EMagic eChosen, ECharacterType eType, int32_t iSlot) {
  // A choice from the level selection wins for every kind. With none chosen, a GolemRockRune gets
  // PushBomb, Earthshatter and TimeBomb in slots 0 to 2, an AlienEngineer gets Jet in slot 0, and
  // the other kinds get None, which Init skips.
  if (eChosen != EMagic::None) return eChosen;
  switch (iSlot) {
    case 0:
      if (eType == ECharacterType::GolemRockRune) return EMagic::PushBomb;
      if (eType == ECharacterType::AlienEngineer) return EMagic::Jet;
      return EMagic::None;
    case 1: return eType == ECharacterType::GolemRockRune ? EMagic::Earthshatter : EMagic::None;
    case 2: return eType == ECharacterType::GolemRockRune ? EMagic::TimeBomb : EMagic::None;
    default: return EMagic::None;
  }
}

constexpr std::string_view kCloneBehaviorTreePath = "BehaviorTree/Clone";

}  // namespace

Character::Character() = default;
Character::~Character() = default;

void Character::Awake() {
  PoolUnitBase::Awake();
  // Comes before the match test so that characters shown in menus have their icon too.
  if (!m_sIconSpritePath.empty()) m_pIconSprite = std::make_shared<Sprite>(m_sIconSpritePath.path);
  // A character shown in a menu or the world scene only stands there.
  if (!Match::Instance) {
    if (m_pCharacterController) m_pCharacterController->SetIsKinematic(true);
    return;
  }
  m_pCurrentData = std::make_unique<CharacterData>();
  // From here on m_pTransform means the model rather than the root, which is what PlaceModel
  // relies on when it moves the two separately.
  if (Transform* pModel = m_pModel.Get()) m_pTransform = pModel;
  // The agent's switches start from what the template has, so the first
  // switch-off at a death reaches it.
  if (NavMeshAgent* pAgent = m_pNavMeshAgent.Get()) {
    m_bEnabledNavMeshAgent = pAgent->enabled();
    m_bUpdatePositionNavMeshAgent = pAgent->updatePosition();
  }
  if (AimIK* pAim = m_pAimIK.Get()) m_bEnabledAimIK = pAim->enabled();
  if (FullBodyBipedIK* pIK = m_pFullBodyBipedIK.Get()) m_bEnabledFullBodyBipedIK = pIK->enabled();
  if (GrounderFBBIK* pGrounder = m_pGrounderIK.Get()) m_bEnabledGrounderIK = pGrounder->enabled();
  if (m_pModelLod) m_bActiveModelLod = m_pModelLod->activeSelf();
  if (PuppetMaster* pPuppet = m_pPuppetMaster.Get()) m_bActiveRagdoll = pPuppet->gameObject()->activeSelf();
  // Empty entries of the template's array are not counted, so an array of three with one unset
  // gives 2, and an array of unset entries counts as no cloth.
  m_iClothCount = static_cast<int32_t>(std::count_if(
      m_pClothArray.begin(), m_pClothArray.end(), [](const Ref<Cloth>& pCloth) { return static_cast<bool>(pCloth); }));
  m_bHaveCloth = m_iClothCount > 0;
}

void Character::Start() {
  NavMeshAgent* pAgent = m_pNavMeshAgent.Get();
  // Without an agent the rest is skipped as well, including the capsule, the mass and the
  // ragdoll's bone map. Init adds an agent to a character whose template has none.
  if (!pAgent || !Match::Instance) return;
  // Set by Init and null when the kind has no definition; the agent's own radius and height then
  // stand in.
  const CharacterInitial* pInitial = m_pInitialData;
  const float fRadius = pInitial ? pInitial->m_fRadius : pAgent->radius();
  const float fHeight = pInitial ? pInitial->Height() : pAgent->height();
  pAgent->SetAutoBraking(true);
  pAgent->SetAutoRepath(false);
  pAgent->SetUpdateRotation(false);
  pAgent->SetUpdatePosition(false);
  // The agent was written to directly above, so the mirror is set by hand; otherwise a later
  // switch to false or true would compare against a stale value.
  m_bUpdatePositionNavMeshAgent = false;
  pAgent->SetStoppingDistance(fRadius);
  pAgent->SetRadius(fRadius);
  pAgent->SetHeight(fHeight);
  // An offset authored in the template is kept; the default is applied just to an agent still at
  // exactly zero.
  if (pAgent->baseOffset() == 0.0f) pAgent->SetBaseOffset(-0.07f);
  CapsuleCollider* pCapsule = m_pCapsuleCollider.Get();
  if (pCapsule && !m_bUseModelHeightRadius) {
    pCapsule->SetHeight(fHeight);
    // Half the height puts the capsule's bottom at the model's origin: a height of 1.8 gives a
    // centre of 0.9 and a span from 0 to 1.8.
    pCapsule->SetCenter({0.0f, fHeight * 0.5f, 0.0f});
    pCapsule->SetRadius(fRadius);
  }
  if (pCapsule)
    if (const AssetPathTool* pTool = AssetPathTool::Instance())
      pCapsule->SetSharedMaterial(PhysicMaterial::Load(pTool->GetPhysicsMaterialPath()));
  if (Rigidbody* pBody = m_pCharacterController.Get()) {
    const float fMass = pInitial ? pInitial->m_fMass : 0.0f;
    // A missing definition and a mass of 0 both end up at 65, so the body never gets a zero mass
    // here.
    pBody->SetMass(fMass != 0.0f ? fMass : 65.0f);
  }
  // Goes through the switch, which can tell whether there is anything to do because Awake read the
  // ragdoll's active state from the template.
  SetActiveRagdoll(false);
  m_bIsVisable = false;
  m_vAIDestination = LocalPosCache();
  if (SkinnedMeshRenderer* pMesh = m_pSkinnedMeshRenderer.Get(); pMesh && GameSettings::m_iQualityLevel > 1)
    pMesh->SetShadowCastingMode(ShadowCastingMode::On);
  if (PuppetMaster* pPuppet = m_pPuppetMaster.Get()) {
    const std::vector<Muscle>& pMuscles = pPuppet->muscles();
    // Muscles whose target bone is gone are left out of the map, so a lookup by bone has to allow
    // for no entry.
    for (const Muscle& muscle : pMuscles)
      if (const Transform* pBone = muscle.target.Get()) m_pRagdollHitReceiverDict[pBone] = muscle.broadcaster;
    if (!pMuscles.empty()) m_pRootMuscle = pMuscles.front().broadcaster;
  }
}

void Character::OnDestroy() {
  Match* pMatch = Match::Instance;
  if (!pMatch) return;
  // Goes through the lists of all teams and not just m_eTeam's, so an entry under another team is
  // removed as well.
  for (auto& [eTeam, pList] : pMatch->m_pAllCharacterDict) std::erase(pList, this);
  for (auto& [eTeam, pSet] : pMatch->m_pInvisibleCharacterDict) pSet.Remove(this);
}

bool Character::IsDie() { return m_pCurrentData && m_pCurrentData->m_fHealth <= 0.0f; }

bool Character::IsLocalPlayer() const { return m_iId == StaticInfo::PlayerId; }

// The difficulty factor scales the definition's health but not the worn bonus: 100 health, a
// factor of 2 and a bonus of 30 give 230, not 260.
float Character::MaxHealth() {
  float fHealth = m_pInitialData ? m_pInitialData->m_fHealth : 0.0f;
  if (IsLocalPlayer()) fHealth *= StaticInfo::PlayerHPAdjustment;
  return fHealth + m_fAdditionalHealth;
}

float Character::MaxStamina() {
  const float fBase = m_pInitialData ? m_pInitialData->m_fStamina : 0.0f;
  return m_fAdditionalStamina + fBase + m_pTemporaryStaminaClock.GetValue();
}

float Character::MaxMana() {
  const float fBase = m_pInitialData ? m_pInitialData->m_fMana : 0.0f;
  return m_fAdditionalMana + fBase + m_pTemporaryManaClock.GetValue();
}

// Only ever lowers health. With a maximum of 100, a mate is capped at 200 when the factor is 6,
// but at 100 when it is exactly 5.5, because the comparison is strict. The extra 100 belongs to
// this cap and is not part of what MaxHealth returns.
void Character::HealthClamp() {
  if (!m_pCurrentData) return;
  float fMax = MaxHealth();
  const Match* pMatch = Match::Instance;
  if (pMatch && !IsLocalPlayer() && m_eTeam == pMatch->m_ePlayerTeam && StaticInfo::PlayerHPAdjustment > 5.5f)
    fMax += 100.0f;
  if (m_pCurrentData->m_fHealth > fMax) m_pCurrentData->m_fHealth = fMax;
}

void Character::LevelUp(int32_t iExperience) {
  CharacterPersist* pRecord = m_pCharacterPersist.get();
  if (!pRecord || pRecord->Lv >= StaticInfo::MaxLevel) return;
  pRecord->Ex += iExperience;
  // A level with no entry in the table keeps gathering experience without rising. The threshold
  // must be exceeded, not just reached: at 100, a record with 90 stays put after gaining 10 and
  // rises after gaining 11. One call raises one level at most, however large the gain.
  const int32_t* pThreshold = StaticInfo::Instance().m_pLevelUpExpDict.Find(pRecord->Lv);
  if (!pThreshold || *pThreshold >= pRecord->Ex) return;
  pRecord->Lv += 1;
  pRecord->Ex = 0;
  pRecord->TaSP = static_cast<uint8_t>(pRecord->TaSP + 1);
  if (IsLocalPlayer()) {
    if (UIManager* pUi = UIManager::Instance()) pUi->ShowPopMessage(Format(Translation::UpgradedToLV(), pRecord->Lv));
    if (InGamePanel* pPanel = InGamePanel::Instance()) pPanel->RefreshInfoHealth();
  }
  // The namespace is spelled out because inside this class the plain name LevelUp means the
  // method.
  if (Match* pMatch = Match::Instance; pMatch && pMatch->m_pLevelUpPool)
    if (torvane::LevelUp* pEffect = pMatch->m_pLevelUpPool->Take(4.0f)) pEffect->CastDamage(this);
}

void Character::Init(int32_t iId, ECharacterType eCharacterType, ETeam eTeam, Vector3 vPosition, Quaternion qRotation,
                     bool bRevive, bool /*bSecond*/, const std::vector<std::shared_ptr<StackItem>>* /*pStackItemList*/,
                     const std::shared_ptr<CharacterPersist>& /*pCharacterPersist*/, bool bClone, bool bSummon) {
  m_eCharacterType = eCharacterType;
  // May be null for a kind without a definition, so the code that reads it tests it first.
  m_pInitialData = GameUtility::TryGetCharacterInitial(eCharacterType);
  // A character first made outside a match has no current values yet.
  if (!m_pCurrentData) m_pCurrentData = std::make_unique<CharacterData>();

  // Starting skills: the level selection's for the side, else the kind's own.
  if (const GameManager* pGameManager = GameManager::Instance) {
    const bool bTeamA = eTeam == ETeam::TeamA;
    const EMagic pChosen[] = {
        bTeamA ? pGameManager->m_eLevelSelectTeamAMagicAA : pGameManager->m_eLevelSelectTeamBMagicAA,
        bTeamA ? pGameManager->m_eLevelSelectTeamAMagicAB : pGameManager->m_eLevelSelectTeamBMagicAB,
        bTeamA ? pGameManager->m_eLevelSelectTeamAMagicAC : pGameManager->m_eLevelSelectTeamBMagicAC,
    };
    // The index is the slot that StartingMagic picks a default for, so the order of the three
    // choices above matters. A skill without a definition in the table is skipped.
    for (int32_t i = 0; i < 3; ++i) {
      const EMagic eMagic = StartingMagic(pChosen[i], eCharacterType, i);
      if (eMagic == EMagic::None) continue;
      if (const RecordPtr<Magic>* pDefinition = StaticInfo::Instance().m_pMagicInitialData.Find(eMagic))
        Magic::AddToCharacter(this, pDefinition->get());
    }
  }

  m_iId = iId;
  m_bRevive = bRevive;
  m_bStartFocusIK = false;
  m_vAIDestination = vPosition;
  // A time far in the past, so that a fresh character does not look as if it had just been hit.
  m_fBeAttackedTime = -9999.0f;
  m_bIsAi = iId != PlayerProfile::Instance().m_iPlayerId;

  if (NavMeshAgent* pAgent = m_pNavMeshAgent.Get()) {
    pAgent->Warp(vPosition);
    PlaceModel(*this, vPosition, qRotation);
  } else {
    // Placing comes before the agent is added, so the new agent starts at vPosition and not where
    // the pool parked the model.
    PlaceModel(*this, vPosition, qRotation);
    GameObject* pModelObject = m_pTransform ? m_pTransform->gameObject() : gameObject();
    pAgent = pModelObject->AddComponent<NavMeshAgent>();
    pAgent->SetAgentTypeID(0);
    m_pNavMeshAgent = pAgent;
    // The mirrors are set to the state a newly added agent starts in; the switches would otherwise
    // skip a needed write, such as the switch-off at death.
    m_bEnabledNavMeshAgent = true;
    m_bUpdatePositionNavMeshAgent = true;
    m_bIsStoppedNavMeshAgent = false;
  }
  // The caches hold the last life's place until the next read.
  m_iLocalPosFrameCount = StaleFrame;
  m_iLocalQuaternionFrameCount = StaleFrame;
  gameObject()->SetActive(true);
  m_eTeam = eTeam;
  SetEnabledSkinnedMeshRenderer(true);

  // The tree: the player's is off; an AI's is chosen by kind only once, a
  // reused character keeps the asset it has.
  if (BehaviorTree* pTree = m_pBehaviourTree.Get()) {
    // Decided by m_bIsAi, set above, so the set-up of a new life also ends an autopilot engaged in
    // the last one.
    if (!m_bIsAi)
      pTree->SetEnabled(false);
    else
      EnableKindTree(*pTree, eCharacterType);
  }

  m_bIsSummon = bSummon;
  // Acts only when the clone flag changes: a clone reused as a clone keeps its tree.
  // EnableKindTree has to run first, because it stores the kind's asset in m_pExternalBehavior
  // before the clone's asset replaces it on the tree, and the other branch puts that stored asset
  // back.
  if (bClone && !m_bIsClone) {
    m_bIsClone = true;
    m_bIsBehaviorRunning = true;
    SetBehaviorTreeAsset(ExternalBehavior::Load(kCloneBehaviorTreePath));
  } else if (!bClone && m_bIsClone) {
    m_bIsClone = false;
    m_bIsBehaviorRunning = false;
    SetBehaviorTreeAsset(m_pExternalBehavior);
  }

  // The player's solvers work harder than anyone else's.
  const bool bLocalPlayer = IsLocalPlayer();
  if (GrounderFBBIK* pGrounder = m_pGrounderIK.Get())
    pGrounder->solver.quality = bLocalPlayer ? GrounderQuality::Simple : GrounderQuality::Fastest;
  SetEnabledGrounderIK(false);
  if (FullBodyBipedIK* pIK = m_pFullBodyBipedIK.Get()) pIK->solver.iterations = bLocalPlayer ? 2 : 1;
  if (PuppetMaster* pPuppet = m_pPuppetMaster.Get()) pPuppet->SetSolverIterationCount(bLocalPlayer ? 2 : 1);
  SetEnabledFullBodyBipedIK(bLocalPlayer && AdRewardManager::IsNewItemReward());
  if (AimIK* pAim = m_pAimIK.Get()) {
    SetAimIKIterations(bLocalPlayer ? 4 : 1);
    // The aim solver starts without influence on the pose until something raises this weight.
    pAim->solver.IKPositionWeight = 0.0f;
    pAim->solver.clampWeight = 0.65f;
  }
  if (Inertia* pInertia = m_pInertia.Get()) pInertia->SetEnabled(false);

  // A blip from an earlier life was hidden, not destroyed, by InactiveImmediateThing, so it is
  // shown again and bound anew below.
  if (CharacterBlip* pBlip = m_pCharacterBlip.Get()) {
    pBlip->gameObject()->SetActive(true);
  } else if (MinimapUi* pMinimap = MinimapUi::Instance()) {
    m_pCharacterBlip = pMinimap->CreateCharacterBlip();
  }
  if (CharacterBlip* pBlip = m_pCharacterBlip.Get()) pBlip->Setup(this);

  m_pMateHostility.Reset();
  // SetToInactive takes this character as the killer, so one left from an earlier life would give
  // the death to the wrong attacker.
  m_pRivalHostility.Reset();
}

// NinjaB gives "BehaviorTree/Swordman", or "BehaviorTree/MagicSwordman" with custom skills;
// Crocodile0 gives "BehaviorTree/AnimalDrivable" either way. Kinds in the default case return
// early under their own name, so they have no Magic variant: Horse gives "BehaviorTree/Horse".
std::string Character::BehaviorTreePath(ECharacterType eCharacterType, bool bCustomMagic) {
  using enum ECharacterType;
  const char* sName = nullptr;
  bool bHasMagicVariant = true;
  switch (eCharacterType) {
    case KnightTeamA:
    case KnightTeamB: sName = "Knight"; break;
    case SwordmanA:
    case SwordmanB:
    case NinjaA:
    case NinjaB: sName = "Swordman"; break;
    case ArcherTeamA:
    case ArcherTeamB: sName = "Archer"; break;
    case Soldier:
    case EriSchooluniform:
    case BlackSwat:
    case Naoko:
    case Riko: sName = "Soldier"; break;
    case Zombie: sName = "SmartZombie"; break;
    case GolemRockRune:
      sName = "TorvaneGolemRockRune";
      bHasMagicVariant = false;
      break;
    case GermanShepherd:
    case Crocodile0:
    case Crocodile1:
      sName = "AnimalDrivable";
      bHasMagicVariant = false;
      break;
    default:
      // AlienEngineer, Horse, TrialItem and the rest: the kind's own name.
      return Format("BehaviorTree/{0}", EnumToString(eCharacterType));
  }
  return Format(bCustomMagic && bHasMagicVariant ? "BehaviorTree/Magic{0}" : "BehaviorTree/{0}", sName);
}

void Character::EnableKindTree(BehaviorTree& tree, ECharacterType eCharacterType) {
  // An asset the template gave counts as the kind's: a clone goes back to it.
  if (!m_pExternalBehavior) m_pExternalBehavior = tree.externalBehavior();
  // Tests the tree component, not the stored asset, so a character whose tree already has one, its
  // kind's or the clone's, loads nothing here.
  if (!tree.externalBehavior()) {
    const Match* pMatch = Match::Instance;
    // A tree that does not load is reported once; the character lives on without one.
    m_pExternalBehavior =
        ExternalBehavior::Load(BehaviorTreePath(eCharacterType, pMatch && pMatch->m_bHaveCustomMagic));
    SetBehaviorTreeAsset(m_pExternalBehavior);
    tree.SetStartWhenEnabled(true);
    tree.SetPauseWhenDisabled(true);
  }
  // Comes last, so a tree that was off starts with its asset and its start and pause flags in
  // place.
  tree.SetEnabled(true);
}

// ---- Headless autopilot -------------------------------------------------------

void Character::EngageAutopilot() {
  if (m_bIsAi || !m_pCurrentData || IsDie()) return;
  // The id stays the same, so IsLocalPlayer remains true: the difficulty factor, the panel updates
  // and the player's handling at death still apply.
  m_bIsAi = true;
  if (BehaviorTree* pTree = m_pBehaviourTree.Get()) EnableKindTree(*pTree, m_eCharacterType);
}

void Character::SetBehaviorTreeAsset(std::shared_ptr<const ExternalBehavior> pBehavior) {
  // Delegates bound by the old tree's tasks must not outlive them.
  m_pCalculateMovePos = nullptr;
  m_pCalculateFocusPos = nullptr;
  m_pCalculateActionList.clear();
  // The parameter is the function's own shared pointer, so moving it leaves the caller's
  // m_pExternalBehavior intact.
  if (BehaviorTree* pTree = m_pBehaviourTree.Get()) pTree->SetExternalBehavior(std::move(pBehavior));
}

void Character::ResetCurrentData(const CharacterPersist* /*pCharacterPersist*/) {
  if (!m_pCurrentData) m_pCurrentData = std::make_unique<CharacterData>();
  CharacterData& current = *m_pCurrentData;
  current.m_fSpeed = 0.0f;
  const CharacterInitial* pInitial = m_pInitialData;
  if (!pInitial) return;
  // Stamina and mana start at the definition's base, without the worn bonus that MaxStamina and
  // MaxMana add: a base of 100 with a bonus of 20 starts at 100 of 120.
  current.m_fStamina = pInitial->m_fStamina;
  current.m_fMana = pInitial->m_fMana;
  // Adds rather than assigns, to keep what worn items have given already. It therefore counts on
  // OnPush having zeroed these six values; a second call within one life would turn an attack of
  // 10 into 20.
  current.m_fAttack += pInitial->m_fAttack;
  current.m_fAgility += pInitial->m_fAgility;
  current.m_iIntellect += pInitial->m_iIntellect;
  current.m_iGlamour += pInitial->m_iGlamour;
  current.m_iFortune += pInitial->m_iFortune;
  current.m_fJumpForce += pInitial->m_fJumpForce;
  if (NavMeshAgent* pAgent = m_pNavMeshAgent.Get()) pAgent->SetAcceleration(pInitial->m_fAcceleration);
}

void Character::OnPop() {
  // Undoes the Dead state that SetToInactive gives a body that fell as a ragdoll.
  if (PuppetMaster* pPuppet = m_pPuppetMaster.Get()) pPuppet->SetState(PuppetState::Alive);
  m_eCollectState = ECollectState::Active;
  // Opens the guard in InactiveImmediateThing, so that this life's skills, label and blip are
  // cleaned up in their turn.
  m_bInactiveImmediateDone = false;
}

void Character::OnPush() {
  if (Animator* pAnimator = m_pAnimator.Get()) pAnimator->SetBool(StaticInfo::DieHash, false);
  UseRagdoll(false);
  ResetScript(true);
  m_iSetLayerWeightFullBodyAnimator = 0;
  // Does nothing when a visible death has run it already; it does the work for a character
  // collected without that step.
  InactiveImmediateThing();
  // A copy: a stuck arrow may leave the list as it goes back to its pool.
  const std::vector<Ref<PoolUnitBase>> pArrows = std::move(m_pArrowList);
  // A moved-from vector is valid but its content is not specified, so it is emptied explicitly.
  m_pArrowList.clear();
  for (const Ref<PoolUnitBase>& pArrow : pArrows)
    if (PoolUnitBase* pUnit = pArrow.Get()) pUnit->Collect();
  m_bLoseBalance = false;
  m_vAgentDestination = StaticInfo::InvalidPos;
  m_pHeadEquip.Reset();
  m_pArmEquip.Reset();
  m_pChestEquip.Reset();
  m_pFootEquip.Reset();
  m_pBagEquip.Reset();
  m_fAdditionalSpeed = 0.0f;
  m_fAdditionalReloadTime = 0.0f;
  m_fAdditionalHealth = 0.0f;
  m_fAdditionalStamina = 0.0f;
  m_fAdditionalMana = 0.0f;
  if (CharacterData* pCurrent = m_pCurrentData.get()) {
    pCurrent->m_fJumpForce = 0.0f;
    pCurrent->m_fAttack = 0.0f;
    pCurrent->m_fAgility = 0.0f;
    pCurrent->m_iIntellect = 0;
    pCurrent->m_iGlamour = 0;
    pCurrent->m_iFortune = 0;
  }
  m_pTemporaryStaminaClock.Stop();
  m_pTemporaryManaClock.Stop();
  m_pTemporaryArmorClock.Stop();
  m_pHealOrInjuryClock.Stop();
  m_fTemporarySpeed = 0.0f;
  // The three armour factors return to the values their members are initialised with.
  m_fHeadArmor = 2.5f;
  m_fLimbArmor = 0.7f;
  m_fBodyArmor = 1.0f;
  SetRideAnimator(false);
  // The tasks that bound these are gone with the last life's tree run.
  m_pCalculateMovePos = nullptr;
  m_pCalculateFocusPos = nullptr;
  m_pCalculateActionList.clear();
}

void Character::SetToInactive() {
  m_eCollectState = ECollectState::Inactive;
  if (IsLocalPlayer())
    if (Match* pMatch = Match::Instance) pMatch->RemoveSelectedRole();
  // The last rival to hit counts as the killer; hits by mates are kept in m_pMateHostility and
  // play no part here.
  const Character* pKiller = m_pRivalHostility.Get();
  const bool bKilledByPlayer = pKiller && pKiller->IsLocalPlayer();
  // Stands before the early return, so both the collected and the falling character leave the
  // generator.
  RemoveFromGenerator();
  // Nobody saw it fall and the player did not do it: no body to show.
  if (!bKilledByPlayer && !m_bIsVisable) {
    Collect();
    return;
  }
  InactiveImmediateThing();
  ResetScript(false);
  const Match* pMatch = Match::Instance;
  // A kill by the player gets the ragdoll at every frame rate. Other visible deaths get it above
  // 25 frames a second: at 60 the body falls as a ragdoll, at 20 it plays the death animation, as
  // it also does without a match.
  if (bKilledByPlayer || (pMatch && pMatch->m_fFPS > 25.0f)) {
    UseRagdoll(true);
    if (PuppetMaster* pPuppet = m_pPuppetMaster.Get()) pPuppet->SetState(PuppetState::Dead);
  } else if (Animator* pAnimator = m_pAnimator.Get()) {
    pAnimator->SetBool(StaticInfo::DieHash, true);
  }
  m_fDestoryTime = GameManager::m_fTime + StaticInfo::CharacterDestoryTime;
}

void Character::InactiveImmediateThing() {
  if (m_bInactiveImmediateDone) return;
  if (m_bHaveMagic) {
    for (auto& [eMagic, pSlot] : m_pCurrentMagicDict) {
      if (!pSlot) continue;
      // A copy: units leave the list as they die or go back to their pools.
      const std::vector<Ref<PoolUnitBase>> pUnits = std::move(pSlot->m_pMagicUnitList);
      pSlot->m_pMagicUnitList.clear();
      for (const Ref<PoolUnitBase>& pRef : pUnits) {
        PoolUnitBase* pUnit = pRef.Get();
        if (!pUnit) continue;
        // A summon dies through its own step, so its own removal runs.
        if (Character* pSummon = dynamic_cast<Character*>(pUnit)) {
          // Runs only for a summon that has current values; zero health makes IsDie true for it.
          if (pSummon->m_pCurrentData) pSummon->m_pCurrentData->m_fHealth = 0.0f;
        } else {
          pUnit->Collect();
        }
      }
    }
    // The dictionary holds plain pointers, so clearing it destroys no Magic. The index returns to
    // 0 so that the next life's skills fill the slots from the first again.
    m_iMagicEmptyIndex = 0;
    m_pCurrentMagicDict.Clear();
    m_bHaveMagic = false;
  }
  if (m_pInfoUIGo) SetActiveInfoUIGO(false);
  m_bInactiveImmediateDone = true;
  if (CharacterBlip* pBlip = m_pCharacterBlip.Get()) pBlip->gameObject()->SetActive(false);
}

void Character::ResetScript(bool bEnable) {
  SetEnabledFullBodyBipedIK(bEnable);
  SetEnabledGrounderIK(false);
  SetEnabledNavMeshAgent(bEnable);
  if (EventReceiver* pReceiver = m_pEventReceiver.Get()) pReceiver->SetEnabled(bEnable);
  // The animator is switched on here but never off, because a dying character may still have to
  // play its death animation.
  if (bEnable)
    if (Animator* pAnimator = m_pAnimator.Get()) pAnimator->SetEnabled(true);
  CharacterControllerEnable(false);
  SetActiveModelLod(false);
}

void Character::SetCommand(ECommand eCommand, bool bOn) {
  const int32_t iBits = static_cast<int32_t>(eCommand);
  // Bits other than the given ones are kept: with 3 stored, switching 4 on gives 7, and switching
  // it off again gives 3.
  m_iCommand = bOn ? (m_iCommand | iBits) : (m_iCommand & ~iBits);
}

bool Character::IsCommand(ECommand eCommand) const { return (m_iCommand & static_cast<int32_t>(eCommand)) != 0; }

void Character::SetAimIKIterations(int32_t iIterations) {
  if (AimIK* pAim = m_pAimIK.Get()) pAim->solver.maxIterations = iIterations;
}

bool Character::RidesAnimal() const {
  // The mount code answers through the camera rig's seam; unset, nobody rides.
  return CameraManager::RiddenAnimalModel(*this) != nullptr;
}

void Character::OnHealOrInjury() {
  // Counted down before the test at the end, so a count of 3 gives exactly three ticks, with the
  // clock restarted after the first two. At 85 of 100 health, ticks of 10 give 95, then 105 capped
  // to 100, then 100 again. A negative amount injures.
  --m_iHealOrInjuryCout;
  if (m_pCurrentData) m_pCurrentData->SetHealth(m_pCurrentData->GetHealth() + m_fHealOrInjury);
  HealthClamp();
  if (IsLocalPlayer())
    if (InGamePanel* pPanel = InGamePanel::Instance()) pPanel->RefreshInfoHealth();
  if (m_iHealOrInjuryCout > 0) m_pHealOrInjuryClock.Restart();
}

Vector3 Character::OffsetHeadPos() {
  // With a focus offset of 1.6 the head point is 1.6 above the position when standing and 1.04
  // when crouching.
  const float fOffset = m_bIsCrouch ? m_fFocusOffset * StaticInfo::CrouchFocusOffsetScale : m_fFocusOffset;
  return LocalPosCache() + StaticInfo::m_vUp * fOffset;
}

}  // namespace torvane
