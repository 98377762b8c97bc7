#pragma once
// Engine log: levels to stderr and to a file in the data folder.
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace engine::log {

enum class Level { Debug = 0, Info = 1, Warning = 2, Error = 3, Off = 4 };

// Lines below this level are dropped (default Info). Tests may raise it to keep output quiet.
void setLevel(Level level);
Level level();
// Lines below this level are not written to stderr (default Warning), though they still reach the file.
void setStderrLevel(Level level);
// Opens (appends to) "game.log" in the folder; empty path closes the file.
void setFile(const std::filesystem::path& folder);

void write(Level level, std::string_view text);
inline void debug(std::string_view text) { write(Level::Debug, text); }
inline void info(std::string_view text) { write(Level::Info, text); }
inline void warning(std::string_view text) { write(Level::Warning, text); }
inline void error(std::string_view text) { write(Level::Error, text); }

// Captures lines written from now on (for tests); stop returns them.
void startCapture();
std::vector<std::string> stopCapture();
// The captured lines so far, without stopping.
const std::vector<std::string>& captured();

}  // namespace engine::log
