/*
 * Parses and classifies the short texts and single characters that the level reader meets; the
 * functions keep no state.
 */
#include "board/LevelText.h"

#include "engine/core/Text.h"

#include <charconv>

namespace levelText {

std::optional<int> parseInt(std::string_view t) {
  while (!t.empty() && (t.front() == ' ' || t.front() == '\t')) t.remove_prefix(1);
  while (!t.empty() && (t.back() == ' ' || t.back() == '\t')) t.remove_suffix(1);
  // std::from_chars accepts a leading '-' but no '+', so the plus is taken off first.
  if (!t.empty() && t.front() == '+') t.remove_prefix(1);
  if (t.empty()) return std::nullopt;
  int v = 0;
  auto [p, ec] = std::from_chars(t.data(), t.data() + t.size(), v);
  // Parsing must use up the whole text: "12a" stops at the 'a' and is refused, and a number too
  // large for int comes back with an error code.
  if (ec != std::errc() || p != t.data() + t.size()) return std::nullopt;
  return v;
}

std::vector<std::string> split(std::string_view text, char separator) { return engine::split(text, separator); }

bool isDigit(char c) { return c >= '0' && c <= '9'; }
bool isCodeChar(char c) { return isDigit(c) || (c >= 'a' && c <= 'z'); }
int codeValue(char c) { return isDigit(c) ? c - '0' : static_cast<unsigned char>(c) - 87; }

bool isElementName(std::string_view name) {
  if (name.empty()) return false;
  auto letter = [](char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_'; };
  if (!letter(name.front())) return false;
  for (char c : name)
    if (!letter(c) && !isDigit(c) && c != '-' && c != '.') return false;
  return true;
}

}  // namespace levelText
