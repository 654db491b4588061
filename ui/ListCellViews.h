#pragma once
// The views every list row and cell is built on. Views are recycled by the
// list view, so each drawing step compares with what the view shows already
// and does nothing when it is unchanged; icons are taken from their item or
// character template once per run and kept in the ResourceCache by type.
//
//   IndexActiveRowView            a row that knows its data index and whether it is shown
//     IndexGradeActiveRowView     + grade frame, icon background and icon
//       IndexGradeActiveItemRowView, IndexGradeActiveCharacterRowView
//   IndexGradeCellView            a cell inside a row or panel, with a grade frame
//     IndexGradeItemCellView, IndexGradeCharacterCellView, IndexGradeStackItemCellView
//
// A concrete row sets its data index and ActiveGO first, then the definition
// it shows, the grade, its own texts, and finally SetIconImageInfo.

#include <cstdint>
#include <memory>

#include "content/CharacterEnums.h"
#include "content/ItemEnums.h"
#include "platform/Component.h"
#include "platform/ComponentRegistry.h"
#include "platform/Math.h"
#include "platform/Sprite.h"
#include "platform/ui/ListView.h"
#include "platform/ui/Widgets.h"

namespace torvane {

class ItemInitial;
class CharacterInitial;
class StackItem;

// The frame and background tints of a grade; false for None and any value
// outside Gray..Yellow, which have the no-grade background and no frame.
bool GradeColors(EGrade eGrade, Color& cFrame, Color& cBackGround);
// The icon of an item or character type from its template (cached by type);
// null when the template has none. A template without its Item or
// Character is reported once.
SpriteHandle ItemTypeIcon(EItemType eAssetType);
SpriteHandle CharacterTypeIcon(ECharacterType eAssetType);

// ---- Rows -------------------------------------------------------------------

class IndexActiveRowView : public CellView {
  TORVANE_COMPONENT(IndexActiveRowView)

  // Activates or deactivates the row's object when the value changes.
  void SetActiveGO(bool bActive);

  int32_t m_iDataIndex = 0;
  bool m_bActiveGO = false;

 private:
  static const RegisterComponent<IndexActiveRowView, CellView> s_Registration;
};

class IndexGradeActiveRowView : public IndexActiveRowView {
  TORVANE_COMPONENT(IndexGradeActiveRowView)

  // Tints the frame and the icon background (None: only the background).
  void SetGrade(EGrade eGrade);

  Ref<Image> m_pIconBGImage;
  Ref<Image> m_pGradeImage;
  Ref<Image> m_pIconImage;
  EGrade m_eGrade = EGrade::None;

 private:
  static const RegisterComponent<IndexGradeActiveRowView, IndexActiveRowView> s_Registration;
};

class IndexGradeActiveItemRowView : public IndexGradeActiveRowView {
  TORVANE_COMPONENT(IndexGradeActiveItemRowView)

  // The icon of m_pItemInitial's asset type, unless it shows already.
  void SetIconImageInfo();

  const ItemInitial* m_pItemInitial = nullptr;
  EItemType m_eItemType = EItemType::None;
  EItemType m_eIconItemType = EItemType::None;

 private:
  static const RegisterComponent<IndexGradeActiveItemRowView, IndexGradeActiveRowView> s_Registration;
};

class IndexGradeActiveCharacterRowView : public IndexGradeActiveRowView {
  TORVANE_COMPONENT(IndexGradeActiveCharacterRowView)

  void SetIconImageInfo();

  const CharacterInitial* m_pCharacterInitial = nullptr;
  ECharacterType m_eCharacterType = ECharacterType::None;
  ECharacterType m_eIconCharacterType = ECharacterType::None;

 private:
  static const RegisterComponent<IndexGradeActiveCharacterRowView, IndexGradeActiveRowView> s_Registration;
};

// ---- Cells ------------------------------------------------------------------

class IndexGradeCellView : public Component {
  TORVANE_COMPONENT(IndexGradeCellView)

  // Tints the frame and the cell background (None: only the background).
  void SetGrade(EGrade eGrade);

  int32_t m_iDataIndex = 0;
  Ref<Image> m_pGradeImage;
  Ref<Image> m_pBackGroundImage;
  EGrade m_eGrade = EGrade::None;

 private:
  static const RegisterComponent<IndexGradeCellView> s_Registration;
};

class IndexGradeItemCellView : public IndexGradeCellView {
  TORVANE_COMPONENT(IndexGradeItemCellView)

  void SetIconImageInfo();

  const ItemInitial* m_pItemInitial = nullptr;
  Ref<Image> m_pIconImage;
  EItemType m_eItemType = EItemType::None;
  EItemType m_eIconItemType = EItemType::None;

 private:
  static const RegisterComponent<IndexGradeItemCellView, IndexGradeCellView> s_Registration;
};

class IndexGradeCharacterCellView : public IndexGradeCellView {
  TORVANE_COMPONENT(IndexGradeCharacterCellView)

  void SetIconImageInfo();

  const CharacterInitial* m_pCharacterInitial = nullptr;
  Ref<Image> m_pIconImage;
  ECharacterType m_eCharacterType = ECharacterType::None;
  ECharacterType m_eIconCharacterType = ECharacterType::None;

 private:
  static const RegisterComponent<IndexGradeCharacterCellView, IndexGradeCellView> s_Registration;
};

class IndexGradeStackItemCellView : public IndexGradeCellView {
  TORVANE_COMPONENT(IndexGradeStackItemCellView)

  // The icon of the entry's definition's asset type.
  void SetIconImageInfo();

  std::shared_ptr<StackItem> m_pStackItem;
  Ref<Image> m_pIconImage;
  EItemType m_eItemType = EItemType::None;
  EItemType m_eIconItemType = EItemType::None;

 private:
  static const RegisterComponent<IndexGradeStackItemCellView, IndexGradeCellView> s_Registration;
};

}  // namespace torvane
