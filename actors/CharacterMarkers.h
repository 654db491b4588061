#pragma once
// Marker classes: component types that templates name so that a villager, a
// zombie or a corpse is told apart by its type. They add no behaviour; the
// settings they carry are the content designer's and nothing reads them yet.

#include <cstdint>
#include <vector>

#include "actors/Role.h"
#include "actors/Unit.h"
#include "platform/Object.h"
#include "platform/Template.h"

namespace torvane {

class GameObject;

class Villager : public Role {
  TORVANE_COMPONENT(Villager)
  // Extra body detail of the model (hair, hat) and how many lines it talks.
  Ref<GameObject> m_pBodyDetail;
  int32_t m_iTalkCount = 0;

 private:
  static const RegisterComponent<Villager, Role> s_Registration;
};

class VillagerSpecial : public Villager {
  TORVANE_COMPONENT(VillagerSpecial)

 private:
  static const RegisterComponent<VillagerSpecial, Villager> s_Registration;
};

class VillagerChild : public Villager {
  TORVANE_COMPONENT(VillagerChild)

 private:
  static const RegisterComponent<VillagerChild, Villager> s_Registration;
};

class Zombie : public Role {
  TORVANE_COMPONENT(Zombie)
  // Sounds of a zombie standing about and of its scream.
  std::vector<AssetPath> m_pIdleAudioClipArray;
  AssetPath m_pScreamAudioClip;

 private:
  static const RegisterComponent<Zombie, Role> s_Registration;
};

class PlatformRole : public Role {
  TORVANE_COMPONENT(PlatformRole)

 private:
  static const RegisterComponent<PlatformRole, Role> s_Registration;
};

// A body left in the scene.
class Corps : public Unit {
  TORVANE_COMPONENT(Corps)

 private:
  static const RegisterComponent<Corps, Unit> s_Registration;
};

}  // namespace torvane
