/*
 * Filters lines by level and sends those that pass to as many as three places: the capture list,
 * stderr and the log file. A write holds the mutex from the level check to the flush, so lines
 * from several threads do not mix.
 */
#include "engine/core/Log.h"

#include <cstdio>
#include <fstream>
#include <mutex>

namespace engine::log {
namespace {
std::mutex mutex;
Level minLevel = Level::Info;
Level stderrLevel = Level::Warning;
std::ofstream file;
bool capturing = false;
std::vector<std::string> capture;

const char* prefix(Level l) {
  switch (l) {
    case Level::Debug: return "[debug] ";
    case Level::Info: return "[info] ";
    case Level::Warning: return "[warning] ";
    case Level::Error: return "[error] ";
    default: return "";
  }
}
}  // namespace

void setLevel(Level l) { std::lock_guard g(mutex); minLevel = l; }
Level level() { std::lock_guard g(mutex); return minLevel; }
void setStderrLevel(Level l) { std::lock_guard g(mutex); stderrLevel = l; }

void setFile(const std::filesystem::path& folder) {
  std::lock_guard g(mutex);
  if (file.is_open()) file.close();
  if (folder.empty()) return;
  // With an error code a failed folder creation does not throw; if the file then cannot open,
  // write skips it.
  std::error_code ec;
  std::filesystem::create_directories(folder, ec);
  file.open(folder / "game.log", std::ios::app);
}

void write(Level l, std::string_view text) {
  std::lock_guard g(mutex);
  if (l < minLevel) return;
  std::string line = std::string(prefix(l)) + std::string(text);
  if (capturing) capture.push_back(line);
  // Applies after minLevel: with stderr at Debug and minLevel at Info, debug lines still do not
  // appear.
  if (l >= stderrLevel) std::fprintf(stderr, "%s\n", line.c_str());
  if (file.is_open()) {
    file << line << '\n';
    file.flush();
  }
}

// Clearing also gives the list a known empty state after stopCapture has moved from it.
void startCapture() { std::lock_guard g(mutex); capturing = true; capture.clear(); }
std::vector<std::string> stopCapture() {
  std::lock_guard g(mutex);
  capturing = false;
  return std::move(capture);
}
const std::vector<std::string>& captured() { return capture; }

}  // namespace engine::log
