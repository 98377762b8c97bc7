#pragma once
// Where the game keeps its files, platform flags, opening links and quitting.
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Event.h"

namespace engine {

struct Application {
  // The data folder: set from the command line, else $MATCH3_DATA, else $XDG_DATA_HOME/match3, else
  // ~/.local/share/match3. Made on first use.
  static const std::filesystem::path& persistentDataPath();
  static void setPersistentDataPath(const std::filesystem::path& path);

  // The built-in resources folder: $MATCH3_RESOURCES, else the one the build was made from.
  static const std::filesystem::path& resourcesPath();
  static void setResourcesPath(const std::filesystem::path& path);

  static void openURL(const std::string& url);  // recorded and logged; no browser here
  static const std::vector<std::string>& openedURLs();
  static void quit();
  static bool quitRequested();
  static inline Event<> quitting;

  static constexpr const char* platform = "Linux";
  static constexpr bool isMobilePlatform = false;
  static constexpr bool isEditor = false;

  // Back to a fresh start (tests).
  static void reset();
};

struct Resources {
  // Text of a built-in resource by name, with or without its extension (.xml, .txt, .json, .tsv);
  // empty optional when there is none.
  static std::optional<std::string> loadText(const std::string& name);
  static bool exists(const std::string& name);
};

}  // namespace engine
