/*
 * Keeps the match's list of transmit triggers in step with the triggers in the scene.
 */
#include "match/TransmitTrigger.h"

#include <algorithm>

#include "match/LevelPoints.h"
#include "match/Match.h"
#include "match/Point.h"

namespace torvane {

const RegisterComponent<TransmitTrigger, Unit> TransmitTrigger::s_Registration{{
    {"m_pTransmitPointList", &TransmitTrigger::m_pTransmitPointList},
}};

void TransmitTrigger::Start() {
  if (Match* pMatch = Point::MatchToRegisterWith(this)) pMatch->m_pAllTransmitTriggerList.push_back(this);
}

void TransmitTrigger::OnDestroy() {
  // Without a match instance there is no list to leave, so the erase is skipped.
  if (Match* pMatch = Match::Instance) std::erase(pMatch->m_pAllTransmitTriggerList, this);
}

}  // namespace torvane
