/*
 * Draws the grade tints and type icons of recycled list rows and cells. SetGrade goes through
 * ApplyGrade, which takes its colours from GradeColors; SetIconImageInfo goes through ApplyIcon,
 * which asks ItemTypeIcon or CharacterTypeIcon for a sprite. Those two look in a ResourceCache
 * dictionary first and, on a miss, read the sprite path out of the template's data. The shown
 * grade, icon type and active flag kept in each view decide whether a step runs, so changing one
 * without its widget makes the next update skip wrongly.
 */
#include "ui/ListCellViews.h"

#include <string>

#include "actors/Character.h"
#include "content/CharacterInitial.h"
#include "content/Item.h"
#include "content/ItemInitial.h"
#include "content/StackItem.h"
#include "core/AssetPathTool.h"
#include "core/ResourceCache.h"
#include "core/StaticInfo.h"
#include "platform/Diagnostics.h"
#include "platform/EnumNames.h"
#include "platform/GameObject.h"
#include "platform/Template.h"
#include "platform/TemplateData.h"

namespace torvane {

const RegisterComponent<IndexActiveRowView, CellView> IndexActiveRowView::s_Registration{{}};
const RegisterComponent<IndexGradeActiveRowView, IndexActiveRowView> IndexGradeActiveRowView::s_Registration{{
    {"m_pIconBGImage", &IndexGradeActiveRowView::m_pIconBGImage},
    {"m_pGradeImage", &IndexGradeActiveRowView::m_pGradeImage},
    {"m_pIconImage", &IndexGradeActiveRowView::m_pIconImage},
}};
const RegisterComponent<IndexGradeActiveItemRowView, IndexGradeActiveRowView>
    IndexGradeActiveItemRowView::s_Registration{{}};
const RegisterComponent<IndexGradeActiveCharacterRowView, IndexGradeActiveRowView>
    IndexGradeActiveCharacterRowView::s_Registration{{}};
const RegisterComponent<IndexGradeCellView> IndexGradeCellView::s_Registration{{
    {"m_pGradeImage", &IndexGradeCellView::m_pGradeImage},
    {"m_pBackGroundImage", &IndexGradeCellView::m_pBackGroundImage},
}};
const RegisterComponent<IndexGradeItemCellView, IndexGradeCellView> IndexGradeItemCellView::s_Registration{{
    {"m_pIconImage", &IndexGradeItemCellView::m_pIconImage},
}};
const RegisterComponent<IndexGradeCharacterCellView, IndexGradeCellView> IndexGradeCharacterCellView::s_Registration{{
    {"m_pIconImage", &IndexGradeCharacterCellView::m_pIconImage},
}};
const RegisterComponent<IndexGradeStackItemCellView, IndexGradeCellView> IndexGradeStackItemCellView::s_Registration{{
    {"m_pIconImage", &IndexGradeStackItemCellView::m_pIconImage},
}};

// ---- Grades and icons -------------------------------------------------------

namespace {
struct GradeTint {
  EGrade eGrade;
  Color cFrame;
  Color cBackGround;
};
// Searched by eGrade, so the order of the rows does not matter. A grade without a row here, such
// as None, makes GradeColors return false.
constexpr GradeTint kGradeTints[] = {
    {EGrade::Gray, StaticInfo::GradeColorGray, StaticInfo::GradeBackGroundColorGray},
    {EGrade::White, StaticInfo::GradeColorWhite, StaticInfo::GradeBackGroundColorWhite},
    {EGrade::Green, StaticInfo::GradeColorGreen, StaticInfo::GradeBackGroundColorGreen},
    {EGrade::Blue, StaticInfo::GradeColorBlue, StaticInfo::GradeBackGroundColorBlue},
    {EGrade::Purple, StaticInfo::GradeColorPurple, StaticInfo::GradeBackGroundColorPurple},
    {EGrade::Red, StaticInfo::GradeColorRed, StaticInfo::GradeBackGroundColorRed},
    {EGrade::Yellow, StaticInfo::GradeColorYellow, StaticInfo::GradeBackGroundColorYellow},
};
}  // namespace

// cBackGround is written in both cases but cFrame only on a match, so callers must test the result
// before using the frame colour.
bool GradeColors(EGrade eGrade, Color& cFrame, Color& cBackGround) {
  for (const GradeTint& tint : kGradeTints) {
    if (tint.eGrade != eGrade) continue;
    cFrame = tint.cFrame;
    cBackGround = tint.cBackGround;
    return true;
  }
  cBackGround = StaticInfo::GradeBackGroundColorNone;
  return false;
}

namespace {

// Tints a frame and a background for the grade, when it changed.
void ApplyGrade(EGrade& eShown, EGrade eGrade, Image* pFrame, Image* pBackGround) {
  if (eShown == eGrade) return;
  // Recorded even when an image is null: setting Blue twice paints once, and the second call
  // returns above.
  eShown = eGrade;
  Color cFrame;
  Color cBackGround;
  const bool bFramed = GradeColors(eGrade, cFrame, cBackGround);
  if (bFramed && pFrame) pFrame->SetColor(cFrame);
  if (pBackGround) pBackGround->SetColor(cBackGround);
}

// Found says that the component exists, not that it names a sprite; the icon may still be null.
enum class IconSource : uint8_t { Found, NoTemplate, NoComponent };

// The authored icon of the template's component of type C (or derived):
// read from the template itself, nothing is built.
template <class C>
IconSource TemplateIcon(const std::string& sPath, SpriteHandle& pIcon) {
  const TemplateHandle pTemplate = ResourceCache::Load<Template>(sPath);
  // The empty check must come before front() below, which is undefined on an empty list.
  if (!pTemplate || pTemplate->data().pNodes.empty()) return IconSource::NoTemplate;
  const ComponentType* pWanted = ComponentRegistry::Find(typeid(C));
  // Only the first node is searched, so a component placed on a later node counts as NoComponent.
  for (const detail::TemplateData::ComponentData& c : pTemplate->data().pNodes.front().pComponents) {
    bool bIsC = false;
    // Climbs from the component's own type through its bases. A type derived directly from Item
    // fails the first comparison and matches on the second.
    for (const ComponentType* t = c.pType; t && !bIsC; t = t->base()) bIsC = t == pWanted;
    if (!bIsC) continue;
    for (const detail::TemplateData::Value& v : c.pValues) {
      // The kind test must stay ahead of the cast below, because static_cast does not check what
      // pValue points to.
      if (v.pSpec->sName != "m_pIconSprite" || v.pSpec->eKind != FieldKind::AssetPath) continue;
      const auto* pPath = static_cast<const AssetPath*>(v.pValue.get());
      if (!pPath->empty()) pIcon = std::make_shared<const Sprite>(pPath->path);
    }
    // The first matching component ends the search, even if its path was empty and pIcon was left
    // unset.
    return IconSource::Found;
  }
  return IconSource::NoComponent;
}

template <class C, class E, class Dict>
SpriteHandle TypeIcon(E eAssetType, Dict& pDict, const std::string& sPath, const char* sComponent) {
  // A stored entry may be a null icon; it still counts as a hit and saves another template load.
  if (const auto found = pDict.find(eAssetType); found != pDict.end()) return found->second;
  SpriteHandle pIcon;
  switch (TemplateIcon<C>(sPath, pIcon)) {
    case IconSource::Found: break;
    // Both failure cases return before the emplace, so the type stays uncached and a later request
    // tries the template again, while ReportOnce keeps the log from filling.
    case IconSource::NoTemplate:
      ReportOnce(Severity::Error, "ListCellViews", "no template at \"" + sPath + "\" for an icon");
      return nullptr;
    case IconSource::NoComponent:
      ReportOnce(Severity::Error, "ListCellViews",
                 "the template \"" + sPath + "\" has no " + sComponent + " component: no icon");
      return nullptr;
  }
  // Reached only after Found. A null icon is stored too, which marks the type as looked up.
  pDict.emplace(eAssetType, pIcon);
  return pIcon;
}

std::string ItemPath(EItemType e) {
  const AssetPathTool* pTool = AssetPathTool::Instance();
  // Without an AssetPathTool instance the path is the folder plus the enum name, so a value named
  // Foo would give "Item/Foo".
  return pTool ? pTool->GetItemTypePath(e) : "Item/" + EnumToString(e);
}

std::string CharacterPath(ECharacterType e) {
  const AssetPathTool* pTool = AssetPathTool::Instance();
  return pTool ? pTool->GetCharacterTypePath(e) : "Character/" + EnumToString(e);
}

// Puts the icon of the asset type on the image, unless it shows already.
template <class E, class F>
void ApplyIcon(E& eShown, E eAssetType, Image* pImage, F fnIcon) {
  // eShown starts as None in the views, so asking a fresh view for None looks nothing up.
  if (eShown == eAssetType) return;
  // Set before the lookup, so a type whose icon failed is not tried again by this view until it
  // has shown another type. The null result still goes to SetSprite in place of the previous
  // entry's icon.
  eShown = eAssetType;
  if (pImage) pImage->SetSprite(fnIcon(eAssetType));
}

}  // namespace

SpriteHandle ItemTypeIcon(EItemType eAssetType) {
  // The path argument is built on each call, even when the dictionary already holds the type.
  return TypeIcon<Item>(eAssetType, ResourceCache::Instance().m_pItemSpriteDict, ItemPath(eAssetType), "Item");
}

SpriteHandle CharacterTypeIcon(ECharacterType eAssetType) {
  return TypeIcon<Character>(eAssetType, ResourceCache::Instance().m_pCharacterSpriteDict, CharacterPath(eAssetType),
                             "Character");
}

// ---- Rows -------------------------------------------------------------------

void IndexActiveRowView::SetActiveGO(bool bActive) {
  // Compares with the stored flag, not with the object's real state, so switching the object
  // elsewhere would put the two out of step.
  if (m_bActiveGO == bActive) return;
  m_bActiveGO = bActive;
  gameObject()->SetActive(bActive);
}

void IndexGradeActiveRowView::SetGrade(EGrade eGrade) {
  ApplyGrade(m_eGrade, eGrade, m_pGradeImage.Get(), m_pIconBGImage.Get());
}

void IndexGradeActiveItemRowView::SetIconImageInfo() {
  // With no definition the old icon stays, and m_eIconItemType still describes it.
  if (!m_pItemInitial) return;
  ApplyIcon(m_eIconItemType, m_pItemInitial->m_eAssetItemType, m_pIconImage.Get(), ItemTypeIcon);
}

void IndexGradeActiveCharacterRowView::SetIconImageInfo() {
  if (!m_pCharacterInitial) return;
  // Compared by asset type, so moving to another character definition with the same asset type
  // keeps the sprite.
  ApplyIcon(m_eIconCharacterType, m_pCharacterInitial->m_eAssetCharacterType, m_pIconImage.Get(), CharacterTypeIcon);
}

// ---- Cells ------------------------------------------------------------------

void IndexGradeCellView::SetGrade(EGrade eGrade) {
  ApplyGrade(m_eGrade, eGrade, m_pGradeImage.Get(), m_pBackGroundImage.Get());
}

void IndexGradeItemCellView::SetIconImageInfo() {
  if (!m_pItemInitial) return;
  ApplyIcon(m_eIconItemType, m_pItemInitial->m_eAssetItemType, m_pIconImage.Get(), ItemTypeIcon);
}

void IndexGradeCharacterCellView::SetIconImageInfo() {
  if (!m_pCharacterInitial) return;
  ApplyIcon(m_eIconCharacterType, m_pCharacterInitial->m_eAssetCharacterType, m_pIconImage.Get(), CharacterTypeIcon);
}

void IndexGradeStackItemCellView::SetIconImageInfo() {
  // The entry and its definition can each be null, and both are tested before the asset type is
  // read.
  if (!m_pStackItem || !m_pStackItem->m_pItemInitial) return;
  ApplyIcon(m_eIconItemType, m_pStackItem->m_pItemInitial->m_eAssetItemType, m_pIconImage.Get(), ItemTypeIcon);
}

}  // namespace torvane
