#pragma once
// The label over a character: its name in its side's colour and a state icon.

#include <string>

#include "match/MatchEnums.h"
#include "platform/Component.h"
#include "platform/ComponentRegistry.h"
#include "platform/Math.h"
#include "platform/Object.h"
#include "ui/StatetInfo.h"

namespace torvane {

class Character;
class GameObject;
class RectTransform;

class InfoUICharacter : public Component {
  TORVANE_COMPONENT(InfoUICharacter)

  // Follows the character, in its team's colour.
  void Init(Character* pCharacter);
  // A nickname drawn for the game language.
  void SetRandomName();
  void SetTeamColor(ETeam eTeam);
  // Lock while locked on, None otherwise (the icon hides).
  void StatetInfo(EStatetInfo eStatetInfo);
  EStatetInfo GetStatetInfo() const { return m_eStatetInfo; }
  const Color& GetNameColor() const { return m_cNameColor; }

  std::string m_sName;
  Ref<RectTransform> m_pRectTransform;
  Ref<GameObject> m_pStatetInfoImage;
  Ref<Character> m_pCharacter;

 private:
  EStatetInfo m_eStatetInfo = EStatetInfo::None;
  Color m_cNameColor;

  static const RegisterComponent<InfoUICharacter> s_Registration;
};

}  // namespace torvane
