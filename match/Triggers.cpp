/*
 * Turns trigger contacts into effects on characters and scene objects. The jump, wait and kill
 * volumes resolve the collider through TriggerCharacter and then write a mark or the health on the
 * Character they get. The other two look at the collider's own object, by tag or by layer, and
 * destroy or show an object.
 */
#include "match/Triggers.h"

#include "actors/Character.h"
#include "content/CharacterInitial.h"
#include "platform/Collider.h"
#include "platform/GameObject.h"
#include "platform/Transform.h"

namespace torvane {

const RegisterComponent<JumpTrigger> JumpTrigger::s_Registration{{}};
const RegisterComponent<WaitTrigger> WaitTrigger::s_Registration{{}};
const RegisterComponent<KillTrigger> KillTrigger::s_Registration{{}};
const RegisterComponent<DestroyOnTrigger> DestroyOnTrigger::s_Registration{{
    {"m_Tag", &DestroyOnTrigger::m_Tag},
}};
const RegisterComponent<ActiveGOTrigger> ActiveGOTrigger::s_Registration{{
    {"m_vLayerMask", &ActiveGOTrigger::m_vLayerMask},
    {"m_pGO", &ActiveGOTrigger::m_pGO},
}};

Character* TriggerCharacter(const Collider* pOther) {
  if (pOther == nullptr) return nullptr;
  // The contact may come from a collider deep in the hierarchy, so the search goes to the root; a
  // Character on an object in between is not found.
  return pOther->transform()->root()->GetComponent<Character>();
}

void JumpTrigger::OnTriggerEnter(Collider* pOther) {
  if (Character* pCharacter = TriggerCharacter(pOther)) pCharacter->m_bInJumpTrigger = true;
}

void WaitTrigger::OnTriggerEnter(Collider* pOther) {
  if (Character* pCharacter = TriggerCharacter(pOther)) pCharacter->m_bInWaitTrigger = true;
}

void WaitTrigger::OnTriggerExit(Collider* pOther) {
  if (Character* pCharacter = TriggerCharacter(pOther)) pCharacter->m_bInWaitTrigger = false;
}

void KillTrigger::Start() {
  if (Collider* pCollider = GetComponent<Collider>()) pCollider->SetEnabled(true);
}

void KillTrigger::OnTriggerEnter(Collider* pOther) { Kill(pOther); }

void KillTrigger::OnTriggerExit(Collider* pOther) { Kill(pOther); }

void KillTrigger::Kill(const Collider* pOther) {
  Character* pCharacter = TriggerCharacter(pOther);
  // A character without current data has no health to take and is passed over.
  if (pCharacter && pCharacter->m_pCurrentData) pCharacter->m_pCurrentData->SetHealth(0.0f);
}

void DestroyOnTrigger::OnTriggerEnter(Collider* pOther) {
  if (pOther && pOther->CompareTag(m_Tag)) Destroy(gameObject());
}

void ActiveGOTrigger::Awake() {
  if (m_pGO) return;
  Transform* pRoot = transform();
  if (pRoot->childCount() == 0) return;
  GameObject* pChild = pRoot->GetChild(0)->gameObject();
  m_pGO = pChild;
  // Only a child taken here is hidden; an object set beforehand keeps the state it has.
  pChild->SetActive(false);
}

void ActiveGOTrigger::OnTriggerEnter(Collider* pOther) {
  // Removal waits for the end of the frame; a second contact in it must not fire again.
  if (m_bFired || pOther == nullptr) return;
  // Layer 3 gives 1 << 3 = 8, so a mask of 10 (bits 1 and 3) lets it through, while a mask of 0
  // stops every layer.
  if ((m_vLayerMask & (1 << pOther->gameObject()->layer())) == 0) return;
  m_bFired = true;
  if (GameObject* pObject = m_pGO.Get()) pObject->SetActive(true);
  Destroy(this);
}

}  // namespace torvane
