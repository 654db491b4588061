#pragma once
// Every player-visible text the game's code produces, and the game language.
//
// Each text is a static getter named after its key (Translation::QuitOrNot()).
// The rows live in core/TranslationTable.inc; this header and Translation.cpp
// expand them, so a text is written exactly once. Fixed texts are returned by
// reference to one string kept for the whole run, so callers may read them at
// any time (before Init too) and keep the result. Composed descriptions are
// built from the name they describe on every read.
//
// Texts never depend on the language: m_eSystemLanguage is only read by
// components that carry content of their own in several languages.

#include <cstddef>
#include <cstdint>
#include <string>

#include "content/ItemEnums.h"
#include "core/Singleton.h"
#include "platform/EnumTable.h"

namespace torvane {

#define TORVANE_SYSTEM_LANGUAGE_LIST(X) \
  X(None, 0)                            \
  X(Chinese, 1)                         \
  X(English, 2)                         \
  X(French, 3)                          \
  X(Japanese, 4)                        \
  X(Italian, 5)                         \
  X(Korean, 6)                          \
  X(Spanish, 7)                         \
  X(Russian, 8)                         \
  X(German, 9)                          \
  X(Portuguese, 10)                     \
  X(Turkish, 11)
TORVANE_ENUM(ESystemLanguage, std::int32_t, TORVANE_SYSTEM_LANGUAGE_LIST)

class Translation : public Singleton<Translation> {
 public:
  // None until InitSystemLanguage runs, Chinese from then on.
  static inline ESystemLanguage m_eSystemLanguage = ESystemLanguage::None;

  // Always Chinese: neither the device language nor a setting is consulted.
  static void InitSystemLanguage();
  // Part of the start-up sequence; the texts need no preparation.
  void Init();

#define TORVANE_TEXT(Name, Text) static const std::string& Name();
#define TORVANE_COMPOSED(Name, Template, Source) static std::string Name();
#include "core/TranslationTable.inc"
#undef TORVANE_TEXT
#undef TORVANE_COMPOSED

  // The body slot an equipment kind is worn on, as shown beside the item;
  // null for a kind that is not worn.
  static const std::string* EquipTypeName(EEquipType eType);

  // Sizes of the table, counted from its rows.
  static constexpr std::size_t FixedTextCount = 0
#define TORVANE_TEXT(Name, Text) +1
#define TORVANE_COMPOSED(Name, Template, Source)
#include "core/TranslationTable.inc"
#undef TORVANE_TEXT
#undef TORVANE_COMPOSED
      ;
  static constexpr std::size_t ComposedTextCount = 0
#define TORVANE_TEXT(Name, Text)
#define TORVANE_COMPOSED(Name, Template, Source) +1
#include "core/TranslationTable.inc"
#undef TORVANE_TEXT
#undef TORVANE_COMPOSED
      ;
  static constexpr std::size_t PropertyCount = FixedTextCount + ComposedTextCount;
};

}  // namespace torvane
