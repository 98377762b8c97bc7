/*
 * Turns one tab-separated text into key-to-text maps and keeps the last result. A Parsed splits
 * its text and reads the header at once, but builds a column's map only when that column is first
 * asked for. The two parsed functions are one-entry caches in front of it: the pointer one
 * compares addresses and, on a miss, hands over to the one that compares the whole text.
 */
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
  // Column 0 is the key, so entry i of the result belongs to column i + 1: a header of key,
  // English, French gives {"english", "french"}, and French is texts(rows, 2).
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

// Members initialise in the order the class declares them, and languages_ reads rows_, so rows_
// must stay declared before it.
Parsed::Parsed(const std::string& text)
    : text_(text), rows_(languageTable::rows(text)), languages_(languageTable::languages(rows_)) {}

const Texts::Map& Texts::map() const {
  static const Map none;
  return map_ ? *map_ : none;
}

const Texts& Parsed::texts(size_t column) const {
  auto it = columns_.find(column);
  if (it == columns_.end()) it = columns_.emplace(column, Texts(languageTable::texts(rows_, column))).first;
  return it->second;
}

std::shared_ptr<const Parsed> parsed(const std::string& text) {
  static std::shared_ptr<const Parsed> last;
  if (!last || last->text() != text) last = std::make_shared<const Parsed>(text);
  return last;
}

std::shared_ptr<const Parsed> parsed(const std::shared_ptr<const std::string>& text) {
  // Its own last reading: other texts read in between (a download, a test's table) do not stand for it.
  static std::shared_ptr<const std::string> lastSource;
  static std::shared_ptr<const Parsed> lastOfSource;
  // lastSource keeps the string alive, so its address cannot be reused by a different text and
  // pass for it. The text must not be null, as a miss dereferences it.
  if (!lastOfSource || text != lastSource) {
    lastOfSource = parsed(*text);
    lastSource = text;
  }
  return lastOfSource;
}

}  // namespace languageTable
