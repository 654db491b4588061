#pragma once
// Consumables: items a role uses up one unit at a time, on itself or on a
// living mate of its team. A use has three moments: the start (the role
// begins its use animation and is held still), the medicine event of that
// animation (the effect happens, exactly once per unit) and the refill a
// moment later (the role takes the next unit of the same backpack slot into
// its hand). The kinds differ in the animation they ask for, the effect and
// the refill delay; the amounts come from the item's definition.
//
// Every amount of health a consumable adds includes the user's heal bonus
// (Role::MaxHeal), also when it is used on a mate: the bonus is the healer's.

#include "content/Item.h"

namespace torvane {

class Character;
class Role;

class Medicine : public Item {
  TORVANE_COMPONENT(Medicine)

  // The role starts using the item in its hand.
  void OnChargeStart() override;
  // The effect, at the medicine event of the use animation; bOnSelf when the
  // user has no target. Nothing here.
  virtual void OnMedicineEvent(bool bOnSelf);
  // The start of a use: the user stops where it stands and both it and its
  // target are held for the use time; the kinds add their animation.
  virtual void Heal();

  // Seconds the user is held when using the item on itself, and seconds user
  // and target are held when it is used on another (template values).
  float m_fUseForSelfTime = 2.0f;
  float m_fUseForOtherTime = 3.0f;

 protected:
  Role* User() const { return m_pOwner.Get(); }
  // The mate being treated; null when the item is used on the user itself.
  Character* Target() const;
  // Who the effect reaches: the user on itself, else its target.
  Character* Receiver(bool bOnSelf) const;
  // Picks the use animation (self or mate).
  void SetUseAnimation(int32_t iOnSelf, int32_t iOnMate);
  // Arms the user's slot re-arming so that the next unit of this item's slot
  // comes into the hand after the delay; with bOnlyWhenDrawn, only while the
  // user is drawn for the camera.
  void Refill(float fDelay, bool bOnlyWhenDrawn);
  // The HUD's health bar, when the receiver is someone else and is the
  // local player.
  void RefreshOtherPlayerHealth(Character* pReceiver) const;

 private:
  static const RegisterComponent<Medicine, Item> s_Registration;
};

// Restores health to a fraction of the maximum (no clamp to the maximum).
class Medkit : public Medicine {
  TORVANE_COMPONENT(Medkit)
  void Heal() override;
  void OnMedicineEvent(bool bOnSelf) override;

 private:
  static const RegisterComponent<Medkit, Medicine> s_Registration;
};

// Adds health while below a ceiling; one bandage may carry it past.
class Bandage : public Medicine {
  TORVANE_COMPONENT(Bandage)
  void Heal() override;
  void OnMedicineEvent(bool bOnSelf) override;

 private:
  static const RegisterComponent<Bandage, Medicine> s_Registration;
};

// Health over time; replaces a running course.
class PainKiller : public Medicine {
  TORVANE_COMPONENT(PainKiller)
  void Heal() override;
  void OnMedicineEvent(bool bOnSelf) override;

 private:
  static const RegisterComponent<PainKiller, Medicine> s_Registration;
};

// Adrenaline: a large heal at once, then a slow loss.
class Syringe : public Medicine {
  TORVANE_COMPONENT(Syringe)
  void Heal() override;
  void OnMedicineEvent(bool bOnSelf) override;

 private:
  static const RegisterComponent<Syringe, Medicine> s_Registration;
};

// Experience and one effect chosen by the definition's buff type.
class Food : public Medicine {
  TORVANE_COMPONENT(Food)
  void Heal() override;
  void OnMedicineEvent(bool bOnSelf) override;

 private:
  static const RegisterComponent<Food, Medicine> s_Registration;
};

// Gives back every spent talent point of the reader's saved record.
class TalentPointResetBook : public Medicine {
  TORVANE_COMPONENT(TalentPointResetBook)
  void Heal() override;
  void OnMedicineEvent(bool bOnSelf) override;

 private:
  static const RegisterComponent<TalentPointResetBook, Medicine> s_Registration;
};

}  // namespace torvane
