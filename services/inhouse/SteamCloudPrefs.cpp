/*
 * Keeps one dictionary in memory and mirrors it to a file. Every access goes through
 * SteamStorage(), which creates the record and tries the file on first use. Readers then look only
 * in memory, while setters and deletes change the dictionary and write all of it through Save2().
 * SaveLoadFile does the reading and writing, and both directions use the same shape().
 */
#include "services/inhouse/SteamCloudPrefs.h"

#include <memory>

#include "engine/core/Application.h"
#include "engine/core/Log.h"

namespace {
// A null pointer means the store has not been touched since the start or the last reset.
std::unique_ptr<SteamCloudPrefs>& storage() {
  static std::unique_ptr<SteamCloudPrefs> record;
  return record;
}
// Gives null both for a missing key and for a value of another type. The pointer leads into the
// dictionary, so it must be used before that entry is changed or erased.
template <typename T>
const T* stored(const std::string& key) {
  auto& dict = SteamCloudPrefs::SteamStorage().dict;
  auto it = dict.find(key);
  return it == dict.end() ? nullptr : std::get_if<T>(&it->second);
}
}  // namespace

const engine::platform::RecordShape& SteamCloudPrefs::shape() {
  static const engine::platform::RecordShape s{"Mellowmere, Version=1.0.0.0, Culture=neutral, PublicKeyToken=null",
                                               "SteamCloudPrefs", "dict"};
  return s;
}

SteamCloudPrefs& SteamCloudPrefs::SteamStorage() {
  auto& record = storage();
  if (!record) {
    record = std::make_unique<SteamCloudPrefs>();
    // No file yet is the usual first run, not an error worth logging.
    std::error_code ec;
    // The error_code form of exists() reports trouble without throwing. When Load() gives nothing,
    // the empty record made above stays in use.
    if (std::filesystem::exists(SaveLoadFile::path(), ec))
      if (auto loaded = SaveLoadFile::Load()) *record = std::move(*loaded);
  }
  return *record;
}

// References obtained earlier from SteamStorage() are invalid after this.
void SteamCloudPrefs::resetStatics() { storage().reset(); }

bool SteamCloudPrefs::HasKey(const std::string& key) { return SteamStorage().dict.contains(key); }

int SteamCloudPrefs::GetInt(const std::string& key, int defaultValue) {
  const auto* v = stored<int32_t>(key);
  return v ? *v : defaultValue;
}

float SteamCloudPrefs::GetFloat(const std::string& key, float defaultValue) {
  const auto* v = stored<float>(key);
  return v ? *v : defaultValue;
}

std::optional<std::string> SteamCloudPrefs::GetString(const std::string& key, std::optional<std::string> defaultValue) {
  const auto* v = stored<engine::platform::RecordText>(key);
  return v ? *v : defaultValue;
}

void SteamCloudPrefs::SetInt(const std::string& key, int value) {
  // The assignment replaces an earlier value of whatever type under this key.
  SteamStorage().dict[key] = static_cast<int32_t>(value);
  Save2();
}

void SteamCloudPrefs::SetFloat(const std::string& key, float value) {
  SteamStorage().dict[key] = value;
  Save2();
}

void SteamCloudPrefs::SetString(const std::string& key, std::optional<std::string> value) {
  // A nullopt value still makes an entry, so HasKey() then answers true.
  SteamStorage().dict[key] = engine::platform::RecordText(std::move(value));
  Save2();
}

void SteamCloudPrefs::DeleteKey(const std::string& key) {
  SteamStorage().dict.erase(key);
  Save2();
}

void SteamCloudPrefs::DeleteAll() {
  // The file is rewritten with an empty dictionary, not removed.
  SteamStorage().dict.clear();
  Save2();
}

void SteamCloudPrefs::Save2() { SaveLoadFile::Save(SteamStorage()); }

std::filesystem::path SaveLoadFile::path() {
  // The strings are joined because FILENAME starts with '/': the path operator / would treat it as
  // absolute and drop the data folder.
  return engine::Application::persistentDataPath().string() + FILENAME;
}

bool SaveLoadFile::Save(const SteamCloudPrefs& prefs) {
  if (engine::platform::saveDictionaryRecord(path(), SteamCloudPrefs::shape(), prefs.dict)) return true;
  engine::log::error("The key-value store file could not be written.");
  return false;
}

std::optional<SteamCloudPrefs> SaveLoadFile::Load() {
  // Reading goes into a local record, so entries read before a refusal do not reach the store.
  SteamCloudPrefs prefs;
  std::string why;
  switch (engine::platform::loadDictionaryRecord(path(), SteamCloudPrefs::shape(), prefs.dict, &why)) {
    case engine::platform::LoadOutcome::Loaded:
      return prefs;
    case engine::platform::LoadOutcome::NotFound:
      engine::log::error("File not found.");
      return std::nullopt;
    case engine::platform::LoadOutcome::Refused:
      break;
  }
  engine::log::warning("The key-value store file is not a store record (" + why + "); the store starts empty.");
  return std::nullopt;
}
