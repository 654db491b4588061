/*
 * Files level objects under their quest type in the match's maps and takes them out again on
 * destruction.
 */
#include "story/QuestObjects.h"

#include <algorithm>

#include "match/Match.h"
#include "match/Point.h"
#include "platform/EnumField.h"

namespace torvane {

const RegisterComponent<QuestCompletePoint, Unit> QuestCompletePoint::s_Registration{{
    {"m_eQuestType", &QuestCompletePoint::m_eQuestType, ParseEnumName<EQuestType>},
}};
const RegisterComponent<QuestActiveGo> QuestActiveGo::s_Registration{{
    {"m_eQuestType", &QuestActiveGo::m_eQuestType, ParseEnumName<EQuestType>},
}};

void QuestCompletePoint::Start() {
  // The quest type is the key here and in OnDestroy, so it must be set before this runs and stay
  // unchanged afterwards.
  if (Match* pMatch = Point::MatchToRegisterWith(this))
    pMatch->m_pAllQuestCompletePosDict[m_eQuestType].push_back(this);
}

void QuestCompletePoint::OnDestroy() {
  // Does nothing for a point that never joined, though operator[] adds an empty list for a type
  // not yet in the map.
  if (Match* pMatch = Match::Instance) std::erase(pMatch->m_pAllQuestCompletePosDict[m_eQuestType], this);
}

void QuestActiveGo::Awake() {
  if (Match* pMatch = Point::MatchToRegisterWith(this))
    pMatch->m_pAllQuestActiveGameObjectDict[m_eQuestType].push_back(gameObject());
}

void QuestActiveGo::OnDestroy() {
  if (Match* pMatch = Match::Instance) std::erase(pMatch->m_pAllQuestActiveGameObjectDict[m_eQuestType], gameObject());
}

}  // namespace torvane
