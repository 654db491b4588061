/*
 * Carries out the use of a consumable in two steps that share no saved result. The start runs the
 * kind's Heal, which holds the people involved and picks an animation, and then notes the item on
 * its user. Later OnMedicineEvent looks up user and receiver again, changes the receiver's health,
 * clocks or saved record, and, except for the book, arms the refill of the hand. Since the owner
 * or the target may be gone by then, each effect checks its pointers first, and the kinds that
 * refill still ask for it when the effect was skipped.
 */
#include "content/Medicine.h"

#include <cstdint>

#include "actors/CharacterPersist.h"
#include "actors/Role.h"
#include "combat/LevelUp.h"
#include "content/StackItem.h"
#include "core/ObjectPool.h"
#include "core/PersistManager.h"
#include "core/Translation.h"
#include "match/Match.h"
#include "ui/InGamePanel.h"
#include "ui/UIManager.h"

namespace torvane {

const RegisterComponent<Medicine, Item> Medicine::s_Registration{{
    {"m_fUseForSelfTime", &Medicine::m_fUseForSelfTime},
    {"m_fUseForOtherTime", &Medicine::m_fUseForOtherTime},
}};
// The kinds register no fields of their own and name Medicine as their base, which holds the two
// use times.
const RegisterComponent<Medkit, Medicine> Medkit::s_Registration{{}};
const RegisterComponent<Bandage, Medicine> Bandage::s_Registration{{}};
const RegisterComponent<PainKiller, Medicine> PainKiller::s_Registration{{}};
const RegisterComponent<Syringe, Medicine> Syringe::s_Registration{{}};
const RegisterComponent<Food, Medicine> Food::s_Registration{{}};
const RegisterComponent<TalentPointResetBook, Medicine> TalentPointResetBook::s_Registration{{}};

namespace {

// Food and the book make the reading or eating animation four times as fast.
constexpr float kFastUseSeconds = 2.5f;
constexpr float kFastUseFactor = 4.0f;
constexpr float kStaminaFoodSeconds = 360.0f;
constexpr float kBuffFoodSeconds = 120.0f;
constexpr float kLevelUpEffectSeconds = 4.0f;

// A character without live data reads as having no health, and SetHealthOf drops the write, so the
// effects below need no check of their own for it.
float HealthOf(const Character& character) {
  return character.m_pCurrentData ? character.m_pCurrentData->GetHealth() : 0.0f;
}

void SetHealthOf(Character& character, float fHealth) {
  if (character.m_pCurrentData) character.m_pCurrentData->SetHealth(fHealth);
}

void RefreshHudHealth() {
  if (InGamePanel* pPanel = InGamePanel::Instance()) pPanel->RefreshInfoHealth();
}

void ShowPop(const std::string& sText) {
  if (UIManager* pUi = UIManager::Instance()) pUi->ShowPopMessage(sText);
}

// Experience a food gives; flowers (and, for a mate, mushrooms) are worth
// double their price, craftable dishes half of it.
int32_t FoodExperience(const ItemInitial& data, bool bOnSelf) {
  // Mushrooms double only for a mate. Eaten by the user they fall through to the recipe test, and
  // give nothing without a recipe.
  const bool bDouble =
      bOnSelf ? data.m_eSubType == EItemType::FlowerSubType
              : data.m_eSubType == EItemType::FlowerSubType || data.m_eSubType == EItemType::MushroomSubType;
  if (bDouble) return 2 * data.m_iPrice;
  // The cast drops the fraction: a dish priced 15 gives 7.
  if (data.m_pFormulaItemTypeList) return static_cast<int32_t>(static_cast<float>(data.m_iPrice) * 0.5f);
  return 0;
}

}  // namespace

// ---- Medicine ---------------------------------------------------------------------------

void Medicine::OnChargeStart() {
  Item::OnChargeStart();
  // Heal is virtual, so this runs the kind's version, which calls Medicine::Heal first and then
  // sets its animation.
  Heal();
  // Only this unit is used up by the use event, not what is in hand then.
  if (Role* pUser = User()) pUser->m_pChargedMedicine = this;
}

void Medicine::OnMedicineEvent(bool /*bOnSelf*/) {}

void Medicine::Heal() {
  Role* pUser = User();
  if (!pUser) return;
  // A user in the air is not stopped, yet the clocks below still hold it.
  if (pUser->m_bIsGrounded) pUser->StopForInteractive();
  // The in-use-slot clock goes to whoever is treated: the target here, the user in the other
  // branch. The lose-control clock holds both when there is a target.
  if (Character* pTarget = Target()) {
    pUser->m_pLoseControlClock.Begin(m_fUseForOtherTime);
    pTarget->m_pLoseControlClock.Begin(m_fUseForOtherTime);
    pTarget->m_pInUseSlotUClock.Begin(m_fUseForOtherTime);
    pTarget->StopForInteractive();
  } else {
    pUser->m_pLoseControlClock.Begin(m_fUseForSelfTime);
    pUser->m_pInUseSlotUClock.Begin(m_fUseForSelfTime);
  }
}

// Read from the user on each call and not stored, so the answer can change between the start of a
// use and its medicine event.
Character* Medicine::Target() const {
  const Role* pUser = User();
  return pUser ? pUser->m_pDesireInteractiveCharacter.Get() : nullptr;
}

// If bOnSelf is false and the target has gone meanwhile, this is null and the effect is skipped;
// it does not fall back to the user.
Character* Medicine::Receiver(bool bOnSelf) const { return bOnSelf ? User() : Target(); }

// Heal is not told whether the use is on the user, so the choice rests on whether there is a
// target at this moment.
void Medicine::SetUseAnimation(int32_t iOnSelf, int32_t iOnMate) {
  if (Role* pUser = User()) pUser->SetAttackDirectionAnimator(Target() ? iOnMate : iOnSelf);
}

// Does nothing without a user, its re-arm clock or a stack item, as the index of the stack item
// tells the clock which slot to take from.
void Medicine::Refill(float fDelay, bool bOnlyWhenDrawn) {
  Role* pUser = User();
  if (!pUser || !pUser->m_pReloadSlotActionClock || !m_pStackItem) return;
  if (bOnlyWhenDrawn && !pUser->m_bIsVisable) return;
  pUser->m_pReloadSlotActionClock->Begin(fDelay, 1, m_pStackItem->m_iIndex);
}

void Medicine::RefreshOtherPlayerHealth(Character* pReceiver) const {
  if (pReceiver && pReceiver != User() && pReceiver->IsLocalPlayer()) RefreshHudHealth();
}

// ---- Medkit -------------------------------------------------------------------------------

void Medkit::Heal() {
  Medicine::Heal();
  SetUseAnimation(2, 4);
}

void Medkit::OnMedicineEvent(bool bOnSelf) {
  Role* pUser = User();
  Character* pReceiver = Receiver(bOnSelf);
  if (pUser && pReceiver && m_pInitialData) {
    // Here m_fHealth is a fraction of the maximum, and the result is a level to reach, not an
    // amount to add. With a maximum of 100, a fraction of 0.8 and a bonus of 5, health 30 becomes
    // 85 and health 90 stays at 90.
    const float fLevel = pReceiver->MaxHealth() * m_pInitialData->m_fHealth + pUser->MaxHeal();
    if (HealthOf(*pReceiver) < fLevel) SetHealthOf(*pReceiver, fLevel);
    RefreshOtherPlayerHealth(pReceiver);
  }
  Refill(0.6f, true);
}

// ---- Bandage --------------------------------------------------------------------------------

void Bandage::Heal() {
  Medicine::Heal();
  SetUseAnimation(4, 4);
}

void Bandage::OnMedicineEvent(bool bOnSelf) {
  Role* pUser = User();
  Character* pReceiver = Receiver(bOnSelf);
  if (pUser && pReceiver && m_pInitialData) {
    // The definition's fields change meaning with the kind: here m_fSecondOrMaxHealRate is a
    // fraction of the maximum and m_fHealth a plain amount, while the pain killer starts its clock
    // with the former.
    const float fCeiling = pReceiver->MaxHealth() * m_pInitialData->m_fSecondOrMaxHealRate;
    // The ceiling decides only whether the bandage works. With a ceiling of 75 and 12 to add,
    // health 74 becomes 86, and health 75 gets nothing.
    if (HealthOf(*pReceiver) < fCeiling)
      SetHealthOf(*pReceiver, HealthOf(*pReceiver) + m_pInitialData->m_fHealth + pUser->MaxHeal());
    RefreshOtherPlayerHealth(pReceiver);
  }
  // Unlike the other kinds that refill, the bandage does so even when the user is not drawn.
  Refill(0.5f, false);
}

// ---- PainKiller -------------------------------------------------------------------------------

void PainKiller::Heal() {
  Medicine::Heal();
  SetUseAnimation(3, 4);
}

void PainKiller::OnMedicineEvent(bool bOnSelf) {
  Role* pUser = User();
  Character* pReceiver = Receiver(bOnSelf);
  if (pUser && pReceiver && m_pInitialData) {
    // A new course replaces a running one.
    pReceiver->m_pHealOrInjuryClock.Begin(m_pInitialData->m_fSecondOrMaxHealRate);
    pReceiver->m_iHealOrInjuryCout = m_pInitialData->m_iHealOrInjuryCout;
    // The bonus is part of the amount per tick, so it counts once for each tick and not once per
    // course.
    pReceiver->m_fHealOrInjury = m_pInitialData->m_fHealth + pUser->MaxHeal();
  }
  Refill(1.8f, true);
}

// ---- Syringe ------------------------------------------------------------------------------------

void Syringe::Heal() {
  Medicine::Heal();
  SetUseAnimation(2, 4);
}

void Syringe::OnMedicineEvent(bool bOnSelf) {
  Role* pUser = User();
  Character* pReceiver = Receiver(bOnSelf);
  if (pUser && pReceiver && m_pInitialData) {
    // The loss per tick carries no heal bonus; the heal at once does.
    pReceiver->m_pHealOrInjuryClock.Begin(m_pInitialData->m_fSecondOrMaxHealRate);
    pReceiver->m_iHealOrInjuryCout = m_pInitialData->m_iHealOrInjuryCout;
    pReceiver->m_fHealOrInjury = m_pInitialData->m_fHealth;
    // The sum can pass the maximum, for example 70 + 50 + 5 out of 100, which is why HealthClamp
    // follows.
    SetHealthOf(*pReceiver, HealthOf(*pReceiver) + m_pInitialData->m_fHealOrLossRate + pUser->MaxHeal());
    pReceiver->HealthClamp();
    // The message is for the screen of the treated player, on self-use too; the refresh call
    // leaves out the user by itself.
    if (pReceiver->IsLocalPlayer()) {
      RefreshOtherPlayerHealth(pReceiver);
      ShowPop(Translation::HealthBeganToDeclineBecauseOfTheSideEffectsOfAdrenaline());
    }
  }
  Refill(0.7f, true);
}

// ---- Food ------------------------------------------------------------------------------------------

void Food::Heal() {
  Medicine::Heal();
  SetUseAnimation(3, 3);
  if (Role* pUser = User()) pUser->m_pTemporaryAnimationSpeedClock.SetTemporary(kFastUseSeconds, kFastUseFactor);
}

void Food::OnMedicineEvent(bool bOnSelf) {
  Role* pUser = User();
  Character* pReceiver = Receiver(bOnSelf);
  if (pUser && pReceiver && m_pInitialData) {
    const ItemInitial& data = *m_pInitialData;
    // Experience comes before the buff, so the maxima read below already include any change that
    // LevelUp makes.
    if (const int32_t iExperience = FoodExperience(data, bOnSelf); iExperience > 0) pReceiver->LevelUp(iExperience);

    const float fAmount = data.m_fHealth;
    const float fBonus = pUser->MaxHeal();
    // The meaning of m_fHealth depends on the buff: points of health, or a share of the maximum
    // for mana. The heal bonus goes only into the two health cases. A type not listed gives
    // experience alone.
    switch (data.m_eBuffType) {
      case EBuffType::Health:
        SetHealthOf(*pReceiver, HealthOf(*pReceiver) + fAmount + fBonus);
        pReceiver->HealthClamp();
        break;
      case EBuffType::HealthOver: {
        SetHealthOf(*pReceiver, HealthOf(*pReceiver) + fAmount + fBonus);
        // The cap rises by the food's amount but not by the bonus: at 100 of 100, an amount of 30
        // and a bonus of 5 give 135, cut to 130.
        const float fCap = pReceiver->MaxHealth() + fAmount;
        if (HealthOf(*pReceiver) > fCap) SetHealthOf(*pReceiver, fCap);
        break;
      }
      case EBuffType::Stamina:
        // The bonus grows with each food and its time starts again.
        pReceiver->m_pTemporaryStaminaClock.SetTemporary(kStaminaFoodSeconds,
                                                         pReceiver->m_pTemporaryStaminaClock.GetValue() + fAmount);
        // Filled after the clock is set, so that MaxStamina is read with the new bonus in place.
        if (pReceiver->m_pCurrentData) pReceiver->m_pCurrentData->m_fStamina = pReceiver->MaxStamina();
        break;
      // Armor and attack pass only this food's amount, without adding the running value as stamina
      // does.
      case EBuffType::Armor: pReceiver->m_pTemporaryArmorClock.SetTemporary(kBuffFoodSeconds, fAmount); break;
      case EBuffType::Attack: pReceiver->m_pTemporaryAttackClock.SetTemporary(kBuffFoodSeconds, fAmount); break;
      case EBuffType::Speed:
        // Speed adds up: two foods of 0.5 eaten within the time give 1.0, and the second starts
        // the full time again.
        pReceiver->m_fTemporarySpeed += fAmount;
        pReceiver->m_pTemporarySpeedClock.Begin(kBuffFoodSeconds);
        break;
      case EBuffType::Mana:
        if (CharacterData* pData = pReceiver->m_pCurrentData.get()) {
          const float fMaxMana = pReceiver->MaxMana();
          // A fraction of 0.25 with a maximum of 80 adds 20, so 70 becomes 90 and is cut to 80.
          pData->m_fMana += fMaxMana * fAmount;
          if (pData->m_fMana > fMaxMana) {
            pData->m_fMana = fMaxMana;
            if (bOnSelf && pReceiver->IsLocalPlayer() && fMaxMana > 0.0f)
              if (InGamePanel* pPanel = InGamePanel::Instance())
                pPanel->m_fManaBarFillAmount = pData->m_fMana / fMaxMana;
          }
        }
        break;
      default: break;
    }
    if (!bOnSelf) RefreshOtherPlayerHealth(pReceiver);
  }
  Refill(1.8f, true);
}

// ---- TalentPointResetBook -----------------------------------------------------------------------

void TalentPointResetBook::Heal() {
  Medicine::Heal();
  SetUseAnimation(3, 3);
  if (Role* pUser = User()) pUser->m_pTemporaryAnimationSpeedClock.SetTemporary(kFastUseSeconds, kFastUseFactor);
}

void TalentPointResetBook::OnMedicineEvent(bool bOnSelf) {
  // No refill: the reader's hand stays empty.
  Character* pReader = Receiver(bOnSelf);
  // A reader without a saved record has nothing to give back, so neither the save nor the effect
  // happens.
  if (!pReader || !pReader->m_pCharacterPersist) return;
  CharacterPersist& record = *pReader->m_pCharacterPersist;
  // Levels stop at 59, so the sum fits in the 8-bit count.
  const int32_t iPoints = record.HlSP + record.SmSP + record.MaSP + record.SgSP + record.AgSP + record.ItSP +
                          record.GgSP + record.FtSP + record.TaSP;
  // The sum already includes the unspent points in TaSP, so this replaces the count and does not
  // add to it: 3 in HlSP, 2 in AgSP and 1 in TaSP become 6 in TaSP. The sum has to be taken before
  // the other counts are cleared.
  record.TaSP = static_cast<uint8_t>(iPoints);
  record.HlSP = record.SmSP = record.MaSP = record.SgSP = 0;
  record.AgSP = record.ItSP = record.GgSP = record.FtSP = 0;
  if (PersistManager* pPersist = PersistManager::Instance()) pPersist->SaveAll();
  // The live values are not recomputed here; the effect only shows it.
  if (Match* pMatch = Match::Instance; pMatch && pMatch->m_pLevelUpPool)
    if (LevelUp* pEffect = pMatch->m_pLevelUpPool->Take(kLevelUpEffectSeconds)) pEffect->CastDamage(pReader);
}

}  // namespace torvane
