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

}  // namespace engine
