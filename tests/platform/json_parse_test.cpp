/*
 * Checks that ParseJsonText either fills a document and returns true, or returns false with an
 * error text and a null document. The refusals cover empty input, bad syntax, repeated keys and
 * deep nesting, and the error is matched by a fragment.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/JsonParse.h"

namespace torvane::json_parse_test {

TEST(JsonParse, ReadsADocumentWithNestedObjectsAndArrays) {
  nlohmann::json doc;
  std::string error;
  ASSERT_TRUE(ParseJsonText(R"({"a": [1, {"b": true}, [2.5, "x"]], "c": {"d": null}})", doc, error)) << error;
  EXPECT_EQ(doc["a"][0], 1);
  EXPECT_EQ(doc["a"][1]["b"], true);
  EXPECT_EQ(doc["a"][2][1], "x");
  EXPECT_TRUE(doc["c"]["d"].is_null());
}

TEST(JsonParse, RefusesBadDocumentsWithOneClearError) {
  struct Case {
    std::string sText;
    std::string sWant;  // a piece of the error
  };
  // The brackets balance, so depth is the one thing wrong with this text: 300 levels against a
  // limit of 256.
  const std::string deep = std::string(300, '[') + std::string(300, ']');
  const Case cases[] = {
      {"", "unexpected end of input"},
      {"{\n  \"a\": 1,\n  \"b\": x\n}", "line 3, column"},
      {R"({"a": 1, "a": 2})", "key \"a\" appears twice in /"},
      {R"({"list": [{}, {"k": 1, "k": 1}]})", "key \"k\" appears twice in /list/1"},
      {deep, "nested deeper than 256 levels"},
  };
  for (const Case& c : cases) {
    nlohmann::json doc;
    std::string error;
    EXPECT_FALSE(ParseJsonText(c.sText, doc, error)) << c.sText.substr(0, 40);
    EXPECT_NE(error.find(c.sWant), std::string::npos) << error;
    // A refused text must leave no half-built document behind.
    EXPECT_TRUE(doc.is_null());
  }
}

TEST(JsonParse, SameKeyInSiblingObjectsIsFine) {
  nlohmann::json doc;
  std::string error;
  EXPECT_TRUE(ParseJsonText(R"([{"k": 1}, {"k": 2}])", doc, error)) << error;
  EXPECT_EQ(doc[1]["k"], 2);
}

}  // namespace torvane::json_parse_test
