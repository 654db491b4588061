/*
 * Builds a JSON document from the library's parser events instead of letting the library build it,
 * so that repeated keys and excess depth can stop the parse. Parse runs a StrictBuilder over the
 * text; the builder keeps a stack of the open containers and puts each value into the innermost
 * one. A callback that returns false ends the parse, with the reason left in m_sError.
 */
#include "platform/JsonParse.h"

#include <unordered_set>
#include <utility>
#include <vector>

namespace torvane {
namespace {

// Builds the document itself so that it can see every key and every level.
template <class Json>
class StrictBuilder : public nlohmann::json_sax<Json> {
 public:
  StrictBuilder(Json& root, std::size_t maxDepth) : m_Root(root), m_MaxDepth(maxDepth) {}

  using number_integer_t = typename Json::number_integer_t;
  using number_unsigned_t = typename Json::number_unsigned_t;
  using number_float_t = typename Json::number_float_t;
  using string_t = typename Json::string_t;
  using binary_t = typename Json::binary_t;

  bool null() override { return Add(nullptr); }
  bool boolean(bool value) override { return Add(value); }
  bool number_integer(number_integer_t value) override { return Add(value); }
  bool number_unsigned(number_unsigned_t value) override { return Add(value); }
  bool number_float(number_float_t value, const string_t&) override { return Add(value); }
  bool string(string_t& value) override { return Add(std::move(value)); }
  bool binary(binary_t&) override { return Add(nullptr); }  // the text parser never gives one

  bool start_object(std::size_t) override { return Open(Json::object()); }
  bool key(string_t& name) override {
    Level& level = m_Stack.back();
    // The set takes a copy, since name is still needed for the message and is then moved into
    // level.key.
    if (!level.keys.insert(name).second) {
      m_sError = "key \"" + name + "\" appears twice in " + Path();
      return false;
    }
    level.key = std::move(name);
    return true;
  }
  bool end_object() override {
    m_Stack.pop_back();
    return true;
  }
  bool start_array(std::size_t) override { return Open(Json::array()); }
  bool end_array() override {
    m_Stack.pop_back();
    return true;
  }
  bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception& ex) override {
    m_sError = JsonErrorText(ex);
    return false;
  }

  const std::string& Error() const { return m_sError; }

 private:
  struct Level {
    // Points into the tree being built. It stays good because a container gains members only while
    // it is the innermost one, so nothing moves a node that is still open.
    Json* node = nullptr;
    std::string key;  // of the member being read, in an object
    std::unordered_set<std::string> keys;
  };

  Json* Place(Json&& value) {
    if (m_Stack.empty()) {
      m_Root = std::move(value);
      return &m_Root;
    }
    Level& level = m_Stack.back();
    if (level.node->is_array()) {
      level.node->push_back(std::move(value));
      return &level.node->back();
    }
    // Creates the member as null, then fills it; key() has already refused a repeat, so no earlier
    // value is overwritten.
    Json& slot = (*level.node)[level.key];
    slot = std::move(value);
    return &slot;
  }
  bool Add(Json&& value) {
    Place(std::move(value));
    return true;
  }
  bool Open(Json&& value) {
    // Tested before the container is placed: with a bound of 256, 256 may be open at once and the
    // next one is refused.
    if (m_Stack.size() >= m_MaxDepth) {
      m_sError = "document nested deeper than " + std::to_string(m_MaxDepth) + " levels at " + Path();
      return false;
    }
    Json* node = Place(std::move(value));
    m_Stack.push_back(Level{node, {}, {}});
    return true;
  }
  // Names the innermost open container by the steps its parents took to reach it, which is why the
  // last level is left out. For a third element of "components", the root gives its key and the
  // array its size 3 minus 1: "/components/2".
  std::string Path() const {
    std::string path;
    for (std::size_t i = 0; i + 1 < m_Stack.size(); ++i) {
      const Level& level = m_Stack[i];
      path += '/';
      path += level.node->is_array() ? std::to_string(level.node->size() - 1) : level.key;
    }
    return path.empty() ? "/" : path;
  }

  Json& m_Root;
  std::size_t m_MaxDepth;
  std::vector<Level> m_Stack;
  std::string m_sError;
};

template <class Json>
bool Parse(std::string_view text, Json& out, std::string& error, std::size_t maxDepth) {
  out = nullptr;
  StrictBuilder<Json> builder(out, maxDepth);
  if (!Json::sax_parse(text.begin(), text.end(), &builder)) {
    error = builder.Error().empty() ? "malformed document" : builder.Error();
    // Drops whatever was built before the error, so a caller cannot mistake a partial tree for a
    // document.
    out = nullptr;
    return false;
  }
  return true;
}

}  // namespace

std::string JsonErrorText(const nlohmann::json::exception& ex) {
  std::string_view what = ex.what();
  // The tag is cut only when the text starts with '[' and has a closing "] "; other messages pass
  // through whole.
  if (auto close = what.find("] "); !what.empty() && what.front() == '[' && close != std::string_view::npos)
    what.remove_prefix(close + 2);
  return std::string(what);
}

bool ParseJsonText(std::string_view text, nlohmann::json& out, std::string& error, std::size_t maxDepth) {
  return Parse(text, out, error, maxDepth);
}

bool ParseJsonText(std::string_view text, nlohmann::ordered_json& out, std::string& error, std::size_t maxDepth) {
  return Parse(text, out, error, maxDepth);
}

}  // namespace torvane
