#include "shell/services/LanguageTable.h"

#include <algorithm>
#include <cctype>

#include "engine/core/Text.h"

namespace languageTable {

std::vector<std::string> rows(const std::string& text) { return engine::split(text, '\n'); }

std::vector<std::string> languages(const std::vector<std::string>& rows) {
  std::vector<std::string> out;
  if (rows.empty()) return out;
  const std::vector<std::string> header = engine::split(rows[0], '\t');
  for (size_t c = 1; c < header.size(); ++c) out.push_back(lowerCased(header[c]));
  return out;
}

std::unordered_map<std::string, std::string> texts(const std::vector<std::string>& rows, size_t column) {
  std::unordered_map<std::string, std::string> table;
  for (size_t r = 1; r < rows.size(); ++r) {
    if (rows[r].empty()) continue;
    const std::vector<std::string> cells = engine::split(rows[r], '\t');
    if (column < cells.size()) table.emplace(cells[0], cells[column]);
  }
  return table;
}

std::string lowerCased(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return text;
}

}  // namespace languageTable
