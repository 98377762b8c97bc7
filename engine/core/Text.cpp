#include "engine/core/Text.h"

#include <algorithm>
#include <cstdio>

namespace engine {

std::vector<std::string> split(std::string_view text, char separator) {
  std::vector<std::string> parts;
  // Sized once: a table's rows are thousands of parts, and growing moves every part made so far.
  parts.reserve(static_cast<size_t>(std::count(text.begin(), text.end(), separator)) + 1);
  size_t start = 0;
  for (;;) {
    const size_t at = text.find(separator, start);
    parts.emplace_back(text.substr(start, at == std::string_view::npos ? std::string_view::npos : at - start));
    if (at == std::string_view::npos) return parts;
    start = at + 1;
  }
}

std::string shortNumber(double value) {
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "%g", value);
  return buffer;
}

std::string leadingChars(std::string_view text, size_t count) {
  size_t at = 0;
  for (size_t n = 0; n < count && at < text.size(); ++n) {
    ++at;
    // Continuation bytes (10xxxxxx) belong to the character before them.
    while (at < text.size() && (static_cast<unsigned char>(text[at]) & 0xC0) == 0x80) ++at;
  }
  return std::string(text.substr(0, at));
}

std::vector<std::string> characters(std::string_view text) {
  std::vector<std::string> out;
  for (unsigned char c : text) {
    if (out.empty() || (c & 0xC0) != 0x80) out.emplace_back();
    out.back() += static_cast<char>(c);
  }
  return out;
}

}  // namespace engine
