/*
 * Writes records as JSON text and reads them back with errors that name both the member path and
 * the place in the text. The Writer appends straight to a string, with one flag deciding where
 * commas go. For reading, Document::Parse drives a TreeBuilder that turns parser events into a
 * tree of Nodes, and a Reader then steps through that tree with Member or Element, paired with
 * Leave. The Reader points into the Document's nodes, so the Document must outlive it and not be
 * parsed again meanwhile. The first failure sticks: later reads leave their outputs alone.
 */
#include "platform/JsonRecord.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>
#include <system_error>

#include <nlohmann/json.hpp>

#include "platform/JsonParse.h"

namespace torvane::json_detail {

// ---------------------------------------------------------------- writing

namespace {

constexpr char kHex[] = "0123456789abcdef";

// Length of the well-formed UTF-8 sequence at s[i], or 0 when it is not one
// (overlong forms, surrogates and code points past U+10FFFF included).
std::size_t Utf8SequenceLength(std::string_view s, std::size_t i) {
  const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(s[k]); };
  const unsigned char c = byte(i);
  std::size_t length;
  unsigned char lo = 0x80, hi = 0xBF;
  // C0 and C1 are left out because they could start only overlong forms: C1 BF would spell U+007F,
  // which fits in one byte.
  if (c >= 0xC2 && c <= 0xDF) {
    length = 2;
  } else if (c >= 0xE0 && c <= 0xEF) {
    length = 3;
    // The second byte carries the top bits, so narrowing its range is enough here: E0 9F BF would
    // be U+07FF, which fits in two bytes.
    if (c == 0xE0) lo = 0xA0;
    // ED A0 80 would be U+D800, the first surrogate.
    if (c == 0xED) hi = 0x9F;
  } else if (c >= 0xF0 && c <= 0xF4) {
    length = 4;
    // F0 8F BF BF would be U+FFFF, which fits in three bytes.
    if (c == 0xF0) lo = 0x90;
    // F4 90 80 80 would be U+110000, one past the last code point.
    if (c == 0xF4) hi = 0x8F;
  } else {
    return 0;
  }
  // Has to come before the later bytes are read: a string that ends in E2 82 promises three bytes
  // and has two.
  if (i + length > s.size()) return 0;
  if (byte(i + 1) < lo || byte(i + 1) > hi) return 0;
  for (std::size_t k = 2; k < length; ++k)
    if (byte(i + k) < 0x80 || byte(i + k) > 0xBF) return 0;
  return length;
}

}  // namespace

// m_bNeedComma means that a value has just ended at the current level. For {"a":[1],"b":2} it is
// false after '{', after the colon and after '[', and true after 1 and after ']', so the one comma
// goes before "b".
void Writer::Separate() {
  if (m_bNeedComma) m_sText += ',';
}

void Writer::BeginObject() {
  Separate();
  m_sText += '{';
  m_bNeedComma = false;
}

void Writer::EndObject() {
  m_sText += '}';
  // The closed container is itself a finished value of its parent, and an empty one must set this
  // too.
  m_bNeedComma = true;
}

void Writer::Key(std::string_view name) {
  String(name);
  m_sText += ':';
  // String has just set the flag as if the name were a value; left set, it would put a comma after
  // the colon.
  m_bNeedComma = false;
}

void Writer::BeginArray() {
  Separate();
  m_sText += '[';
  m_bNeedComma = false;
}

void Writer::EndArray() {
  m_sText += ']';
  m_bNeedComma = true;
}

void Writer::Signed(int64_t value) {
  Separate();
  // The longest 64-bit values, signed or unsigned, take 20 characters, so the conversion cannot
  // run out of room and its error code is not looked at.
  char buffer[24];
  auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
  m_sText.append(buffer, result.ptr);
  m_bNeedComma = true;
}

void Writer::Unsigned(uint64_t value) {
  Separate();
  char buffer[24];
  auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
  m_sText.append(buffer, result.ptr);
  m_bNeedComma = true;
}

namespace {

// Shortest text that reads back to the same value. A negative zero gets a
// fraction, since "-0" reads back as the integer 0.
template <class F>
void AppendNumber(std::string& out, F value) {
  if (value == 0 && std::signbit(value)) {
    out += "-0.0";
    return;
  }
  // Shortest form keeps this small: a long double such as -2.2250738585072014e-308 has 24
  // characters.
  char buffer[40];
  auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
  out.append(buffer, result.ptr);
}

}  // namespace

// JSON has no number for NaN or the infinities: they go as strings.
template <class F>
void Writer::Real(F value) {
  if (!std::isfinite(value)) {
    // String writes its own separator, hence the return before the Separate below.
    String(std::isnan(value) ? "NaN" : (value > 0 ? "Infinity" : "-Infinity"));
    return;
  }
  Separate();
  AppendNumber(m_sText, value);
  m_bNeedComma = true;
}

void Writer::Float(float value) { Real(value); }
void Writer::Double(double value) { Real(value); }

void Writer::Bool(bool value) {
  Separate();
  m_sText += value ? "true" : "false";
  m_bNeedComma = true;
}

// Escapes what JSON requires (and every control character, so the document
// stays on one line); bytes that are not UTF-8 become U+FFFD so the document
// always reads back.
void Writer::String(std::string_view value) {
  Separate();
  m_sText.reserve(m_sText.size() + value.size() + 2);
  m_sText += '"';
  for (std::size_t i = 0; i < value.size();) {
    const unsigned char c = static_cast<unsigned char>(value[i]);
    if (c >= 0x80) {
      const std::size_t length = Utf8SequenceLength(value, i);
      if (length == 0) {
        m_sText += "\xEF\xBF\xBD";
        // Steps over one byte, not the length the lead byte promised, so that good text after it
        // survives: E2 82 'A' becomes two U+FFFD and then 'A'.
        ++i;
      } else {
        m_sText.append(value.substr(i, length));
        i += length;
      }
      continue;
    }
    switch (c) {
      case '"': m_sText += "\\\""; break;
      case '\\': m_sText += "\\\\"; break;
      case '\b': m_sText += "\\b"; break;
      case '\f': m_sText += "\\f"; break;
      case '\n': m_sText += "\\n"; break;
      case '\r': m_sText += "\\r"; break;
      case '\t': m_sText += "\\t"; break;
      default:
        if (c < 0x20) {
          m_sText += "\\u00";
          m_sText += kHex[c >> 4];
          m_sText += kHex[c & 0xF];
        } else {
          m_sText += static_cast<char>(c);
        }
    }
    ++i;
  }
  m_sText += '"';
  m_bNeedComma = true;
}

// ---------------------------------------------------------------- the tree

enum class Kind : uint8_t { Null, Bool, Signed, Unsigned, Float, String, Array, Object };

// Our own tree, so that a float member can be read from the number's text
// (parsing to double and then narrowing rounds twice and misses a few values).
// Kept small: a document under the save's size limit can hold millions.
struct ObjectIndex {
  std::vector<std::string> names;       // member names, beside the node's children
  // Lets FindMember search by halves while the children keep the order of the text. For
  // {"b":1,"a":2} names is b, a and this is 1, 0; looking up "a" finds position 1 and returns
  // children[1], the value 2.
  std::vector<uint32_t> sortedMembers;  // member positions sorted by name
};

// eKind says which of the fields below hold the value. Text and the member index sit behind
// pointers, so that nodes without them pay for just a null pointer each.
struct Node {
  Kind eKind = Kind::Null;
  bool bValue = false;
  uint32_t iOffset = 0;  // where the value starts in the text
  // Read only the member that matches eKind: iValue for Signed, uValue for Unsigned, dValue for
  // Float.
  union {
    int64_t iValue = 0;
    uint64_t uValue;
    double dValue;
  };
  std::unique_ptr<std::string> pText;  // a string, or the text of a float number
  std::vector<Node> children;          // array elements or object member values
  std::unique_ptr<ObjectIndex> pObject;

  const std::string& Text() const {
    // Static so that a node without text can still return a reference that stays good.
    static const std::string kEmpty;
    return pText ? *pText : kEmpty;
  }
  // Gives null both for an absent name and for a node that is not an object. Relies on
  // sortedMembers, which is filled when the object closes.
  const Node* FindMember(std::string_view name) const {
    if (!pObject) return nullptr;
    const std::vector<std::string>& names = pObject->names;
    const std::vector<uint32_t>& sorted = pObject->sortedMembers;
    auto it = std::lower_bound(sorted.begin(), sorted.end(), name,
                               [&names](uint32_t i, std::string_view n) { return names[i] < n; });
    if (it == sorted.end() || names[*it] != name) return nullptr;
    return &children[*it];
  }
};

namespace {

// Far deeper than any record; stops hostile input from exhausting the stack
// when the tree is walked or freed.
constexpr std::size_t kMaxDepth = 256;

// Worded to follow "found" in an error. Both integer kinds read the same, since the split between
// them is the parser's and means nothing in the file.
const char* KindName(Kind kind) {
  switch (kind) {
    case Kind::Null: return "null";
    case Kind::Bool: return "a boolean";
    case Kind::Signed:
    case Kind::Unsigned: return "an integer";
    case Kind::Float: return "a fractional number";
    case Kind::String: return "a string";
    case Kind::Array: return "an array";
    case Kind::Object: return "an object";
  }
  return "a value";
}

// Walks the text for the parser and remembers how far it has read, so that
// each value can be given its place.
class CountingIterator {
 public:
  using iterator_category = std::input_iterator_tag;
  using value_type = char;
  using difference_type = std::ptrdiff_t;
  using pointer = const char*;
  using reference = const char&;

  // Copies share pRead, so progress made through the parser's own copy of the iterator still
  // reaches the builder.
  CountingIterator(const char* p, const char** pRead) : m_p(p), m_pRead(pRead) {}
  reference operator*() const { return *m_p; }
  CountingIterator& operator++() {
    *m_pRead = ++m_p;
    return *this;
  }
  CountingIterator operator++(int) {
    CountingIterator before = *this;
    ++*this;
    return before;
  }
  bool operator==(const CountingIterator& other) const { return m_p == other.m_p; }
  bool operator!=(const CountingIterator& other) const { return m_p != other.m_p; }

 private:
  const char* m_p;
  const char** m_pRead;
};

// Receives the parser's events in text order and grows the tree in place under m_Root. Each token
// must call TokenStart exactly once, directly or through Add, or the offsets of the values after
// it go wrong.
class TreeBuilder : public nlohmann::json::json_sax_t {
 public:
  TreeBuilder(Node& root, std::string_view text) : m_Root(root), m_sText(text), m_pRead(text.data()) {}
  const char** ReadPointer() { return &m_pRead; }

  bool null() override { return Add(Kind::Null) != nullptr; }
  bool boolean(bool value) override {
    Node* n = Add(Kind::Bool);
    if (n) n->bValue = value;
    return n != nullptr;
  }
  bool number_integer(number_integer_t value) override {
    Node* n = Add(Kind::Signed);
    if (n) n->iValue = value;
    return n != nullptr;
  }
  bool number_unsigned(number_unsigned_t value) override {
    Node* n = Add(Kind::Unsigned);
    if (n) n->uValue = value;
    return n != nullptr;
  }
  bool number_float(number_float_t value, const string_t& text) override {
    Node* n = Add(Kind::Float);
    if (n) {
      n->dValue = value;
      // Reader::Float converts from this text, and range errors quote it.
      n->pText = std::make_unique<std::string>(text);
    }
    return n != nullptr;
  }
  bool string(string_t& value) override {
    Node* n = Add(Kind::String);
    if (n) n->pText = std::make_unique<std::string>(std::move(value));
    return n != nullptr;
  }
  bool binary(binary_t&) override { return Add(Kind::Null) != nullptr; }  // never produced by the text parser
  bool start_object(std::size_t) override { return Open(Kind::Object); }
  bool key(string_t& name) override {
    // The start is not needed, but the call moves the mark past the name; without it the member's
    // value would be placed at its key.
    TokenStart();
    // Add appends the value to children right after this, which keeps names[i] beside children[i].
    m_Stack.back()->pObject->names.push_back(std::move(name));
    return true;
  }
  bool end_object() override {
    TokenStart();
    // Refers to the node in the tree, not to the stack entry, so it outlives the pop below.
    Node& object = *m_Stack.back();
    m_Stack.pop_back();
    const std::vector<std::string>& names = object.pObject->names;
    std::vector<uint32_t>& sorted = object.pObject->sortedMembers;
    sorted.resize(names.size());
    for (uint32_t i = 0; i < sorted.size(); ++i) sorted[i] = i;
    std::sort(sorted.begin(), sorted.end(), [&names](uint32_t a, uint32_t b) { return names[a] < names[b]; });
    // After sorting, equal names are neighbours, so one pass finds a repeat without comparing
    // every pair.
    for (std::size_t i = 1; i < sorted.size(); ++i) {
      const std::string& name = names[sorted[i]];
      if (name == names[sorted[i - 1]]) {
        m_sError = "member \"" + name + "\" appears twice in one object" + PlaceOf(m_sText, object.iOffset);
        return false;
      }
    }
    return true;
  }
  bool start_array(std::size_t) override { return Open(Kind::Array); }
  bool end_array() override {
    TokenStart();
    m_Stack.pop_back();
    return true;
  }
  bool parse_error(std::size_t, const std::string&, const nlohmann::json::exception& ex) override {
    m_sError = JsonErrorText(ex);
    return false;
  }

  const std::string& Error() const { return m_sError; }

 private:
  // Where the token just read began: the parser has read past it (and past
  // one more character after a number), so step from the end of the one
  // before over the separators between them.
  std::size_t TokenStart() {
    // In {"a": 5} the mark stands at 4 after the key; stepping over the colon and the space gives
    // 6, where the 5 is. The mark then becomes 8, as the parser had to read '}' to see the number
    // end. The test for '\0' is needed because strchr also matches its string's terminator.
    std::size_t start = m_iLastEnd;
    while (start < m_sText.size() && std::strchr(" \t\r\n,:", m_sText[start]) && m_sText[start] != '\0') ++start;
    m_iLastEnd = static_cast<std::size_t>(m_pRead - m_sText.data());
    return start;
  }
  Node* Add(Kind kind) {
    const std::size_t start = TokenStart();
    Node* n;
    if (!m_bRootDone) {
      m_bRootDone = true;
      n = &m_Root;
    } else {
      // Growing the vector may move earlier siblings, but those are closed by now. m_Stack points
      // just at open containers, so its pointers stay good.
      n = &m_Stack.back()->children.emplace_back();
    }
    n->eKind = kind;
    // Clamped rather than wrapped, so a place past 4 GiB is reported too early instead of at an
    // unrelated spot.
    n->iOffset = static_cast<uint32_t>(std::min<std::size_t>(start, UINT32_MAX));
    // Made at once, so that key and end_object can use it unchecked, even for an empty object.
    if (kind == Kind::Object) n->pObject = std::make_unique<ObjectIndex>();
    return n;
  }
  bool Open(Kind kind) {
    // Comes before Add because the message calls TokenStart itself, which may happen once per
    // token. 256 containers may be open; the next one fails.
    if (m_Stack.size() >= kMaxDepth) {
      m_sError =
          "document nested deeper than " + std::to_string(kMaxDepth) + " levels" + PlaceOf(m_sText, TokenStart());
      return false;
    }
    m_Stack.push_back(Add(kind));
    return true;
  }

  Node& m_Root;
  std::string_view m_sText;
  const char* m_pRead;
  std::size_t m_iLastEnd = 0;
  std::vector<Node*> m_Stack;
  bool m_bRootDone = false;
  std::string m_sError;
};

}  // namespace

// The root exists from the start as a null node, so a Reader on a document not yet parsed reports
// "found null" rather than following a null pointer.
Document::Document() : m_pRoot(std::make_unique<Node>()) {}
Document::~Document() = default;

std::string PlaceOf(std::string_view text, std::size_t offset) {
  offset = std::min(offset, text.size());
  const std::string_view before = text.substr(0, offset);
  const std::size_t line = 1 + static_cast<std::size_t>(std::count(before.begin(), before.end(), '\n'));
  const std::size_t lineStart = before.rfind('\n');
  const std::size_t column = lineStart == std::string_view::npos ? offset + 1 : offset - lineStart;
  return " at line " + std::to_string(line) + ", column " + std::to_string(column);
}

bool Document::Parse(std::string_view text, std::string& error) {
  *m_pRoot = Node{};
  m_sText = text;
  // Caught here so that blank text gets a plain message instead of the parser's syntax error.
  if (text.find_first_not_of(" \t\r\n") == std::string_view::npos) {
    error = "empty document";
    return false;
  }
  TreeBuilder builder(*m_pRoot, text);
  const char* data = text.data();
  // Both ends get the builder's read pointer, and the builder measures offsets from the same text.
  // The parser also refuses anything but white space after the document.
  const bool ok = nlohmann::json::sax_parse(CountingIterator(data, builder.ReadPointer()),
                                            CountingIterator(data + text.size(), builder.ReadPointer()), &builder);
  if (!ok) {
    error = builder.Error().empty() ? "malformed document" : builder.Error();
    *m_pRoot = Node{};
  }
  return ok;
}

// ---------------------------------------------------------------- reading

Reader::Reader(const Document& document) : m_sText(document.Text()) {
  // The root entry has neither name nor index; Fail skips it when it spells out the path.
  m_Path.push_back({&document.Root(), nullptr, 0});
}

// Keeps the first problem, the one nearest the cause. Entries for items, index 2 and id give
// "items[2].id: ", then the problem and the place of the current value.
void Reader::Fail(std::string_view problem) {
  if (Failed()) return;
  std::string where;
  for (std::size_t i = 1; i < m_Path.size(); ++i) {
    if (m_Path[i].sName) {
      if (!where.empty()) where += '.';
      where += m_Path[i].sName;
    } else {
      where += '[' + std::to_string(m_Path[i].iIndex) + ']';
    }
  }
  m_sError = (where.empty() ? std::string("document") : where) + ": " + std::string(problem) +
             PlaceOf(m_sText, m_Path.back().pNode->iOffset);
}

void Reader::Expected(std::string_view what) {
  Fail("expected " + std::string(what) + ", found " + KindName(m_Path.back().pNode->eKind));
}

bool Reader::Object() {
  if (Failed()) return false;
  if (m_Path.back().pNode->eKind != Kind::Object) {
    Expected("an object");
    return false;
  }
  return true;
}

bool Reader::Array(std::size_t& count) {
  if (Failed()) return false;
  const Node& n = *m_Path.back().pNode;
  if (n.eKind != Kind::Array) {
    Expected("an array");
    return false;
  }
  count = n.children.size();
  return true;
}

// An absent member is no error: it returns false, and the caller keeps its default. Call Leave
// only after true. The path keeps the name pointer itself, so the name must live until then.
bool Reader::Member(const char* name) {
  if (Failed()) return false;
  const Node* member = m_Path.back().pNode->FindMember(name);
  if (!member) return false;
  m_Path.push_back({member, name, 0});
  return true;
}

void Reader::Element(std::size_t index) {
  const Node& array = *m_Path.back().pNode;
  // Adds an entry even for an index past the end, or after a failure, so that a Leave is owed
  // whatever happened. Past the end the array stands in for the element, which keeps pNode
  // non-null.
  m_Path.push_back({index < array.children.size() ? &array.children[index] : &array, nullptr, index});
}

void Reader::Leave() {
  // The root entry stays, so m_Path.back() is valid even after one Leave too many.
  if (m_Path.size() > 1) m_Path.pop_back();
}

void Reader::Bool(bool& out) {
  if (Failed()) return;
  const Node& n = *m_Path.back().pNode;
  if (n.eKind != Kind::Bool) return Expected("a boolean");
  out = n.bValue;
}

// Expects a range that includes 0, since a non-negative value is checked against hi alone. With
// -128..127, the text 200 arrives as Unsigned, fails 200 <= 127 and is reported as outside the
// range; out keeps its old value.
void Reader::Signed(int64_t& out, int64_t lo, int64_t hi) {
  if (Failed()) return;
  const Node& n = *m_Path.back().pNode;
  bool inRange;
  int64_t value = 0;
  if (n.eKind == Kind::Signed) {
    value = n.iValue;
    inRange = value >= lo && value <= hi;
  } else if (n.eKind == Kind::Unsigned) {
    inRange = n.uValue <= static_cast<uint64_t>(hi);
    // May not fit when the value is above hi, but it is used only once inRange has passed.
    value = static_cast<int64_t>(n.uValue);
  } else {
    return Expected("an integer");
  }
  if (!inRange) {
    const std::string shown = n.eKind == Kind::Signed ? std::to_string(n.iValue) : std::to_string(n.uValue);
    return Fail(shown + " is outside " + std::to_string(lo) + ".." + std::to_string(hi));
  }
  out = value;
}

void Reader::Unsigned(uint64_t& out, uint64_t hi) {
  if (Failed()) return;
  const Node& n = *m_Path.back().pNode;
  if (n.eKind == Kind::Signed) {
    // The parser gives non-negative integers as unsigned, so this is below 0.
    return Fail(std::to_string(n.iValue) + " is outside 0.." + std::to_string(hi));
  }
  if (n.eKind != Kind::Unsigned) return Expected("an integer");
  if (n.uValue > hi) return Fail(std::to_string(n.uValue) + " is outside 0.." + std::to_string(hi));
  out = n.uValue;
}

namespace {

// The spellings the writer uses for values JSON has no number for.
template <class F>
bool NonFinite(const std::string& text, F& out) {
  // Exact spellings only; other text returns false and leaves out as it was.
  if (text == "NaN")
    out = std::numeric_limits<F>::quiet_NaN();
  else if (text == "Infinity")
    out = std::numeric_limits<F>::infinity();
  else if (text == "-Infinity")
    out = -std::numeric_limits<F>::infinity();
  else
    return false;
  return true;
}

}  // namespace

void Reader::Float(float& out) {
  if (Failed()) return;
  const Node& n = *m_Path.back().pNode;
  switch (n.eKind) {
    case Kind::Signed: out = static_cast<float>(n.iValue); return;
    case Kind::Unsigned: out = static_cast<float>(n.uValue); return;
    case Kind::Float: {
      float value = 0;
      const char* first = n.Text().data();
      const char* last = first + n.Text().size();
      // Reads the number's own text, so it is rounded once, straight to float.
      auto result = std::from_chars(first, last, value);
      // from_chars gives this code for both extremes and no value, so the double tells them apart:
      // 1e-50 is below 1 and narrows to 0, while 1e39 is refused.
      if (result.ec == std::errc::result_out_of_range) {
        // Too small for a float rounds toward zero; past the largest float is an error.
        if (std::fabs(n.dValue) < 1.0) {
          out = static_cast<float>(n.dValue);
          return;
        }
        return Fail(n.Text() + " is too large for a float");
      }
      if (result.ec != std::errc() || result.ptr != last) return Expected("a number");
      out = value;
      return;
    }
    case Kind::String:
      if (NonFinite(n.Text(), out)) return;
      return Expected("a number");
    default: return Expected("a number");
  }
}

void Reader::Double(double& out) {
  if (Failed()) return;
  const Node& n = *m_Path.back().pNode;
  switch (n.eKind) {
    case Kind::Signed: out = static_cast<double>(n.iValue); return;
    case Kind::Unsigned: out = static_cast<double>(n.uValue); return;
    case Kind::Float:
      if (!std::isfinite(n.dValue)) return Fail(n.Text() + " is too large for a double");
      // The parser's double is already the nearest value, so the text is not needed as it is for a
      // float.
      out = n.dValue;
      return;
    case Kind::String:
      if (NonFinite(n.Text(), out)) return;
      return Expected("a number");
    default: return Expected("a number");
  }
}

void Reader::String(std::string& out) {
  if (Failed()) return;
  const Node& n = *m_Path.back().pNode;
  if (n.eKind != Kind::String) return Expected("a string");
  out = n.Text();
}

}  // namespace torvane::json_detail
