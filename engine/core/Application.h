#pragma once
// Where the game keeps its files, platform flags, opening links and quitting.
#include <chrono>
#include <filesystem>
#include <memory>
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

  // The built-in resources folder: $MATCH3_RESOURCES, else the one found from the running program
  // (resourcesNearProgram), so a built or installed program can move with its resources.
  static const std::filesystem::path& resourcesPath();
  static void setResourcesPath(const std::filesystem::path& path);
  // For the program file given: ../share/match3 from its folder (installed: bin/match3 and share/match3/),
  // else "resources" beside it or one folder up (a build folder); "resources" when none is there.
  static std::filesystem::path resourcesNearProgram(const std::filesystem::path& program);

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
  // The same text, kept while its file stays as it was: asked again for an unchanged file, it hands back
  // the same string without reading the file. A file changed in the last few seconds is read on each
  // call, since its time stamps are too coarse to tell a second write from none. Null when there is none.
  static std::shared_ptr<const std::string> sharedText(const std::string& name);
  // How long after its last change a file's stamp is trusted (tests shorten it).
  static void setSettleTime(std::chrono::nanoseconds settle);
  static bool exists(const std::string& name);
};

}  // namespace engine
