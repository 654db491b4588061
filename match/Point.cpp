#include "match/Point.h"

#include "platform/Transform.h"

namespace torvane {

const RegisterComponent<Point, Unit> Point::s_Registration{{}};

void Point::Awake() {
  Unit::Awake();
  m_vLocalPosCache = m_pTransform->localPosition();
}

}  // namespace torvane
