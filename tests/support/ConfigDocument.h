#pragma once
// A complete configuration document for tests: the required elements with neutral values, the given
// attributes on its skip element (each replacing the neutral value of the same name), and more elements.
#include <string>

namespace harness {

inline std::string configDocument(const std::string& skipAttributes, const std::string& more = "") {
  std::string skip = skipAttributes;
  for (const char* neutral :
       {"On=\"0\"", "gameversion=\"1\"", "isfullscreen=\"false\"", "lcaddelay=\"1.3\"", "lfaddelay=\"0.7\""}) {
    const std::string name = std::string(neutral).substr(0, std::string(neutral).find('=') + 1);
    if (skipAttributes.find(name) == std::string::npos) skip += std::string(" ") + neutral;
  }
  return "<gameconfigs><mpad need=\"false\"/><g1 st=\"0_0\"/><skip " + skip + "/>" + more + "</gameconfigs>";
}

}  // namespace harness
