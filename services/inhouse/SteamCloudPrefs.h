#pragma once
// The publisher edition's own key-value store: text keys to integer, float or text values, kept beside the
// engine's preferences and written whole to "<data folder>/SteamCloud_Grimhollow.sav" after every change.
// The store is read back from that file when first touched in a run, so a run's first change keeps the
// keys of the runs before it.
#include <filesystem>
#include <optional>
#include <string>

#include "engine/platform/BinaryRecordFile.h"

// The store record.
class SteamCloudPrefs {
 public:
  engine::platform::RecordDictionary dict;

  static bool HasKey(const std::string& key);
  // Readers assume the kind they read: a value of another kind reads as the default.
  static int GetInt(const std::string& key, int defaultValue = 0);
  static float GetFloat(const std::string& key, float defaultValue = 0.0f);
  static std::optional<std::string> GetString(const std::string& key, std::optional<std::string> defaultValue = "");
  static void SetInt(const std::string& key, int value);
  static void SetFloat(const std::string& key, float value);
  static void SetString(const std::string& key, std::optional<std::string> value);
  static void DeleteKey(const std::string& key);
  static void DeleteAll();
  static void Save() {}
  static void Save2();

  // The record in use; filled from the file the first time it is touched in a run.
  static SteamCloudPrefs& SteamStorage();
  // Forgets the record in use, so the next touch reads the file again (a new run, in tests).
  static void resetStatics();

  static const engine::platform::RecordShape& shape();
};

class SaveLoadFile {
 public:
  static inline const std::string FILENAME = "/SteamCloud_Grimhollow.sav";
  static std::filesystem::path path();
  static bool Save(const SteamCloudPrefs& prefs);
  // The record in the file; none when there is no file ("File not found." logged) or it is not a whole
  // store record (logged as refused).
  static std::optional<SteamCloudPrefs> Load();
};
