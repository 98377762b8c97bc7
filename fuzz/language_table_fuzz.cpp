// Feeds arbitrary bytes to the language table reader: whatever the bytes, nothing may crash or read out of
// range, whichever language column is asked for, and every text it finds is the cell of a line's key.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <set>
#include <string>

#include "shell/services/LanguageTable.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  const auto rows = languageTable::rows(text);
  const auto languages = languageTable::languages(rows);
  std::set<std::string> keys;
  for (size_t r = 1; r < rows.size(); ++r) keys.insert(rows[r].substr(0, rows[r].find('\t')));
  // Every column the header names, and one past them.
  for (size_t column = 1; column <= languages.size() + 1; ++column)
    for (const auto& [key, value] : languageTable::texts(rows, column)) {
      if (!keys.contains(key)) std::abort();
      if (value.find('\n') != std::string::npos) std::abort();
    }
  return 0;
}
