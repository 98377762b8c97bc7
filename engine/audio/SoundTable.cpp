/*
 * Turns the JSON sound table into a map from clip name to file and length, and answers lookups
 * from it. The built-in table is parsed on first use and kept until reload drops it. Entries are
 * checked once in parse, so the lookups only have to handle unknown names, and path joins a clip's
 * full path when first asked for.
 */
#include "engine/audio/SoundTable.h"

#include <memory>
#include <nlohmann/json.hpp>

#include "engine/core/Application.h"
#include "engine/core/Log.h"

namespace engine {

namespace {
// A null pointer means not loaded yet.
std::unique_ptr<SoundTable>& cache() {
  static std::unique_ptr<SoundTable> table;
  return table;
}

// Files come from data: keep them inside the sounds folder.
bool safeFile(const std::string& file) {
  std::filesystem::path p(file);
  if (file.empty() || p.is_absolute()) return false;
  // Compares whole path parts: "ui/a.ogg" and "a..b.ogg" pass, "ui/../a.ogg" does not.
  for (auto& part : p)
    if (part == "..") return false;
  return true;
}
}  // namespace

const SoundTable& SoundTable::builtIn() {
  auto& table = cache();
  if (!table) {
    auto text = Resources::loadText("sound_table.json");
    if (!text) log::warning("sound table: resources/sound_table.json is missing; no clip can play");
    // An empty table is kept too, so a missing file is not looked for again on every lookup.
    table = std::make_unique<SoundTable>(text ? parse(*text) : SoundTable{});
  }
  return *table;
}

// Destroys the table, so references obtained from builtIn, file or path must not be held across
// this call.
void SoundTable::reload() { cache().reset(); }

SoundTable SoundTable::parse(const std::string& text) {
  SoundTable t;
  // With exceptions turned off, malformed text comes back as a discarded value, tested next.
  auto doc = nlohmann::json::parse(text, nullptr, false);
  if (doc.is_discarded() || !doc.is_object() || !doc.contains("clips") || !doc["clips"].is_object()) {
    log::warning("sound table: expected an object with a \"clips\" object");
    return t;
  }
  for (auto& [name, entry] : doc["clips"].items()) {
    bool ok = entry.is_object() && entry.contains("file") && entry["file"].is_string() && entry.contains("length") &&
              entry["length"].is_number() && entry["length"].get<double>() >= 0;
    // Runs only after the type checks, since get throws when the value is not a string.
    if (ok) ok = safeFile(entry["file"].get<std::string>());
    if (!ok) {
      log::warning("sound table: clip \"" + name + "\" needs a relative \"file\" and a \"length\" >= 0; left out");
      continue;
    }
    t.clips_[name] = {entry["file"].get<std::string>(), entry["length"].get<float>()};
  }
  return t;
}

float SoundTable::length(const std::string& clip) const {
  auto it = clips_.find(clip);
  return it == clips_.end() ? 0 : it->second.length;
}

const std::string& SoundTable::file(const std::string& clip) const {
  static const std::string none;
  auto it = clips_.find(clip);
  return it == clips_.end() ? none : it->second.file;
}

const std::filesystem::path& SoundTable::path(const std::string& clip) const {
  static const std::filesystem::path none;
  auto it = clips_.find(clip);
  if (it == clips_.end()) return none;
  const Clip& c = it->second;
  const std::filesystem::path& root = Application::resourcesPath();
  // Joined again when the resources folder has changed since; the stored path is overwritten in
  // place, so a reference returned earlier shows the new one.
  if (c.full.empty() || c.madeUnder != root.native()) {
    c.full = root / "sounds" / c.file;
    c.madeUnder = root.native();
  }
  return c.full;
}

std::vector<std::string> SoundTable::names() const {
  std::vector<std::string> out;
  for (auto& [name, clip] : clips_) out.push_back(name);
  return out;
}

}  // namespace engine
