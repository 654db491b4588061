/*
 * Looks up a button icon by item type in two parallel lists, and keeps the set listed with the
 * current match from Awake to OnDestroy.
 */
#include "ui/ButtonSprite.h"

#include <algorithm>
#include <memory>

#include "content/Item.h"
#include "match/Match.h"
#include "platform/EnumField.h"

namespace torvane {

const RegisterComponent<ButtonSprite> ButtonSprite::s_Registration{{
    {"m_pItemTypeList", &ButtonSprite::m_pItemTypeList, ParseEnumName<EItemType>},
    {"m_pSpriteNameList", &ButtonSprite::m_pSpriteNameList},
    {"m_sDefaultSpriteName", &ButtonSprite::m_sDefaultSpriteName},
}};

void ButtonSprite::Awake() {
  if (Match* pMatch = Match::Instance) pMatch->m_pButtonSpriteList.push_back(this);
}

void ButtonSprite::OnDestroy() {
  if (Match* pMatch = Match::Instance) std::erase(pMatch->m_pButtonSpriteList, this);
}

SpriteHandle ButtonSprite::SpriteReplace(const Item* pItem) const {
  std::string sName = m_sDefaultSpriteName;
  if (pItem) {
    // The first entry for a type wins if it is listed twice.
    const auto found = std::find(m_pItemTypeList.begin(), m_pItemTypeList.end(), pItem->m_eItemType);
    const auto iIndex = static_cast<size_t>(found - m_pItemTypeList.begin());
    // The lists may differ in length: with three types and two names, the third type (index 2)
    // gets the default icon.
    if (found != m_pItemTypeList.end() && iIndex < m_pSpriteNameList.size()) sName = m_pSpriteNameList[iIndex];
  }
  // Without any name the caller gets a null handle.
  if (sName.empty()) return nullptr;
  return std::make_shared<const Sprite>(std::move(sName));
}

}  // namespace torvane
