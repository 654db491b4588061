#pragma once
// The game's static helpers: vector and angle arithmetic, random values,
// run-time ids, preference flags and time stamps, enumeration-name parsing,
// graded type names and the 16-bit fractions of the definition records.
// Item and character rules and the scene and navigation helpers join this
// class as they are built. Main thread only.

#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "content/CharacterEnums.h"
#include "content/ItemEnums.h"
#include "platform/EnumNames.h"
#include "platform/Math.h"
#include "platform/Random.h"
#include "story/StoryEnums.h"

namespace torvane {

class GameUtility {
 public:
  GameUtility() = delete;

  // ---- Distances and vectors ----------------------------------------------

  static float SqrDistance(const Vector3& a, const Vector3& b);
  // |direction x (point - origin)|: the distance from the line when the
  // direction has length 1.
  static float DistanceToLine(const Vector3& origin, const Vector3& direction, const Vector3& point);
  // dot(point - origin, direction) / dot(direction, direction); 0 for a zero
  // direction, so a segment of no length snaps to its start.
  static float LineParameter(const Vector3& origin, const Vector3& direction, const Vector3& point);
  static Vector3 ClosestPointOnSegment(const Vector3& a, const Vector3& b, const Vector3& p);
  static float Cross2D(const Vector2& a, const Vector2& b);
  // True and the crossing point of p1-p2 and p3-p4 (touching ends count), or
  // false and (0, 0) when they miss or are parallel.
  static bool SegmentIntersection(const Vector2& p1, const Vector2& p2, const Vector2& p3, const Vector2& p4,
                                  Vector2& point);
  static Vector3 ToVector3XZ(const Vector2& v) { return {v.x, 0.0f, v.y}; }
  static Vector2 ToVector2XZ(const Vector3& v) { return {v.x, v.z}; }
  static Vector3 SwapYZ(const Vector3& v) { return {v.x, v.z, v.y}; }
  // Each coordinate truncated toward zero.
  static Vector3Int ToVector3Int(const Vector3& v);
  // Sum of the coordinates, each truncated toward zero first: the stable id of
  // a placed prop or unit generator.
  static int32_t IdFromPosition(const Vector3& position);

  // ---- Angles --------------------------------------------------------------

  // The angle held to the arc from minimum to maximum along the circle, in
  // 0..360 (pitch and yaw limits of turrets and mounted guns).
  static float ClampAngle(float fAngle, float fMin, float fMax);

  // ---- Random values (engine generator unless noted) -----------------------

  // Mean of n draws from [min, max]; 0 when n is not positive.
  static float RandomAverage(float fMin, float fMax, int n);
  // Mean of n draws from [min, max), truncated toward zero; 0 when n is 0.
  static int32_t RandomAverageInt(int32_t iMin, int32_t iMax, int n);

  // Shuffles in place with a generator of its own seeded from the clock. Each
  // position i is exchanged with a draw from 0..count-2; the last position only
  // moves when it is i. Callers rely on this order, not on a uniform shuffle.
  template <class List>
  static List& Shuffle(List& list) {
    SystemRandom rng;
    return Shuffle(list, rng);
  }
  // The same with a given generator, so the order can be replayed.
  template <class List>
  static List& Shuffle(List& list, SystemRandom& rng) {
    const int iCount = static_cast<int>(list.size());
    for (int i = 0; i < iCount; ++i) {
      const int j = rng.Next(0, iCount - 1);
      if (j != i) {
        using std::swap;
        swap(list[static_cast<std::size_t>(i)], list[static_cast<std::size_t>(j)]);
      }
    }
    return list;
  }

  template <class T>
  static void Swap(T& a, T& b) {
    using std::swap;
    swap(a, b);
  }

  // ---- Counters and identifiers ----------------------------------------------

  // 20001, 20002, ... for the whole run; never reset by scene loads.
  static int32_t NextInstanceId();
  // The next frame slot modulo n; n 0 gives the raw counter, n -1 gives 0.
  static int32_t NextFrameSlot(int32_t n);
  // index + 1, or 0 when that is not below the count.
  static int32_t NextIndex(int32_t iIndex, int32_t iCount) { return iIndex + 1 < iCount ? iIndex + 1 : 0; }
  static int32_t AdvanceIndex(int32_t& iIndex, int32_t iCount) {
    iIndex = NextIndex(iIndex, iCount);
    return iIndex;
  }

  // ---- Plain arithmetic ----------------------------------------------------

  static float ScaleBy0015(float fValue) { return fValue * 0.015f; }
  // (value x 0.25)^2, truncated.
  static int32_t QuarterSquared(float fValue);
  // 500 x^4 truncated, x = a + 1 when a is not 0, else c; b takes no part.
  static int32_t QuarticScore(float a, float b, float c);

  // Buffer for messages assembled in steps: clear it, append, read it out
  // before giving control back.
  static std::string& SharedTextBuilder();

  // ---- Preference flags and time stamps ------------------------------------

  // Only a stored 1 is true; a missing key reads as false.
  static bool GetPrefBool(std::string_view sKey);
  // Stores 1 or 0; false when the store refused the write.
  static bool SetPrefBool(std::string_view sKey, bool bFlag);
  // Stores now plus the seconds as decimal 100-ns ticks of local time.
  static bool SetPrefTimeFromNow(std::string_view sKey, double dSeconds);
  // True when nothing (or an empty text) is stored, when the stored moment lies
  // strictly before now, or when the stored text is not a time stamp at all
  // (a damaged entry must not lock the player out of a cool-down).
  static bool HasPrefTimePassed(std::string_view sKey);

  // ---- Enumeration names -----------------------------------------------------

  // The value of exactly that name; an unknown name is a programming error and
  // throws std::invalid_argument naming it.
  template <NamedEnum E>
  static E ParseEnum(std::string_view sText) {
    if (const std::optional<E> e = EnumNames<E>::Parse(sText)) return *e;
    throw std::invalid_argument("Requested value '" + std::string(sText) + "' was not found.");
  }
  // True and the value, or false and the default value.
  template <NamedEnum E>
  static bool TryParseEnum(std::string_view sText, E& eOut) {
    return EnumNames<E>::TryParse(sText, eOut);
  }
  // The part before the underscore of a graded name, else the whole text,
  // parsed; the default value when it does not parse.
  template <NamedEnum E>
  static E ParseEnumBaseName(std::string_view sText) {
    E e{};
    TryParseEnum(StripGradeSuffix(sText), e);
    return e;
  }
  // Value order is by the value read as unsigned, so a negative None is last.
  // The last value gives itself; a non-member gives the first value.
  template <NamedEnum E>
  static E NextEnumValue(E eValue) {
    return EnumNames<E>::Next(eValue);
  }
  // Position in value order, -1 for a non-member.
  template <NamedEnum E>
  static int EnumIndex(E eValue) {
    return EnumNames<E>::Index(eValue);
  }

  // ---- Graded type names -----------------------------------------------------
  // "Sword" is the White grade; "Sword_Gray" ... "Sword_Yellow" the others. A
  // name is graded only when splitting it at '_' gives exactly two parts.

  // Grade index (grade - 1) of a base type; index 1 gives the type itself.
  // Throws std::invalid_argument when the series lacks that grade.
  static EItemType GradedItemType(EItemType eType, int iGradeIndex);
  // The same base in the given grade, or the given type when no such type exists.
  static EItemType ItemTypeOfGrade(EItemType eType, EGrade eGrade);
  // Gray -> White -> Green -> ... -> Yellow, Yellow stays. Throws
  // std::invalid_argument when the series lacks the next grade.
  static EItemType NextGradeItemType(EItemType eType);
  // Yellow -> ... -> Green -> White -> Gray, Gray stays. Throws as above.
  static EItemType PreviousGradeItemType(EItemType eType);
  // The same steps with letter case ignored; the given type when the name
  // does not exist.
  static ECharacterType NextGradeCharacterType(ECharacterType eType);
  static ECharacterType PreviousGradeCharacterType(ECharacterType eType);
  // The grade of a graded name (the default None when its suffix is not a
  // grade), White otherwise.
  static EGrade GradeFromName(std::string_view sName);
  static std::string_view StripGradeSuffix(std::string_view sName);
  // Appends GradedItemType(type, i) for i in [first, count).
  static void AddGradedItemTypes(std::vector<EItemType>& list, EItemType eType, int iFirstIndex, int iCount);
  // Stable order by the grade of each name, None first and Yellow last.
  static void SortItemTypesByGrade(std::vector<EItemType>& list);

  // The first character type whose key (its name after the last underscore)
  // occurs in the text; None, with an error message, when none does.
  static ECharacterType CharacterTypeFromName(std::string_view sText);

  // ---- Compact fractions -----------------------------------------------------
  // Products are taken in single precision and truncated toward zero, so 2.1
  // stores 209 while 0.47 stores 47. Infinities and NaN store 0; finite values
  // past the 16-bit range are held at its ends instead of wrapping.

  static int16_t ToHundredthsShort(const float& fValue);
  static float FromHundredthsShort(const int16_t& stValue) { return static_cast<float>(stValue) / 100.0f; }
  static int16_t ToThousandthsShort(const float& fValue);
  static float FromThousandthsShort(const int16_t& stValue) { return static_cast<float>(stValue) / 1000.0f; }

  // ---- Other parsing -----------------------------------------------------------

  // Parts at each whole occurrence of the separator, empty parts kept; an
  // empty separator gives the text as its one part.
  static std::vector<std::string> SplitByString(std::string_view sText, std::string_view sSeparator);
  // The quest type's name followed by "_F".
  static std::string QuestKeyF(EQuestType eType);

  // Puts the counters back to their start-of-run values.
  static void ResetCountersForTests();
};

}  // namespace torvane
