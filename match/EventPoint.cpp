/*
 * Hands the point and its m_iData to the hub on start; the event type and object list are only
 * registered as scene fields.
 */
#include "match/EventPoint.h"

#include "core/EventPointHub.h"
#include "platform/EnumField.h"

namespace torvane {

const RegisterComponent<EventPoint, Point> EventPoint::s_Registration{{
    {"m_eEventType", &EventPoint::m_eEventType, ParseEnumName<EEventType>},
    {"m_iData", &EventPoint::m_iData},
    {"m_pAcitveGoArray", &EventPoint::m_pAcitveGoArray},
}};

void EventPoint::Start() { EventPointHub::Instance().OnEventPointStart(this, m_iData); }

}  // namespace torvane
