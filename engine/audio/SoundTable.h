#pragma once
// The sound table: every clip name with its file under resources/sounds/ and its length in seconds.
// The built-in table is resources/sound_table.json, read once through Resources::loadText:
//   { "clips": { "Button": { "file": "button.ogg", "length": 0.3 }, ... } }
#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace engine {

class SoundTable {
 public:
  struct Clip {
    std::string file;  // relative to resources/sounds/
    float length = 0;  // seconds
    // The file's whole path and the resources folder it was made under: a clip plays many times a level,
    // and joining the path each time cost more than the rest of starting a voice.
    mutable std::filesystem::path full{};
    mutable std::filesystem::path::string_type madeUnder{};
  };

  // The built-in table, loaded on first use; a missing or malformed table logs a warning and is empty.
  static const SoundTable& builtIn();
  // Reads the built-in table again on next use (after the resources folder changed).
  static void reload();
  // A table from JSON text; bad entries log a warning and are left out.
  static SoundTable parse(const std::string& text);

  bool has(const std::string& clip) const { return clips_.count(clip) > 0; }
  // 0 for an unknown clip.
  float length(const std::string& clip) const;
  // Empty for an unknown clip.
  const std::string& file(const std::string& clip) const;
  // The clip's file in the resources folder; empty for an unknown clip. Good until the table is reloaded.
  const std::filesystem::path& path(const std::string& clip) const;
  size_t size() const { return clips_.size(); }
  std::vector<std::string> names() const;

 private:
  std::map<std::string, Clip> clips_;
};

}  // namespace engine
