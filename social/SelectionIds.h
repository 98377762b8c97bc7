#pragma once
// The id lists behind the popups' ticks. A friend or a request is listed at most once, however often
// its tick, a select-all and a popup's reset reach it; a sender is listed once for each picked row.
#include <algorithm>
#include <string>
#include <vector>

namespace selectionIds {

// True when the list changed.
inline bool set(std::vector<std::string>& list, const std::string& id, bool selected) {
  const auto at = std::find(list.begin(), list.end(), id);
  if (selected && at == list.end()) {
    list.push_back(id);
    return true;
  }
  if (!selected && at != list.end()) {
    list.erase(at);
    return true;
  }
  return false;
}

// A row picked or let go in a list that holds one entry a row, where several rows may share an id (a
// friend who sent two gifts): the row's own unique id, in `rows`, decides whether `shared` gains or
// loses one occurrence, so repeated reports of the same state change nothing and no row is lost.
inline void setRow(std::vector<std::string>& rows, const std::string& rowId, std::vector<std::string>& shared,
                   const std::string& sharedId, bool selected) {
  if (!set(rows, rowId, selected)) return;
  if (selected) {
    shared.push_back(sharedId);
  } else if (const auto at = std::find(shared.begin(), shared.end(), sharedId); at != shared.end()) {
    shared.erase(at);
  }
}

}  // namespace selectionIds
