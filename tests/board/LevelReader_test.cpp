#include "board/LevelReader.h"

#include <gtest/gtest.h>

#include <pugixml.hpp>
#include <string>
#include <vector>

namespace {

// Plain paths are walked without XPath: they must find the very node the XPath query finds, first in
// document order, elements only; other paths still go through the query.
TEST(LevelReader, FirstNodeFindsWhatTheXPathQueryFinds) {
  pugi::xml_document doc;
  ASSERT_TRUE(doc.load_string(
      "<choco><level1 n='a'/><lv2 n='b'/><lv2 n='c'/><group><item n='d'/></group><group><item n='e'/>"
      "<deep><item n='f'/></deep></group><x-y.z n='g'/></choco><choco><late n='h'/></choco>",
      pugi::parse_default));
  const std::vector<std::string> paths = {"choco",       "choco/level1", "choco/lv2",   "choco/group/item",
                                          "choco/late",  "choco/none",   "none",        "choco/group/deep/item",
                                          "choco/x-y.z", "choco//item",  "choco/lv2[2]", "/choco/lv2",
                                          "choco/",      "",             "choco/1bad",  "choco/@n"};
  for (const std::string& path : paths) {
    pugi::xml_node expected;
    try {
      expected = doc.select_node(path.c_str()).node();
    } catch (const pugi::xpath_exception&) {
    }
    EXPECT_EQ(levelReader::firstNode(doc, path), expected) << '"' << path << '"';
  }
}

}  // namespace
