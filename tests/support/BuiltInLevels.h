#pragma once
// What the built-in level document counts: the map's levels and the daily challenges (from 1001).
#include <pugixml.hpp>

#include <vector>

#include "engine/core/Application.h"

namespace harness {

struct LevelCounts {
  int map = 0;
  int daily = 0;
};

inline LevelCounts builtInLevelCounts() {
  LevelCounts n;
  if (auto text = engine::Resources::loadText("chocodata")) {
    pugi::xml_document doc;
    doc.load_string(text->c_str());
    pugi::xml_node totals = doc.child("choco").child("totallevels");
    n.map = totals.attribute("count").as_int();
    n.daily = totals.attribute("dccount").as_int();
  }
  return n;
}

// Every level number of the built-in document: the map's, then the daily challenges'.
inline std::vector<int> builtInLevels() {
  const LevelCounts n = builtInLevelCounts();
  std::vector<int> levels;
  for (int l = 1; l <= n.map; ++l) levels.push_back(l);
  for (int l = 1001; l <= 1000 + n.daily; ++l) levels.push_back(l);
  return levels;
}

}  // namespace harness
