/*
 * Copies object trees and runs a recycling vertical list on top of those copies. A reload asks the
 * delegate for the count and sizes, builds a table of offsets and ends in Refresh, as scrolling
 * does. Refresh finds the visible range, retires views that left it and asks the delegate for
 * cells that entered; GetCellView then serves the delegate a waiting view or a new clone.
 * Scrolling reuses the table of the last reload, so changed counts or sizes need another reload.
 */
#include "platform/ui/ListView.h"

#include <algorithm>
#include <utility>

#include "platform/Diagnostics.h"
#include "platform/GameObject.h"
#include "platform/Transform.h"
#include "platform/ui/RectTransform.h"

namespace torvane {

const RegisterComponent<CellView> CellView::s_Registration{{}};
const RegisterComponent<Scroller> Scroller::s_Registration{{
    {"paddingTop", &Scroller::m_fPaddingTop},
    {"paddingBottom", &Scroller::m_fPaddingBottom},
    {"spacing", &Scroller::m_fSpacing},
}};

// ---- Copying objects --------------------------------------------------------

namespace {

using ObjectMap = std::vector<std::pair<const Object*, Object*>>;

Object* Mapped(const ObjectMap& pMap, const Object* pOriginal) {
  for (const auto& [pFrom, pTo] : pMap)
    if (pFrom == pOriginal) return pTo;
  return nullptr;
}

// Works depth first and records each original with its copy in pMap. References are left as fnCopy
// made them; CloneObject repoints them once the map is complete.
void CopyTree(const GameObject& original, GameObject& copy, ObjectMap& pMap,
              std::vector<std::pair<const Component*, Component*>>& pComponents) {
  pMap.emplace_back(&original, &copy);
  copy.SetTag(original.tag());
  copy.SetLayer(original.layer());
  for (const auto& c : original.components()) {
    if (c.get() == original.transform() || c->IsDestroying()) continue;
    const ComponentType* pType = ComponentRegistry::Find(c->TypeName());
    if (!pType || !pType->canAdd()) {
      ReportOnce(Severity::Error, "CloneObject",
                 std::string("a component of unregistered type \"") + c->TypeName() + "\" is not copied");
      continue;
    }
    Component* pNew = copy.AddComponent(pType->Create());
    if (!pNew) continue;
    // Fields are listed per class, so the walk up the base types is what brings inherited ones
    // along.
    for (const ComponentType* t = pType; t; t = t->base())
      for (const FieldSpec& f : t->fields()) f.fnCopy(f.fnAddress(pNew), f.fnAddress(c.get()));
    pNew->SetEnabled(c->enabled());
    pMap.emplace_back(c.get(), pNew);
    pComponents.emplace_back(c.get(), pNew);
  }
  for (Transform* pChild : original.transform()->children()) {
    const GameObject& childOriginal = *pChild->gameObject();
    if (childOriginal.IsDestroying()) continue;
    GameObject* pChildCopy = GameObject::Create(childOriginal.name(), copy.scene());
    pChildCopy->transform()->SetParent(copy.transform(), false);
    pChildCopy->transform()->SetLocalPosition(pChild->localPosition());
    pChildCopy->transform()->SetLocalRotation(pChild->localRotation());
    pChildCopy->transform()->SetLocalScale(pChild->localScale());
    pChildCopy->SetActive(childOriginal.activeSelf());
    CopyTree(childOriginal, *pChildCopy, pMap, pComponents);
  }
}

// Points a copied reference into the copy when its target was copied.
void Remap(const FieldSpec& f, void* pValue, const ObjectMap& pMap) {
  // The copied value still names the original target, which is the key to look up. Without an
  // entry the reference stays as it is.
  Object* pTarget = f.fnTarget ? f.fnTarget(pValue) : nullptr;
  if (!pTarget) return;
  Object* pCopy = Mapped(pMap, pTarget);
  if (!pCopy) return;
  if (auto* pObject = dynamic_cast<GameObject*>(pCopy))
    f.fnAssign(pValue, pObject, nullptr);
  else if (auto* pComponent = dynamic_cast<Component*>(pCopy))
    f.fnAssign(pValue, pComponent->gameObject(), pComponent);
}

}  // namespace

GameObject* CloneObject(const GameObject& original, Transform* parent, bool bActive) {
  GameObject* pRoot = GameObject::Create(original.name(), original.scene());
  // Built inactive: every field and reference is in place before any Awake.
  pRoot->SetActive(false);
  if (parent) pRoot->transform()->SetParent(parent, false);
  const Transform* t = original.transform();
  pRoot->transform()->SetLocalPosition(t->localPosition());
  pRoot->transform()->SetLocalRotation(t->localRotation());
  pRoot->transform()->SetLocalScale(t->localScale());

  ObjectMap pMap;
  std::vector<std::pair<const Component*, Component*>> pComponents;
  CopyTree(original, *pRoot, pMap, pComponents);
  // A second pass, since a field may refer to an object the walk reached only later, such as a
  // parent's reference to its child.
  for (const auto& [pFrom, pTo] : pComponents) {
    const ComponentType* pType = ComponentRegistry::Find(pTo->TypeName());
    for (const ComponentType* ty = pType; ty; ty = ty->base())
      for (const FieldSpec& f : ty->fields()) {
        if (f.eElementKind != FieldKind::Reference) continue;
        void* pValue = f.fnAddress(pTo);
        if (f.eKind != FieldKind::List) {
          Remap(f, pValue, pMap);
        } else if (f.fnListSize && f.fnElement) {
          for (size_t i = 0, n = f.fnListSize(pValue); i < n; ++i) Remap(f, f.fnElement(pValue, i), pMap);
        }
      }
  }
  pRoot->SetActive(bActive || original.activeSelf());
  return pRoot;
}

// ---- Scroller ---------------------------------------------------------------

float Scroller::viewportSize() const {
  const RectTransform* pRect = GetComponent<RectTransform>();
  return pRect ? std::max(0.0f, pRect->rect().height) : 0.0f;
}

float Scroller::ScrollSize() const { return std::max(0.0f, m_fContentSize - viewportSize()); }

float Scroller::NormalizedScrollPosition() const {
  const float fSize = ScrollSize();
  return fSize > 0.0f ? m_fScrollPosition / fSize : 0.0f;
}

CellView* Scroller::GetCellView(CellView* pTemplate) {
  if (!pTemplate) return nullptr;
  // The view that showed the cell asked for last time, else any of the template.
  std::size_t iFound = m_pWaiting.size();
  for (std::size_t i = m_pWaiting.size(); i-- > 0;) {
    CellView* pView = m_pWaiting[i].Get();
    if (!pView || pView->m_pTemplate != pTemplate) continue;
    if (iFound == m_pWaiting.size()) iFound = i;
    if (pView->dataIndex == m_iRequested) {
      iFound = i;
      break;
    }
  }
  if (iFound < m_pWaiting.size()) {
    const std::size_t i = iFound;
    CellView* pView = m_pWaiting[i].Get();
    std::swap(m_pWaiting[i], m_pWaiting.back());
    m_pWaiting.pop_back();
    pView->gameObject()->SetActive(true);
    return pView;
  }
  GameObject* pObject = CloneObject(*pTemplate->gameObject(), transform(), true);
  pObject->SetActive(true);
  CellView* pView = pObject->GetComponent<CellView>();
  if (!pView) {
    Report(Severity::Error, "Scroller", "the cell template \"" + pTemplate->name() + "\" copies without its view");
    Destroy(pObject);
    return nullptr;
  }
  pView->m_pTemplate = pTemplate;
  ++m_iCreated;
  return pView;
}

// dataIndex is left alone: GetCellView compares it with m_iRequested to give a view back to the
// cell it last showed.
void Scroller::Recycle(const Ref<CellView>& pView) {
  if (!pView) return;
  pView->gameObject()->SetActive(false);
  m_pWaiting.push_back(pView);
}

// Views are retired before the delegate is asked, so Refresh finds none active and requests every
// visible cell anew. With no delegate or a negative count the content is just the two paddings.
void Scroller::ReloadData(float fNormalizedPosition) {
  for (const Ref<CellView>& pView : m_pActive) Recycle(pView);
  m_pActive.clear();
  const int32_t iCount = m_pDelegate ? std::max(0, m_pDelegate->GetNumberOfCells(this)) : 0;
  m_pOffsets.resize(static_cast<std::size_t>(iCount));
  m_pSizes.resize(static_cast<std::size_t>(iCount));
  float fAt = m_fPaddingTop;
  for (int32_t i = 0; i < iCount; ++i) {
    const float fSize = std::max(0.0f, m_pDelegate->GetCellViewSize(this, i));
    m_pOffsets[static_cast<std::size_t>(i)] = fAt;
    m_pSizes[static_cast<std::size_t>(i)] = fSize;
    // Three cells of 100 with spacing 10 and paddings of 5 start at 5, 115 and 225; the last adds
    // no spacing, so fAt ends at 325 and the content is 330 high.
    fAt += fSize + (i + 1 < iCount ? m_fSpacing : 0.0f);
  }
  m_fContentSize = fAt + m_fPaddingBottom;
  // ScrollSize reads m_fContentSize, so this must follow the line above. Content of 330 in a view
  // of 200 at 0.5 starts at 65.
  m_fScrollPosition = Mathf::Clamp01(fNormalizedPosition) * ScrollSize();
  Refresh();
}

void Scroller::SetScrollPosition(float fPosition) {
  m_fScrollPosition = std::clamp(fPosition, 0.0f, ScrollSize());
  Refresh();
}

// Binary search that relies on cell bottoms not decreasing with the index, as with a spacing of 0
// or more. With bottoms at 100, 210 and 320, a top of 150 gives cell 1, and so does 100, because a
// bottom level with the top counts as past. If no cell qualifies the result is the cell count.
int32_t Scroller::FirstVisible(float fTop) const {
  // The first cell whose bottom lies below the top of the view.
  int32_t iLow = 0;
  int32_t iHigh = numberOfCells();
  while (iLow < iHigh) {
    const int32_t iMid = (iLow + iHigh) / 2;
    const std::size_t m = static_cast<std::size_t>(iMid);
    if (m_pOffsets[m] + m_pSizes[m] <= fTop)
      iLow = iMid + 1;
    else
      iHigh = iMid;
  }
  return iLow;
}

void Scroller::Refresh() {
  const float fTop = m_fScrollPosition;
  const float fBottom = fTop + viewportSize();
  const int32_t iCount = numberOfCells();
  const int32_t iFirst = FirstVisible(fTop);
  // Starting one below iFirst keeps the range empty when nothing is visible. With offsets 0, 110,
  // 220, 330, 440 and a view from 150 to 350, the range is 1 to 3.
  int32_t iLast = iFirst - 1;
  while (iLast + 1 < iCount && m_pOffsets[static_cast<std::size_t>(iLast + 1)] < fBottom) ++iLast;

  // Views that left the range are recycled before any new cell is requested, so one refresh can
  // move a view from one end of the list to the other.
  m_pStillActive.clear();
  for (const Ref<CellView>& pView : m_pActive) {
    if (pView && pView->dataIndex >= iFirst && pView->dataIndex <= iLast)
      m_pStillActive.push_back(pView);
    else
      Recycle(pView);
  }
  m_pActive.clear();
  std::size_t k = 0;
  for (int32_t i = iFirst; i <= iLast; ++i) {
    CellView* pView = nullptr;
    // Kept views are in index order, as m_pActive was filled that way, so one cursor is enough to
    // match them to cells.
    if (k < m_pStillActive.size() && m_pStillActive[k] && m_pStillActive[k]->dataIndex == i) {
      pView = m_pStillActive[k++].Get();
    } else if (m_pDelegate) {
      m_iRequested = i;
      pView = m_pDelegate->GetCellView(this, i, i);
      m_iRequested = -1;
    }
    // A cell without a view is missing from m_pActive, so the next Refresh with it in range asks
    // again.
    if (!pView) continue;
    pView->dataIndex = i;
    pView->cellIndex = i;
    if (RectTransform* pRect = pView->GetComponent<RectTransform>()) {
      const std::size_t u = static_cast<std::size_t>(i);
      // Only vertical values are overwritten; the view keeps its horizontal layout. Anchor and
      // pivot at 1 measure from the top edge, and y points up, so an offset of 220 at scroll
      // position 150 becomes y = -70.
      pRect->SetAnchors({pRect->anchorMin().x, 1.0f}, {pRect->anchorMax().x, 1.0f});
      pRect->SetPivot({pRect->pivot().x, 1.0f});
      pRect->SetAnchoredPosition({pRect->anchoredPosition().x, -(m_pOffsets[u] - fTop)});
      pRect->SetSizeDelta({pRect->sizeDelta().x, m_pSizes[u]});
    }
    m_pActive.emplace_back(pView);
  }
}

CellView* Scroller::GetCellViewAtDataIndex(int32_t iDataIndex) const {
  for (const Ref<CellView>& pView : m_pActive)
    if (pView && pView->dataIndex == iDataIndex) return pView.Get();
  return nullptr;
}

}  // namespace torvane
