#pragma once
// A living character (or role) made in code for a battle test: placed,
// on its side, with the test's definition and full health, and listed in
// the match's registry.

#include <cstdint>
#include <string>

#include "actors/Character.h"
#include "content/CharacterInitial.h"
#include "match/Match.h"
#include "platform/GameObject.h"
#include "platform/Transform.h"

namespace torvane::test {

template <class C = Character>
C* SpawnCharacter(Match& match, const CharacterInitial& definition, int32_t iId, const std::string& sName, ETeam eTeam,
                  Vector3 vPosition) {
  GameObject* pObject = GameObject::Create(sName);
  pObject->transform()->SetLocalPosition(vPosition);
  C* pCharacter = pObject->template AddComponent<C>();
  pCharacter->m_eTeam = eTeam;
  pCharacter->m_iId = iId;
  pCharacter->m_pInitialData = &definition;
  pCharacter->m_pCurrentData->m_fHealth = 100.0f;
  match.m_pAllCharacterDict[eTeam].push_back(pCharacter);
  return pCharacter;
}

}  // namespace torvane::test
