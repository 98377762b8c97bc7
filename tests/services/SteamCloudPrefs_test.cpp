/*
 * Checks a key-value store that is held in statics and written to one save file in the harness's
 * data folder. Sets and deletes write the file, reads do not, and resetStatics plays the start of
 * a new run, after which the next use loads the file again. SaveLoadFile::Load is called directly
 * where the file's own content is in question.
 */
#include "services/inhouse/SteamCloudPrefs.h"

#include <gtest/gtest.h>

#include <fstream>

#include "engine/core/Log.h"
#include "support/Harness.h"

namespace {

struct SteamCloudPrefsTest : ::testing::Test {
  harness::Harness h;
  void SetUp() override { SteamCloudPrefs::resetStatics(); }
  void TearDown() override { SteamCloudPrefs::resetStatics(); }
  // The name must match the one the store writes; with a different name, the check that reads
  // create no file would pass for nothing.
  bool fileExists() const { return std::filesystem::exists(h.dataFolder() / "SteamCloud_Grimhollow.sav"); }
};

}  // namespace

TEST_F(SteamCloudPrefsTest, AbsentKeysReadTheDefaultAndSetsWriteTheFile) {
  EXPECT_EQ(SteamCloudPrefs::GetInt("a"), 0);
  EXPECT_EQ(SteamCloudPrefs::GetInt("a", 7), 7);
  EXPECT_EQ(SteamCloudPrefs::GetFloat("f"), 0.0f);
  EXPECT_EQ(SteamCloudPrefs::GetString("s"), "");
  EXPECT_FALSE(fileExists()) << "reads never touch the file";
  SteamCloudPrefs::SetInt("a", 3);
  EXPECT_EQ(SteamCloudPrefs::GetInt("a", 7), 3);
  EXPECT_TRUE(fileExists());
}

TEST_F(SteamCloudPrefsTest, NoneIsStoredAsNone) {
  SteamCloudPrefs::SetString("s", std::nullopt);
  EXPECT_TRUE(SteamCloudPrefs::HasKey("s"));
  // The key exists, so its stored none wins over the default.
  EXPECT_EQ(SteamCloudPrefs::GetString("s", "dflt"), std::nullopt);
}

TEST_F(SteamCloudPrefsTest, DeletesRewriteTheFile) {
  // Deleting a key that is not there still writes the file.
  SteamCloudPrefs::DeleteKey("absent");
  EXPECT_TRUE(fileExists());
  SteamCloudPrefs::SetInt("a", 1);
  SteamCloudPrefs::DeleteAll();
  auto loaded = SaveLoadFile::Load();
  ASSERT_TRUE(loaded);
  EXPECT_TRUE(loaded->dict.empty());
}

TEST_F(SteamCloudPrefsTest, LoadReadsWhatThisRunStored) {
  SteamCloudPrefs::SetFloat("ratio", 1.5f);
  auto loaded = SaveLoadFile::Load();
  ASSERT_TRUE(loaded);
  // std::get throws if the value was loaded as another type, so this checks the type as well as
  // the number.
  EXPECT_EQ(std::get<float>(loaded->dict.at("ratio")), 1.5f);
}

TEST_F(SteamCloudPrefsTest, LoadWithoutAFileLogsAndGivesNone) {
  engine::log::startCapture();
  EXPECT_FALSE(SaveLoadFile::Load());
  auto lines = engine::log::stopCapture();
  ASSERT_FALSE(lines.empty());
  EXPECT_NE(lines.back().find("File not found."), std::string::npos);
}

TEST_F(SteamCloudPrefsTest, ANewRunKeepsTheKeysOfTheRunBefore) {
  SteamCloudPrefs::SetInt("kept", 5);
  // Memory is cleared but the file stays. The set below must load the old keys before it writes,
  // or the rewrite would lose "kept".
  SteamCloudPrefs::resetStatics();  // the next run
  SteamCloudPrefs::SetString("new", "x");
  EXPECT_EQ(SteamCloudPrefs::GetInt("kept"), 5);
  SteamCloudPrefs::resetStatics();
  EXPECT_EQ(SteamCloudPrefs::GetInt("kept"), 5);
  EXPECT_EQ(SteamCloudPrefs::GetString("new"), "x");
}

TEST_F(SteamCloudPrefsTest, ADamagedFileStartsAnEmptyStore) {
  // The explicit length keeps all five bytes, where a plain C string would end at the first zero.
  // The temporary stream is closed at the end of the statement, so the file is complete before the
  // next read.
  std::ofstream(h.dataFolder() / "SteamCloud_Grimhollow.sav", std::ios::binary) << std::string("\0\1\0\0\0", 5);
  EXPECT_FALSE(SteamCloudPrefs::HasKey("a"));
  // The first set after the damage replaces the file with one that the next run can load.
  SteamCloudPrefs::SetInt("a", 2);
  SteamCloudPrefs::resetStatics();
  EXPECT_EQ(SteamCloudPrefs::GetInt("a"), 2);
}
