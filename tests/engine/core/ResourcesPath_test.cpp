// The resources folder is found from where the program is, installed or in a build folder.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <vector>

#include "engine/core/Application.h"
#include "support/Harness.h"

namespace {
namespace fs = std::filesystem;
using engine::Application;

// Folders are created but not the programs, so the result rests on the program's path and the
// folders around it.
TEST(ResourcesPath, FoundFromTheProgramsPlace) {
  const fs::path root = harness::makeTempFolder("match3-res");
  struct Case {
    const char* what;
    std::vector<const char*> folders;
    const char* program;
    const char* found;
  };
  // The third program sits in build/tests, which has no resources folder, so the search has to go
  // up to build. In the last case both candidates exist and share/match3 wins.
  for (const Case& c : std::vector<Case>{
           {"installed", {"usr/bin", "usr/share/match3"}, "usr/bin/match3", "usr/share/match3"},
           {"a build folder", {"build/resources"}, "build/match3", "build/resources"},
           {"a test program in the build", {"build/resources", "build/tests"}, "build/tests/app_tests", "build/resources"},
           {"installed beats a stray folder", {"p/bin/resources", "p/share/match3"}, "p/bin/match3", "p/share/match3"}}) {
    // A separate base per case keeps one case's folders from satisfying another.
    const fs::path base = root / c.what;
    for (const char* f : c.folders) fs::create_directories(base / f);
    EXPECT_EQ(Application::resourcesNearProgram(base / c.program), base / c.found) << c.what;
  }
  // With no candidate folder on disk the answer falls back to the relative path "resources".
  EXPECT_EQ(Application::resourcesNearProgram(root / "nowhere" / "match3"), fs::path("resources"));
  fs::remove_all(root);
}

TEST(ResourcesPath, TheRunningTestsFindTheGamesResources) {
  EXPECT_TRUE(fs::is_regular_file(Application::resourcesPath() / "sound_table.json")) << Application::resourcesPath();
}

}  // namespace
