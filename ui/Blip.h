#pragma once
// Minimap blips: a marker that follows a unit on the minimap in its side's
// colour. MinimapUi makes them; CharacterBlip follows a character (with the
// sight cone for the local player), FlagBlip a flag.

#include "match/MatchEnums.h"
#include "platform/Component.h"
#include "platform/ComponentRegistry.h"
#include "platform/Math.h"
#include "platform/Object.h"

namespace torvane {

class Character;
class Flag;
class Unit;

class Blip : public Component {
  TORVANE_COMPONENT(Blip)

  // Tints the blip with the side's colour; only a change of side tints again.
  void SetTeamColor(ETeam eTeam);
  ETeam GetTeam() const { return m_eTeam; }
  const Color& GetColor() const { return m_cColor; }
  // How often the blip has been tinted (a change of side each time).
  int32_t TintCount() const { return m_iTintCount; }

  // The unit the blip follows on the map.
  Ref<Unit> m_pFollowUnit;

 private:
  ETeam m_eTeam = ETeam::None;
  bool m_bTinted = false;
  Color m_cColor;
  int32_t m_iTintCount = 0;

  static const RegisterComponent<Blip> s_Registration;
};

class CharacterBlip : public Blip {
  TORVANE_COMPONENT(CharacterBlip)

  // Binds the blip to the character: its team colour, the unit it follows,
  // and the sight cone when the character is the local player.
  void Setup(Character* pCharacter);

  bool m_bShowSight = false;

 private:
  static const RegisterComponent<CharacterBlip, Blip> s_Registration;
};

class FlagBlip : public Blip {
  TORVANE_COMPONENT(FlagBlip)

  Ref<Flag> m_pFlag;

 private:
  static const RegisterComponent<FlagBlip, Blip> s_Registration;
};

}  // namespace torvane
