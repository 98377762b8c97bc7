#pragma once
// The id lists behind the popups' ticks. A friend or a request is listed at most once, however often
// its tick, a select-all and a popup's reset reach it.
#include <algorithm>
#include <string>
#include <vector>

namespace selectionIds {

inline void set(std::vector<std::string>& list, const std::string& id, bool selected) {
  const auto at = std::find(list.begin(), list.end(), id);
  if (selected && at == list.end()) list.push_back(id);
  if (!selected && at != list.end()) list.erase(at);
}

}  // namespace selectionIds
