#pragma once
// Small text helpers shared by the readers of the game's documents and tables.
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// Splits at every separator; empty parts are kept, so "a__b" gives three parts and "" one empty part.
std::vector<std::string> split(std::string_view text, char separator);

// A number in its shortest general form, as labels show it: "7.5", "10", "0.25".
std::string shortNumber(double value);

// The first `count` characters (UTF-8 code points) of a text, the whole text when it is no longer; a
// name cut to fit a label never ends in half a character.
std::string leadingChars(std::string_view text, size_t count);

// The characters (UTF-8 code points) of a text, each with its continuation bytes: "ÄPFEL" gives five.
std::vector<std::string> characters(std::string_view text);

}  // namespace engine
