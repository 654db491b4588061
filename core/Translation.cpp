/*
 * Expands one table of texts three times: into ids, into an array of literals and into the
 * getters' bodies. A fixed getter hands its id to FixedText, which indexes the stored strings; a
 * composed getter formats its template with its source getter's current result. Ids and literals
 * both follow row order and both skip composed rows, so an id doubles as the index of its text.
 */
#include "core/Translation.h"

#include <array>
#include <string_view>

#include "platform/Format.h"

namespace torvane {
namespace {

enum class EFixedText : std::uint16_t {
#define TORVANE_TEXT(Name, Text) Name,
#define TORVANE_COMPOSED(Name, Template, Source)
#include "core/TranslationTable.inc"
#undef TORVANE_TEXT
#undef TORVANE_COMPOSED
};

constexpr std::string_view kFixedTexts[] = {
#define TORVANE_TEXT(Name, Text) std::string_view(Text),
#define TORVANE_COMPOSED(Name, Template, Source)
#include "core/TranslationTable.inc"
#undef TORVANE_TEXT
#undef TORVANE_COMPOSED
};
// A shorter literal array would let the loop in FixedText read past its end.
static_assert(std::size(kFixedTexts) == Translation::FixedTextCount);

// All fixed texts are made into strings together on the first read, so every
// getter afterwards is an array read and its reference never moves.
const std::string& FixedText(EFixedText eId) {
  // The language runs this initialiser once, even when several threads make the first call
  // together.
  static const std::array<std::string, Translation::FixedTextCount> s_aTexts = [] {
    std::array<std::string, Translation::FixedTextCount> aTexts;
    for (std::size_t i = 0; i < aTexts.size(); ++i) aTexts[i] = std::string(kFixedTexts[i]);
    return aTexts;
  }();
  return s_aTexts[static_cast<std::size_t>(eId)];
}

}  // namespace

void Translation::InitSystemLanguage() { m_eSystemLanguage = ESystemLanguage::Chinese; }

void Translation::Init() {}

#define TORVANE_TEXT(Name, Text) \
  const std::string& Translation::Name() { return FixedText(EFixedText::Name); }
#define TORVANE_COMPOSED(Name, Template, Source) \
  std::string Translation::Name() { return Format(Template, Source()); }
#include "core/TranslationTable.inc"
#undef TORVANE_TEXT
#undef TORVANE_COMPOSED

const std::string* Translation::EquipTypeName(EEquipType eType) {
  switch (eType) {
    case EEquipType::Head: return &Head();
    case EEquipType::Arm: return &Hand();
    case EEquipType::Chest: return &Chest();
    case EEquipType::Foot: return &Feet();
    case EEquipType::Shield: return &Shield();
    case EEquipType::Bag: return &Back();
    default: return nullptr;
  }
}

}  // namespace torvane
