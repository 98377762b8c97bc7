#pragma once
// Reading the texts of the level document: integers, '_'-joined lists and per-cell code characters.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace levelText {

// A decimal integer with an optional sign, surrounding blanks allowed; nullopt when it does not parse or
// does not fit an int.
std::optional<int> parseInt(std::string_view text);
// Splits at every separator; empty parts are kept.
std::vector<std::string> split(std::string_view text, char separator);
// A cell code: a decimal digit gives its value, any other character its code minus 87 ('a' is 10).
int codeValue(char c);
bool isCodeChar(char c);  // a digit or a lower-case letter
bool isDigit(char c);
// A name that can stand as one step of a path query: letters, digits, '_', '-', '.', not starting with a
// digit, '-' or '.'.
bool isElementName(std::string_view name);

}  // namespace levelText
