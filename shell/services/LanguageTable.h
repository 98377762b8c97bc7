#pragma once
// The language table as the resource "MultiLanguage" holds it: one line a key, its cells separated by
// tabs, the first line naming the language of each column after the key. Reading never fails: a line
// without the cell of a column has no text in that language.
#include <cstddef>
#include <string>
#include <unordered_map>
#include <vector>

namespace languageTable {

// The lines of the table text (empty ones kept).
std::vector<std::string> rows(const std::string& text);
// The languages of the columns after the key, lower-cased, column 1 first.
std::vector<std::string> languages(const std::vector<std::string>& rows);
// Key to the text of a column (1-based) for every line after the first that has that cell; the first
// line of a key wins.
std::unordered_map<std::string, std::string> texts(const std::vector<std::string>& rows, size_t column);
std::string lowerCased(std::string text);

}  // namespace languageTable
