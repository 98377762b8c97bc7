#pragma once
// The language table as the resource "MultiLanguage" holds it: one line a key, its cells separated by
// tabs, the first line naming the language of each column after the key. Reading never fails: a line
// without the cell of a column has no text in that language.
#include <cstddef>
#include <memory>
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

// A key-to-text table, shared rather than copied: the service's tables are the ones kept with the text they
// were read from.
class Texts {
 public:
  using Map = std::unordered_map<std::string, std::string>;
  Texts() = default;
  Texts(Map map) : map_(std::make_shared<const Map>(std::move(map))) {}
  Texts(std::shared_ptr<const Map> map) : map_(std::move(map)) {}
  Map::const_iterator find(const std::string& key) const { return map().find(key); }
  Map::const_iterator begin() const { return map().begin(); }
  Map::const_iterator end() const { return map().end(); }
  const std::string& at(const std::string& key) const { return map().at(key); }
  bool empty() const { return map().empty(); }
  size_t size() const { return map().size(); }
  void clear() { map_.reset(); }

 private:
  const Map& map() const;
  std::shared_ptr<const Map> map_;
};

// A table text read once: every load of the service reads the same text again, so its rows, languages and
// the texts of each column asked for are kept and shared while the text stays the same.
class Parsed {
 public:
  explicit Parsed(const std::string& text);
  const std::string& text() const { return text_; }
  const std::vector<std::string>& rows() const { return rows_; }
  const std::vector<std::string>& languages() const { return languages_; }
  // texts(rows(), column), made on the first call for the column.
  const Texts& texts(size_t column) const;

 private:
  std::string text_;
  std::vector<std::string> rows_;
  std::vector<std::string> languages_;
  mutable std::unordered_map<size_t, Texts> columns_;
};

// The reading of `text`: the one kept when the last text read was the same, else a new one (then kept).
std::shared_ptr<const Parsed> parsed(const std::string& text);
// The same for a kept text: handed the very string read last time, it does not compare the text again.
std::shared_ptr<const Parsed> parsed(const std::shared_ptr<const std::string>& text);

}  // namespace languageTable
