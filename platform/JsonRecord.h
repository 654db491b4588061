// Laid out by hand as tables.
// clang-format off
#pragma once
// The engine's JSON serializer of plain records: the save document and the
// remote configuration go through it.
//
// A record lists its saved members once, in declaration order:
//
//   struct StackItem {
//     EItemType m_eItemType = EItemType::None;
//     int32_t m_iCount = 0;
//     int32_t m_iEndure = 0;
//     bool m_bEquip = false;
//     int32_t m_iIndex = 0;  // not listed, so not saved
//     TORVANE_JSON_RECORD(m_eItemType, m_iCount, m_iEndure, m_bEquip)
//   };
//
//   std::string text = ToJson(item);   // {"m_eItemType":12,"m_iCount":3,...}
//   StackItem back;
//   std::string error;
//   if (!FromJson(text, back, &error)) { ... }
//
// Written form: one object on one line; every listed member, always, under its
// exact name and in the listed order. Integers and enumerations are numbers
// (an enumeration as its underlying integer); floats in the shortest text that
// reads back to the same value (NaN and infinities, which JSON lacks, as the
// strings "NaN", "Infinity", "-Infinity"); bools; strings (std::nullopt as "");
// std::vector as arrays (std::nullopt as []); nested records as objects;
// SerializableDictionary as {"m_Keys":[...],"m_Values":[...]}; the engine's
// vectors, quaternions and colours as objects of their components.
//
// Reading starts from a default-constructed record, fills the members it
// finds, keeps defaults for missing ones and ignores unknown ones (or, with
// JsonReadOptions::bEveryMember, refuses a text that lacks a member of the
// record itself). Text that does not parse, a key given twice, nesting deeper
// than 256 levels, a member of the wrong kind or a number out of its member's
// range is an error naming the line and column, and the caller's record is
// left untouched.
//
// A member list can also be written out by hand when a saved name differs from
// the member's name:
//   template <class Self, class Visit>
//   static void VisitJsonFields(Self& self, Visit&& visit) { visit("Hl", self.m_fHealth); }
// For a type that cannot be edited, specialise JsonFields<T> with the same
// static function under the name Visit.

#include <cstddef>
#include <cstdint>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/Math.h"
#include "platform/SerializableDictionary.h"

// Declares the saved members of the enclosing record, in order.
#define TORVANE_JSON_RECORD(...)                                                     \
  template <class TorvaneJsonSelf, class TorvaneJsonVisit>                           \
  static void VisitJsonFields(TorvaneJsonSelf& self, TorvaneJsonVisit&& visit) {     \
    TORVANE_JSON_FOR_EACH_(TORVANE_JSON_FIELD_, __VA_ARGS__)                         \
  }

// Plumbing of the macro above: calls m(a) for each argument (up to 256).
#define TORVANE_JSON_FIELD_(member) visit(#member, self.member);
#define TORVANE_JSON_PARENS_ ()
#define TORVANE_JSON_EXPAND_(...) TORVANE_JSON_EXPAND4_(TORVANE_JSON_EXPAND4_(TORVANE_JSON_EXPAND4_(TORVANE_JSON_EXPAND4_(__VA_ARGS__))))
#define TORVANE_JSON_EXPAND4_(...) TORVANE_JSON_EXPAND3_(TORVANE_JSON_EXPAND3_(TORVANE_JSON_EXPAND3_(TORVANE_JSON_EXPAND3_(__VA_ARGS__))))
#define TORVANE_JSON_EXPAND3_(...) TORVANE_JSON_EXPAND2_(TORVANE_JSON_EXPAND2_(TORVANE_JSON_EXPAND2_(TORVANE_JSON_EXPAND2_(__VA_ARGS__))))
#define TORVANE_JSON_EXPAND2_(...) TORVANE_JSON_EXPAND1_(TORVANE_JSON_EXPAND1_(TORVANE_JSON_EXPAND1_(TORVANE_JSON_EXPAND1_(__VA_ARGS__))))
#define TORVANE_JSON_EXPAND1_(...) __VA_ARGS__
#define TORVANE_JSON_FOR_EACH_(m, ...) __VA_OPT__(TORVANE_JSON_EXPAND_(TORVANE_JSON_FOR_EACH_STEP_(m, __VA_ARGS__)))
#define TORVANE_JSON_FOR_EACH_STEP_(m, first, ...) m(first) __VA_OPT__(TORVANE_JSON_FOR_EACH_AGAIN_ TORVANE_JSON_PARENS_(m, __VA_ARGS__))
#define TORVANE_JSON_FOR_EACH_AGAIN_() TORVANE_JSON_FOR_EACH_STEP_

namespace torvane {

// Member list of a type declared outside it (see the top of this file).
template <class T>
struct JsonFields {};

template <>
struct JsonFields<Vector2> {
  template <class S, class V> static void Visit(S& s, V&& v) { v("x", s.x); v("y", s.y); }
};
template <>
struct JsonFields<Vector3> {
  template <class S, class V> static void Visit(S& s, V&& v) { v("x", s.x); v("y", s.y); v("z", s.z); }
};
template <>
struct JsonFields<Vector3Int> {
  template <class S, class V> static void Visit(S& s, V&& v) { v("x", s.x); v("y", s.y); v("z", s.z); }
};
template <>
struct JsonFields<Quaternion> {
  template <class S, class V> static void Visit(S& s, V&& v) { v("x", s.x); v("y", s.y); v("z", s.z); v("w", s.w); }
};
template <>
struct JsonFields<Color> {
  template <class S, class V> static void Visit(S& s, V&& v) { v("r", s.r); v("g", s.g); v("b", s.b); v("a", s.a); }
};

namespace json_detail {

struct FieldProbe {
  template <class U> void operator()(const char*, U&) const {}
};

template <class T>
concept HasOwnFields = requires(T& t) { T::VisitJsonFields(t, FieldProbe{}); };
template <class T>
concept HasOuterFields = requires(T& t) { JsonFields<T>::Visit(t, FieldProbe{}); };

template <class T> struct IsVector : std::false_type {};
template <class T, class A> struct IsVector<std::vector<T, A>> : std::true_type {};
template <class T> struct IsOptional : std::false_type {};
template <class T> struct IsOptional<std::optional<T>> : std::true_type {};
template <class T> struct IsDictionary : std::false_type {};
template <class K, class V> struct IsDictionary<SerializableDictionary<K, V>> : std::true_type {};

template <class T>
inline constexpr bool kUnsupported = false;

template <class Self, class Visit>
void VisitFields(Self& self, Visit&& visit) {
  using T = std::remove_const_t<Self>;
  if constexpr (HasOwnFields<T>)
    T::VisitJsonFields(self, visit);
  else
    JsonFields<T>::Visit(self, visit);
}

// Builds the one-line text.
class Writer {
 public:
  void BeginObject();
  void EndObject();
  void Key(std::string_view name);
  void BeginArray();
  void EndArray();
  void Signed(int64_t value);
  void Unsigned(uint64_t value);
  void Float(float value);
  void Double(double value);
  void Bool(bool value);
  void String(std::string_view value);
  std::string Take() { return std::move(m_sText); }

 private:
  void Separate();
  template <class F> void Real(F value);
  std::string m_sText;
  bool m_bNeedComma = false;
};

struct Node;

// A parsed document; its nodes live as long as it does.
class Document {
 public:
  Document();
  ~Document();
  Document(const Document&) = delete;
  Document& operator=(const Document&) = delete;
  // False with a message when the text is not one well-formed JSON value.
  // The text must outlive the document (errors name places in it).
  bool Parse(std::string_view text, std::string& error);
  const Node& Root() const { return *m_pRoot; }
  std::string_view Text() const { return m_sText; }

 private:
  std::unique_ptr<Node> m_pRoot;
  std::string_view m_sText;
};

// " at line L, column C" of a byte offset in the text.
std::string PlaceOf(std::string_view text, std::size_t offset);

// Walks a document; the first problem is kept with the path to it, and every
// later call is a no-op.
class Reader {
 public:
  explicit Reader(const Document& document);
  bool Failed() const { return !m_sError.empty(); }
  const std::string& Error() const { return m_sError; }

  // Each checks the kind of the current node (an error when it differs).
  bool Object();
  bool Array(std::size_t& count);
  void Bool(bool& out);
  void Signed(int64_t& out, int64_t lo, int64_t hi);
  void Unsigned(uint64_t& out, uint64_t hi);
  void Float(float& out);
  void Double(double& out);
  void String(std::string& out);

  // Records a problem at the current node (the first one is kept).
  void Fail(std::string_view problem);

  // Steps into a member of the current object; false when it is absent.
  bool Member(const char* name);
  // Steps into an element of the current array (index below its count).
  void Element(std::size_t index);
  void Leave();

 private:
  struct Frame {
    const Node* pNode;
    const char* sName;  // nullptr for an array element
    std::size_t iIndex;
  };
  void Expected(std::string_view what);
  std::vector<Frame> m_Path;
  std::string_view m_sText;
  std::string m_sError;
};

template <class K, class V>
void ReadPairs(Reader& r, std::vector<K>& keys, std::vector<V>& values, SerializableDictionary<K, V>& out) {
  if (keys.size() != values.size()) {
    r.Fail("m_Keys and m_Values differ in length");
    return;
  }
  out.Clear();
  for (std::size_t i = 0; i < keys.size(); ++i) {
    if (!out.Add(keys[i], std::move(values[i]))) {
      r.Fail("m_Keys holds the same key twice");
      return;
    }
  }
}

template <class T>
void Write(Writer& w, const T& value) {
  if constexpr (std::is_same_v<T, bool>) {
    w.Bool(value);
  } else if constexpr (std::is_enum_v<T>) {
    Write(w, static_cast<std::underlying_type_t<T>>(value));
  } else if constexpr (std::is_integral_v<T>) {
    if constexpr (std::is_signed_v<T>)
      w.Signed(static_cast<int64_t>(value));
    else
      w.Unsigned(static_cast<uint64_t>(value));
  } else if constexpr (std::is_same_v<T, float>) {
    w.Float(value);
  } else if constexpr (std::is_same_v<T, double>) {
    w.Double(value);
  } else if constexpr (std::is_same_v<T, std::string>) {
    w.String(value);
  } else if constexpr (IsOptional<T>::value) {
    if (value)
      Write(w, *value);
    else
      Write(w, typename T::value_type{});
  } else if constexpr (IsVector<T>::value) {
    w.BeginArray();
    for (const auto& element : value) Write(w, static_cast<const typename T::value_type&>(element));
    w.EndArray();
  } else if constexpr (IsDictionary<T>::value) {
    w.BeginObject();
    w.Key("m_Keys");
    w.BeginArray();
    for (const auto& pair : value) Write(w, pair.first);
    w.EndArray();
    w.Key("m_Values");
    w.BeginArray();
    for (const auto& pair : value) Write(w, pair.second);
    w.EndArray();
    w.EndObject();
  } else if constexpr (HasOwnFields<T> || HasOuterFields<T>) {
    w.BeginObject();
    VisitFields(value, [&w](const char* name, const auto& field) {
      w.Key(name);
      Write(w, field);
    });
    w.EndObject();
  } else {
    static_assert(kUnsupported<T>, "no JSON form for this type: list its members with TORVANE_JSON_RECORD");
  }
}

template <class T>
void ReadRecord(Reader& r, T& out, bool bEveryMember);

template <class T>
void Read(Reader& r, T& out) {
  if constexpr (std::is_same_v<T, bool>) {
    r.Bool(out);
  } else if constexpr (std::is_enum_v<T>) {
    std::underlying_type_t<T> raw{};
    Read(r, raw);
    if (!r.Failed()) out = static_cast<T>(raw);
  } else if constexpr (std::is_integral_v<T>) {
    if constexpr (std::is_signed_v<T>) {
      int64_t raw = 0;
      r.Signed(raw, std::numeric_limits<T>::min(), std::numeric_limits<T>::max());
      if (!r.Failed()) out = static_cast<T>(raw);
    } else {
      uint64_t raw = 0;
      r.Unsigned(raw, std::numeric_limits<T>::max());
      if (!r.Failed()) out = static_cast<T>(raw);
    }
  } else if constexpr (std::is_same_v<T, float>) {
    r.Float(out);
  } else if constexpr (std::is_same_v<T, double>) {
    r.Double(out);
  } else if constexpr (std::is_same_v<T, std::string>) {
    r.String(out);
  } else if constexpr (IsOptional<T>::value) {
    out.emplace();
    Read(r, *out);
  } else if constexpr (IsVector<T>::value) {
    std::size_t count = 0;
    if (!r.Array(count)) return;
    out.clear();
    out.reserve(count);
    for (std::size_t i = 0; i < count && !r.Failed(); ++i) {
      typename T::value_type element{};
      r.Element(i);
      Read(r, element);
      r.Leave();
      out.push_back(std::move(element));
    }
  } else if constexpr (IsDictionary<T>::value) {
    if (!r.Object()) return;
    std::vector<typename T::key_type> keys;
    std::vector<typename T::mapped_type> values;
    if (r.Member("m_Keys")) {
      Read(r, keys);
      r.Leave();
    }
    if (!r.Failed() && r.Member("m_Values")) {
      Read(r, values);
      r.Leave();
    }
    if (r.Failed()) return;
    ReadPairs(r, keys, values, out);
  } else if constexpr (HasOwnFields<T> || HasOuterFields<T>) {
    ReadRecord(r, out, false);
  } else {
    static_assert(kUnsupported<T>, "no JSON form for this type: list its members with TORVANE_JSON_RECORD");
  }
}

template <class T>
void ReadRecord(Reader& r, T& out, bool bEveryMember) {
  if (!r.Object()) return;
  VisitFields(out, [&r, bEveryMember](const char* name, auto& field) {
    if (r.Failed()) return;
    if (!r.Member(name)) {
      if (bEveryMember) r.Fail(std::string("the member ") + name + " is missing");
      return;
    }
    Read(r, field);
    r.Leave();
  });
}

}  // namespace json_detail

// A record type: one with a member list (TORVANE_JSON_RECORD or JsonFields).
template <class T>
concept JsonRecord = json_detail::HasOwnFields<T> || json_detail::HasOuterFields<T>;

template <JsonRecord T>
std::string ToJson(const T& record) {
  json_detail::Writer writer;
  json_detail::Write(writer, record);
  return writer.Take();
}

struct JsonReadOptions {
  // Every member of the record itself must be in the text (a document that
  // is always written whole); nested records may still lack some.
  bool bEveryMember = false;
};

// Reads the text into `out`. On any error returns false, puts the reason in
// *error (when given) and leaves `out` as it was.
template <JsonRecord T>
bool FromJson(std::string_view text, T& out, std::string* error = nullptr, const JsonReadOptions& options = {}) {
  json_detail::Document document;
  std::string problem;
  if (!document.Parse(text, problem)) {
    if (error) *error = std::move(problem);
    return false;
  }
  json_detail::Reader reader(document);
  T record{};
  json_detail::ReadRecord(reader, record, options.bEveryMember);
  if (reader.Failed()) {
    if (error) *error = reader.Error();
    return false;
  }
  out = std::move(record);
  return true;
}

}  // namespace torvane
