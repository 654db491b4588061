/*
 * Caches a marker's local position when it wakes, and gives level objects one shared way to find
 * the match that reports its absence and returns null, which callers have to check.
 */
#include "match/Point.h"

#include "match/Match.h"
#include "platform/Diagnostics.h"
#include "platform/Format.h"
#include "platform/Transform.h"

namespace torvane {

const RegisterComponent<Point, Unit> Point::s_Registration{{}};

Match* Point::MatchToRegisterWith(const Component* pObject) {
  if (Match* pMatch = Match::Instance) return pMatch;
  ReportOnce(Severity::Error, pObject->TypeName(),
             Format("\"{0}\" found no match to register with; the battle will not know it", pObject->name()));
  return nullptr;
}

void Point::Awake() {
  Unit::Awake();
  m_vLocalPosCache = m_pTransform->localPosition();
}

}  // namespace torvane
