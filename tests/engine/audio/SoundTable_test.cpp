/*
 * Checks the table that gives each sound clip a file and a length, both the built-in one and
 * tables parsed from JSON text. Bad input costs only the entry concerned, or yields an empty
 * table, and is reported in the log.
 */
#include <gtest/gtest.h>

#include "engine/audio/SoundTable.h"
#include "engine/core/Application.h"
#include "engine/core/Log.h"

using namespace engine;

TEST(SoundTable, BuiltInTableNamesFilesUnderSoundsWithLengths) {
  SoundTable::reload();
  const SoundTable& t = SoundTable::builtIn();
  ASSERT_GT(t.size(), 0u);
  for (auto& name : t.names()) {
    EXPECT_GT(t.length(name), 0) << name;
    EXPECT_FALSE(t.file(name).empty()) << name;
    EXPECT_EQ(t.path(name), Application::resourcesPath() / "sounds" / t.file(name)) << name;
  }
  // Unknown names are answered with zero or an empty path, not with an exception.
  EXPECT_FALSE(t.has("no such clip"));
  EXPECT_EQ(t.length("no such clip"), 0);
  EXPECT_TRUE(t.path("no such clip").empty());
}

TEST(SoundTable, BadEntriesAreLeftOutWithAWarning) {
  log::startCapture();
  auto t = SoundTable::parse(R"({"clips": {
    "ok":       {"file": "ok.ogg", "length": 1.5},
    "noLength": {"file": "a.ogg"},
    "negative": {"file": "b.ogg", "length": -1},
    "escapes":  {"file": "../secret.ogg", "length": 1},
    "absolute": {"file": "/etc/c.ogg", "length": 1},
    "notText":  {"file": 3, "length": 1}}})");
  auto lines = log::stopCapture();
  EXPECT_EQ(t.names(), (std::vector<std::string>{"ok"}));
  EXPECT_FLOAT_EQ(t.length("ok"), 1.5f);
  EXPECT_EQ(t.file("ok"), "ok.ogg");
  // One warning for each of the five rejected entries.
  EXPECT_EQ(lines.size(), 5u);

  log::startCapture();
  // Broken JSON and valid JSON of the wrong shape both give an empty table with one warning.
  EXPECT_EQ(SoundTable::parse("{ not json").size(), 0u);
  EXPECT_EQ(SoundTable::parse("[1, 2]").size(), 0u);
  EXPECT_EQ(log::stopCapture().size(), 2u);
}

TEST(SoundTable, PathFollowsTheResourcesFolderWhenItMoves) {
  const std::filesystem::path before = Application::resourcesPath();
  auto t = SoundTable::parse(R"({"clips": {"ok": {"file": "ok.ogg", "length": 1}}})");
  EXPECT_EQ(t.path("ok"), before / "sounds" / "ok.ogg");
  EXPECT_EQ(t.path("ok"), before / "sounds" / "ok.ogg");  // asked again, the same answer
  Application::setResourcesPath("/elsewhere/res");
  EXPECT_EQ(t.path("ok"), std::filesystem::path("/elsewhere/res/sounds/ok.ogg"));
  // The resources folder is shared by the whole program, so it is put back for later tests.
  Application::setResourcesPath(before);
  EXPECT_EQ(t.path("ok"), before / "sounds" / "ok.ogg");
}
