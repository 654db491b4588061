#pragma once
// The humanoid character: every fighter that carries items, the player's
// character as well as AI mates, enemies, villagers and zombies (animals and
// mounts derive from it too). It adds the backpack and the item anchors, the
// clocks that re-arm a slot or revive the role, and the targets of the
// interactions it is about to complete.

#include <cstdint>
#include <memory>
#include <vector>

#include "actors/Character.h"
#include "core/ActionClock.h"
#include "core/GameUtility.h"
#include "core/StaticInfo.h"

namespace torvane {

class AdvantagePoint;
class AnimalDrivable;
class CoverPoint;
class Flag;
class InGamePanel;
class ItemInitial;
class IDrivable;
class Noise;
class PathPoint;
class Prop;
class RuntimeAnimatorController;
class StackItem;
class Town;
class TreasureBox;
class Vehicle;

// What a role asks of the advertisement rewards, which set themselves with
// Role::SetNewItemRewardSeam at start-up and clear it as they go.
class NewItemRewardSeam {
 public:
  // The new-item reward is being granted.
  virtual bool NewItemRewardGranted() const = 0;

 protected:
  ~NewItemRewardSeam() = default;
};

class Role : public Character {
  TORVANE_COMPONENT(Role)
  // The backpack: entry i is slot i; the first StaticInfo::SlotCount are the
  // hand slots.
  using BackPackList = std::vector<std::shared_ptr<StackItem>>;

  Role();
  ~Role() override;

  // The heal bonus of what is worn.
  virtual float MaxHeal() { return m_fAdditionalHeal; }

  // Set-up for a take: stores the saved record, runs the character's set-up,
  // then fills the backpack, from the starting items (the record's backpack
  // when only a record is given, except for a revival) or else from the
  // definition's loadout, and resets the current values with the record's
  // talents.
  void Init(int32_t iId, ECharacterType eCharacterType, ETeam eTeam, Vector3 vPosition, Quaternion qRotation,
            bool bRevive, bool bSecond, const BackPackList* pStackItemList,
            const std::shared_ptr<CharacterPersist>& pCharacterPersist, bool bClone, bool bSummon) override;
  // The character's reset plus, with a record, its talent points; health
  // from the record (0 counts as 1), else the maximum.
  void ResetCurrentData(const CharacterPersist* pCharacterPersist) override;
  // Back into the pool: the saved record is let go and the role leaves its
  // team's list; the next set-up empties the backpack (its live items go
  // back to their pools then).
  void OnPush() override;
  // The spawn loadout: one draw from each candidate list of the definition,
  // Z first, each into the next slot, then the ammunition of the Z and Y
  // items. Nothing for a kind without backpack slots.
  void LoadAllDefaultItem();
  // One draw of a candidate list into slot iSlot; a drawn item advances the
  // slot and, if no slot was chosen yet, becomes the one to draw. iCount -1
  // takes the item's pick-up count. Returns the live item made, if any.
  Item* LoadDefaultListItem(const ItemTypeList& pList, int32_t& iSlot, bool& bFirstChosen, bool bAddAmmo,
                            int32_t iCount);
  // Live items for the hand slots of a given backpack, the slot to draw, and
  // the worn items put on.
  void LoadAllBackPackItem();
  // Switches to the backpack slot again, which brings its next unit into the
  // hand; run by the reload-slot clock.
  void ReloadSlot(int32_t iSlot);
  // The local player's aim camera: forced off, or toggled with an item in
  // hand. Characters far away keep their detailed look while aiming.
  void SwitchCMV(bool bForceOff);
  // Whether the skill can be cast now, asked in this order: refused without
  // it, while its slot cools down, without control (silently), while
  // silenced, on an animal for an infantry-only skill, while the slot has as
  // many live units as the skill allows, and while a charged attack holds
  // the PressA value at 0. bShowMessage tells the player why.
  bool MagicCheck(EMagic eMagic, bool bShowMessage);
  // What an action state prepares just before its trigger is set: the
  // charge start, the reload timer, the switch wish, emotion, pick-up and
  // help-up holds, and the skill cast (current slot, cool-down from now).
  void BeforeReciveTrigger(EActionState eWanted, int32_t iParam) override;

  // The seam is not owned; null unsets it (no reward is granted then).
  static void SetNewItemRewardSeam(const NewItemRewardSeam* pSeam) { s_pNewItemRewardSeam = pSeam; }
  static const NewItemRewardSeam* newItemRewardSeam() { return s_pNewItemRewardSeam; }

  // Puts on the item of a worn-marked backpack slot (making its live item
  // when it has none); unless bKeepOthers, other worn items of the same
  // equipment slot come off first. False for a slot that is empty, not
  // equipment, or not marked worn.
  virtual bool EquipItem(const std::shared_ptr<StackItem>& pStackItem, bool bKeepOthers);
  // Takes the slot's item off; the worn mark is the caller's. False for an
  // empty or non-equipment slot.
  virtual bool UnEquipItem(const std::shared_ptr<StackItem>& pStackItem);
  // Takes off a worn shield that has a live item and remembers it in
  // m_pPreShield; false (and nothing changed) for anything else.
  bool UnloadShield(const std::shared_ptr<StackItem>& pStackItem);

  // ---- Items in hand: switch, reload and backpack counts
  // One step of a switch, run by each switch event of the animation: an
  // item in hand is put away (asking for its own slot clears the wish);
  // with an empty hand the wished slot is drawn when it holds something.
  // The wish is cleared either way.
  virtual void SwitchItem();
  // The reload length of the item in hand, worn bonuses included.
  virtual float MaxReloadTime();
  // Puts the shield taken off last back on while it is still the best one
  // and may be worn with what is in hand.
  void ReloadPreShield();
  // Whether switching is refused: an empty slot (-1 asks about none), or a
  // full-body action of the item in hand still playing.
  bool LoseSwitch(int32_t iSlot);
  // The reload timer of the item in hand, once a frame: it counts down,
  // and the frame after it ends the magazine is filled.
  void ReloadHandle();
  // Fills the item's magazine from the backpack, last slot first; an item
  // without ammunition is filled outright, a bow is left alone.
  void RefillMagazine(Item* pItem);
  // Whether the ammunition of the definition is carried (true when it
  // needs none); whether a weapon that fires it is carried (true for none).
  bool BackPackHaveConsumeItemType(const ItemInitial* pInitial) const;
  bool BackPackConsumeHaveOwnerItemType(const ItemInitial* pInitial) const;
  // Units carried of a type; of a root family (counting a two-handed item
  // takes the worn shields off).
  int32_t BackPackHaveItemTypeCount(EItemType eType) const;
  int32_t BackPackHaveRootItemTypeCount(ERootItemType eRoot);

  // The clips' events: aim and strike moments, the end of an attack, the
  // switch, pick-up, item use, swing and skill release.
  void ReceiverAnimEvent(int32_t iEvent) override;
  // Loots the box: the clicked entry alone when there is one (put on when it
  // beats what is worn), else everything that fits; an emptied box goes back
  // to its pool at once. True when something was taken.
  bool PickUpTreasureBox(TreasureBox* pBox);
  // The role leaves play (once a take): it leaves what it drives and its
  // side's list; unless it is a zombie, a rock-rune golem or a mount, was
  // made only to warm a pool, or is a clone or a summon, its backpack drops
  // in a treasure box that lasts 8 seconds.
  void InactiveImmediateThing() override;

  // ---- Set-up, loadouts and lifecycle
  // The death entry: the player's kill streak ends; the revive wait is
  // longer for a role that falls again soon after its last revival. In the
  // kill-all mode the fallen player takes over a living team A fighter 4
  // seconds later, or the round ends with no winner when none is left; in
  // the flag mode a revived role is revived again.
  void SetToInactive() override;
  // The character's visibility, and the backpack's live items with it.
  void SetVisible(bool bVisible) override;
  // The character's components, and the aim IK unless an animal.
  void ResetScript(bool bEnable) override;
  // The step every role runs each frame, after its control branch: reload
  // timer, head label, look-at, aim IK, jump values, the interaction scan,
  // and every sixth frame the sensing caches are emptied.
  void AllExecute() override;
  // The squad leader: a role off the player's side follows the first usable
  // fighter of its side, a mate of the player follows the player.
  void ElectionLeader() override;
  // On the large map, the might of the army the role leads: the saved
  // record's followers, else the army of its definition.
  void SetMight(const CharacterPersist* pCharacterPersist) override;
  // Large-map hooks; no role acts on them.
  void OnLargeMapCombat(Character* /*pCharacter*/) override {}
  void OnLargeMapTrade() override {}
  void OnLargeMapConscription() override {}
  void OnLargeMapDeployArmy() override {}
  void OnLargeMapSiege(Town* /*pTown*/) override {}
  // The large map's battle and siege outcomes; no role acts on them.
  static void CombatHandle(Character* /*pCharacter*/, bool, float) {}
  static void SiegeHandle(Town* /*pTown*/, ETeam /*eTeam*/, bool, float) {}
  // Makes a mount of the type under the role and rides it at once.
  void LoadDrive(ECharacterType eCharacterType);
  // Every live item of the backpack leaves it and goes back to its pool.
  void UnLoadAllItem();
  // The head label's colour, and the role's line in the match results.
  void SetMatchSettleData();
  // The lobby's character view: shows the template item in a hand, at its
  // equipment slot or on the back. Null (with an error) when the item
  // cannot be made.
  Item* SimpleLoadOrEquipOrBackPackItem(bool bApply);

  // Empties the sensing caches below (not the timed ones, which keep their
  // own times); the per-frame step does it every sixth frame.
  void CleanSensingCache();

  // ---- Display loader of the lobby's character view (template)
  // The item it shows.
  EItemType m_eSimpleLoadItem = EItemType::AK47;
  // Keep what the hand already holds; hang the item in a hand; at its
  // equipment slot; on the back.
  bool m_bDontDestorySimpleLoadItem = false;
  bool m_bSimpleLoadItem = false;
  bool m_bSimpleEquipItem = false;
  bool m_bSimpleBackPackItem = false;

  // Sensing caches that the match's spatial queries and the AI tasks fill.
  Ref<Flag> m_pNearestMateFlag;
  Ref<Flag> m_pNearestRivalFlag;
  Ref<Character> m_pNearestMateCharacter;
  Ref<Character> m_pNearestRivalCharacter;
  Ref<Character> m_pFarthestMateCharacter;
  Ref<Character> m_pFarthestRivalCharacter;
  Ref<Unit> m_pHealthRateCharacter;
  std::vector<Character*> m_pRangeCharacterList;
  Ref<Unit> m_pNearestDamageUnit;
  Ref<Noise> m_pNearestNoise;
  Ref<Vehicle> m_pNearestVehicle;
  Ref<AnimalDrivable> m_pNearestAnimalDrivable;
  Ref<CoverPoint> m_pNearestCoverPoint;
  Ref<AdvantagePoint> m_pNearestAdvantagePoint;
  Ref<AdvantagePoint> m_pRangeAdvantagePoint;
  std::vector<AdvantagePoint*> m_pRangeAdvantagePointList;
  Ref<PathPoint> m_pNearestPathPoint;
  std::vector<PathPoint*> m_pPathPointList;
  Ref<Character> m_pOtherMateLookAtCharacter;
  Ref<Character> m_pOtherRivalLookAtCharacter;
  Ref<Character> m_pLookAtMateCharacter;
  Ref<Character> m_pLookAtRivalCharacter;
  // The nearest item without an owner.
  Ref<Item> m_pNearestItem;

  // Timed caches: each answer with the game time it was found at and how
  // long it is reused.
  Ref<Item> m_pNearestPrimaryAmmo;
  float m_fNearestPrimaryAmmoCacheTime = 0.0f;
  float m_fNearestPrimaryAmmoCacheCleanTime = 0.5f;
  Ref<CoverPoint> m_pFarthestCoverPoint;
  float m_fFarthestCoverPointCacheTime = 0.0f;
  float m_fFarthestCoverPointCacheCleanTime = 5.0f;
  Ref<Item> m_pFarthestNoOwnerItem;
  float m_fFarthestNoOwnerItemCacheTime = 0.0f;
  float m_fFarthestNoOwnerItemCacheCleanTime = 3.0f;
  Ref<Item> m_pNearestPrimary;
  float m_fNearestPrimaryCacheTime = 0.0f;
  float m_fNearestPrimaryCacheCleanTime = 0.5f;
  Ref<Item> m_pNearestMelee;
  float m_fNearestMeleeCacheTime = 0.0f;
  float m_fNearestMeleeCacheCleanTime = 0.5f;
  Ref<Item> m_pNearestMedicine;
  float m_fNearestMedicineCacheTime = 0.0f;
  float m_fNearestMedicineCacheCleanTime = 0.5f;
  Ref<Town> m_pNearestRivalTown;
  float m_fNearestRivalTownCacheTime = 0.0f;
  float m_fNearestRivalTownCacheCleanTime = 0.5f;
  Ref<Town> m_pNearestMateTown;
  float m_fNearestMateTownCacheTime = 0.0f;
  float m_fNearestMateTownCacheCleanTime = 0.5f;
  Ref<Prop> m_pNearestProp;
  float m_fNearestPropCacheTime = 0.0f;
  float m_fNearestPropCacheCleanTime = 0.5f;

  BackPackList m_pBackPackDataList;
  // True while a saved backpack is being loaded.
  bool m_bCreateByPersist = false;
  // Items of the spawn loadout whose ammunition comes with them.
  std::vector<EItemType> m_pDefaultAmmoOwnerList;
  // Backpack slot to draw at the next switch; StaticInfo::InvalidId: none.
  int32_t m_iDesireSlotIndex = StaticInfo::InvalidId;
  // Mount that an item of the loadout brings, waiting to be created.
  ECharacterType m_eDriveCharacterTypeTemp = ECharacterType::None;

  // Where item models hang (template): hands, back, right-leg holsters and a
  // hidden holder for carried items that are not shown.
  Ref<Transform> m_pRightHand;
  Ref<Transform> m_pLeftHand;
  Ref<Transform> m_pBackPack0;
  Ref<Transform> m_pRightLegSlot0;
  Ref<Transform> m_pRightLegSlot1;
  Ref<Transform> m_pLeftLegSlot0;
  Ref<Transform> m_pHiddenSlot;

  // Revival of a fallen role (id, type, team, position, rotation, backpack
  // or none) and re-arming of a backpack slot; made when the role is created
  // in a match.
  std::unique_ptr<ActionClock6<int32_t, ECharacterType, ETeam, Vector3, Quaternion, std::shared_ptr<BackPackList>>>
      m_pReviveActionClock;
  std::unique_ptr<ActionClock1<int32_t>> m_pReloadSlotActionClock;

  // The mate being treated, the item about to be picked up or opened, and
  // the treasure-box entry the player touched.
  Ref<Character> m_pDesireInteractiveCharacter;
  Ref<Item> m_pDesireInteractiveItem;
  std::shared_ptr<StackItem> m_pClickCellStackItem;

  // ---- Role state of the bow, skills, emotions, animation and AI movement
  // Arrow shown in the hand while a bow is drawn (template).
  Ref<GameObject> m_pArrowModel;
  // Repeated shots of the TimeBomb and Barrage skills; made on first use.
  std::unique_ptr<ActionClock> m_pTimeBombActionClock;
  std::unique_ptr<ActionClock> m_pBarrageActionClock;
  // Emotion to play.
  int32_t m_iEmotionIndex = 0;
  // The animator's own override set, found at creation; back on with an empty hand.
  std::shared_ptr<const RuntimeAnimatorController> m_pDefaultAOT;
  // How long the AI has waited on its path.
  float m_fStuckTime = 0.0f;
  // Forward direction at the start of the last move.
  Vector3 m_vMoveForward;
  // Last JumpLeg value given to the animator.
  float m_fJumpLegAnimator = 0.0f;
  // Layer mask of the last interaction ray.
  int32_t m_iInteractLayerMask = 0;

  // ---- Virtual buttons --------------------------------------------------------
  // The HUD and the AI tasks press the same handlers: touch-down, held (every
  // frame while down) and touch-up; HUD button F uses A's. A refusal tells
  // only the local player why.
  virtual void OnTouchDownA();
  virtual void OnPressedA();
  virtual void OnTouchUpA();
  virtual void OnTouchDownB();
  virtual void OnPressedB();
  virtual void OnTouchUpB();
  virtual void OnTouchDownC();
  virtual void OnPressedC() {}
  virtual void OnTouchUpC() {}
  virtual void OnTouchDownD();
  virtual void OnPressedD();
  virtual void OnTouchUpD();
  virtual void OnTouchDownE();
  virtual void OnPressedE();
  virtual void OnTouchUpE();
  virtual void OnTouchDownG();
  virtual void OnPressedG() {}
  virtual void OnTouchUpG() {}
  virtual void OnTouchDownH();
  virtual void OnPressedH() {}
  virtual void OnTouchUpH() {}
  virtual void OnTouchDownI() {}
  virtual void OnPressedI() {}
  virtual void OnTouchUpI() {}
  virtual void OnTouchDownJ();
  virtual void OnPressedJ() {}
  virtual void OnTouchUpJ() {}
  virtual void OnTouchDownK();
  virtual void OnPressedK() {}
  virtual void OnTouchUpK() {}
  virtual void OnTouchDownL();
  virtual void OnPressedL() {}
  virtual void OnTouchUpL() {}
  virtual void OnTouchDownM();
  virtual void OnTouchDownN() {}
  virtual void OnTouchDownP() {}
  // Slot buttons: Z 0, Y 1, X 2, W 3, U 4, T 5.
  virtual void OnTouchDownT();
  virtual void OnPressedT() {}
  virtual void OnTouchUpT() {}
  virtual void OnTouchDownU();
  virtual void OnPressedU() {}
  virtual void OnTouchUpU() {}
  virtual void OnTouchDownW();
  virtual void OnPressedW() {}
  virtual void OnTouchUpW() {}
  virtual void OnTouchDownX();
  virtual void OnPressedX() {}
  virtual void OnTouchUpX() {}
  virtual void OnTouchDownY();
  virtual void OnPressedY() {}
  virtual void OnTouchUpY() {}
  virtual void OnTouchDownZ();
  virtual void OnPressedZ() {}
  virtual void OnTouchUpZ() {}
  // Bound by the HUD but not shown: it asks about slot 4 and draws slot 5.
  virtual void OnTouchDownV();
  virtual void OnPressedV() {}
  virtual void OnTouchUpV() {}
  // Skill buttons for the skills of index 0 to 3 of the match's player.
  virtual void OnTouchDownAA();
  virtual void OnTouchDownAB();
  virtual void OnTouchDownAC();
  virtual void OnTouchDownAD();
  // Starts a cast: stealth ends and the skill state fires on the full-body
  // layer (this name hides the skill type inside Role: write torvane::Magic).
  void Magic(EMagic eMagic);

  // ---- Action-state hook and animation events ---------------------------------
  // The release moment of the current skill's animation; unless dead, the
  // kinds that act on release take effect.
  void MagicRelease();

  // ---- Skill casts (actors/RoleMagic.cpp) -------------------------------------
  // The kinds that act as soon as the skill state is prepared.
  void MagicTrigger();
  // A skill shot from the hip toward the look-at point; the direction is zero
  // when the two points meet.
  struct SkillShot {
    Vector3 vOrigin;
    Vector3 vDirection;
  };
  SkillShot HipShot();
  // ---- Barrage (actors/RoleBarrage.cpp) ----------------------------------------
  // Starts the barrage clock (made on first use): 80 missiles 0.05 s apart.
  void StartBarrage();
  // One repetition of the barrage clock: a missile from behind the hip toward
  // the look-at point. A dead caster stops the clock after this one.
  void FireBarrageMissile();
  // ---- Skill bombs, balls, bolts and daggers (actors/RoleTimeBomb.cpp) ---------
  // The release of a skill that fires bolts, balls or daggers; other kinds do nothing.
  void ReleaseSkillProjectile(EMagic eMagic);
  // Starts the time-bomb clock (made on first use): 3 bombs 0.5 s apart.
  void StartTimeBomb();
  // One repetition of the time-bomb clock: a bomb from before the hip toward
  // the look-at point. A dead caster stops the clock after this one.
  void FireTimeBomb();
  // The medicine whose use started (it sets itself as its charge starts;
  // another charge clears it); only it is used up by the use event, so an
  // item drawn meanwhile survives.
  Ref<Item> m_pChargedMedicine;

  // ---- Movement, rotation and the per-frame branches ---------------------------
  // Turns a target point into the wanted velocity, facing and run decision,
  // moved by the navigation agent or the physics body. Nothing while the
  // role has lost control.
  void Move(Vector3 vTarget) override;
  virtual void RotateHandle();
  virtual float CalculateSpeed();
  virtual void CalculateCharacterPos();
  // Footsteps within 10 m of the camera, paced by the movement values.
  void FootStepSoundHandle();
  // The AI branch: spread calculations, the mover and the tree's tick.
  void OnlyLocalAIExecute() override;
  // Stops asked for by AI tasks and actions; none while dead or outside a
  // running match.
  void StopMove() override;
  void StopForAttack() override;
  void StopForInteractive() override;
  void UpdateLookAtPos();
  void UpdateMateInfoUI();
  void UpdateJumpAnimator();
  virtual void AimIKWeightHandle();
  // Drops a lock-on whose target died or went 20 m away.
  void LockHandle();

  // ---- Interaction, pick-ups and climbing ---------------------------------------
  // The ray towards the look-at point: seats, mates to cure, items, ladders.
  // bScan: the per-frame look (prompts, and seats in reach are entered);
  // false: an action was asked for.
  virtual void InteractRayHandle(bool bScan);
  // An ownerless item at the feet (under 1 m) is offered.
  void CheckNearbyItem(bool bScan);
  void OfferItem(Item* pItem, bool bScan);
  void TryEnterDrivable(IDrivable* pDrivable, bool bScan);
  // The player touched a cell of the treasure-box panel.
  void OnTouchDownPickCell(const std::shared_ptr<StackItem>& pCell);
  // Take the touched cell, else everything in reach (panel, AI pick-all).
  void OnTouchDownPickAllOrCell();

 private:
  void SlotButton(int32_t iSlot);
  void SkillButton(int32_t iIndex);
  // The use event: the medicine takes effect and one unit is used.
  void UseHeldItem();
  // The pick-up event: the wanted item or box goes into the backpack.
  void CompletePickUp();
  // Puts a taken slot on when it beats what is worn.
  void AutoEquip(const std::shared_ptr<StackItem>& pSlot);
  // Prop loot is put on as a pick-up is.
  friend class Prop;
  // Starts or ends a climb from what the interaction ray saw.
  void ClimbHandle(bool bLadder, Vector3 vPoint, Vector3 vNormal);

 protected:
  // Default animation set, head height, AI level and tick, the head label
  // under the HUD; in a match the revive and reload-slot clocks are made.
  void Awake() override;
  // Left-hand grip weight off, the ragdoll's get-up animations and its
  // balance listeners (each subscribed once).
  void Start() override;

  // ---- Steps shared by the movers ------------------------------------------------
  // The AI's walking direction from its agent. A changed destination (by at
  // least fSameDestinationSqr) goes to the agent on one frame in
  // iDestinationFrames; ladders and drops are walked, other links jumped while
  // seen; without a path the last direction is kept 5 s, then a new path is
  // asked for.
  Vector3 AgentMoveDirection(Vector3 vTarget, int32_t iDestinationFrames, float fSameDestinationSqr);
  // Accelerates, then caps the speed by the item in hand, the facing,
  // the maximum speed and fSlopeFactor; at the cap the role may run.
  void CapMoveSpeed(Vector3 vDirection, float fSlopeFactor);
  // The speed along vDirection becomes the velocity; the role moves and its
  // footsteps sound.
  void ApplyMoveVelocity(Vector3 vDirection);

 private:
  // The head label from its template under the HUD's label root.
  void MakeInfoUI(InGamePanel& panel);
  // Creates the mount an item of the loadout brought, if any.
  void LoadPendingDrive();
  // A slot that holds equipment.
  static bool IsEquipmentSlot(const StackItem* pSlot);
  // A live item from the match's pool for the slot's type, linked to the slot.
  Item* MakeSlotItem(const std::shared_ptr<StackItem>& pSlot);
  // Takes off every worn shield of the backpack.
  void UnloadEquippedShields();
  // What the shield rule needs to know of this role now.
  GameUtility::ShieldEquipState ShieldState() const;
  // The role is itself something to drive or ride (a mount).
  bool IsDrivable() const { return dynamic_cast<const IDrivable*>(this) != nullptr; }
  // Drives a vehicle (a mount ridden does not count).
  bool DrivesVehicle() const { return m_pDrivable && !RidesAnimal(); }
  // A new controller knows nothing of the values written to the last one:
  // the remembered values go back to their initial ones.
  void ResetAnimatorValues();
  // Puts an item's (or the default) animation set on the animator; none
  // leaves the animator as it is.
  void ApplyAnimationSet(const std::shared_ptr<const RuntimeAnimatorController>& pSet);

  // The rotation of the last set-up, used again for revivals.
  Quaternion m_qSpawnRotation = Quaternion::identity();

  static inline const NewItemRewardSeam* s_pNewItemRewardSeam = nullptr;

  static const RegisterComponent<Role, Character> s_Registration;
};

}  // namespace torvane
