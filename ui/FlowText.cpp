/*
 * Moves a pooled text upwards each frame and returns it to its pool when its time is over.
 */
#include "ui/FlowText.h"

#include "core/GameManager.h"
#include "core/StaticInfo.h"
#include "platform/GameObject.h"
#include "platform/Transform.h"
#include "platform/ui/RectTransform.h"

namespace torvane {

const RegisterComponent<FlowText, PoolMonoBase> FlowText::s_Registration{{
    {"m_pText", &FlowText::m_pText},
}};

void FlowText::Update() {
  Transform* t = transform();
  // The local rotation turns the step, so a tilted text rises along its tilt; 0.05 seconds gives 4
  // units.
  const Vector3 vStep = t->localRotation() * (StaticInfo::m_vUp * (GameManager::m_fDeltaTime * RiseSpeed));
  if (RectTransform* pRect = GetComponent<RectTransform>())
    pRect->SetLocalPosition(t->localPosition() + vStep);
  else
    t->SetLocalPosition(t->localPosition() + vStep);
  if (m_fCollectTime < GameManager::m_fTime) Collect();
}

}  // namespace torvane
