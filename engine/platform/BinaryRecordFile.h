#pragma once
// Binary record files in the .NET binary serialisation format (MS-NRBF), for one record shape only: a
// class with a single member holding a dictionary from text to object, whose values are 32-bit integers,
// 32-bit floats, texts or none. The writer emits that shape; the reader accepts exactly that shape and
// refuses anything else (every length and count checked against the bytes left), so a damaged or
// hostile file is refused without reading out of range. It is not a general object reader.
#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace engine::platform {

// A text value that may be none.
using RecordText = std::optional<std::string>;
using RecordValue = std::variant<int32_t, float, RecordText>;
// Keys compare ordinally (byte by byte, case-sensitive).
using RecordDictionary = std::map<std::string, RecordValue>;

// Names the record's class, its code library and its one member.
struct RecordShape {
  std::string libraryName;
  std::string className;
  std::string memberName;
};

std::vector<uint8_t> writeDictionaryRecord(const RecordShape& shape, const RecordDictionary& dict);
// The dictionary when `bytes` is exactly one record of `shape`; nullopt otherwise, with the reason in `why`.
std::optional<RecordDictionary> readDictionaryRecord(const RecordShape& shape, std::span<const uint8_t> bytes,
                                                     std::string* why = nullptr);

// Whole-file forms. Saving writes a temporary file and renames it into place, so a failed write leaves
// the previous file whole. Loading refuses files over `maxFileBytes`.
bool saveDictionaryRecord(const std::filesystem::path& file, const RecordShape& shape, const RecordDictionary& dict);
constexpr std::size_t maxFileBytes = 4 * 1024 * 1024;
enum class LoadOutcome { Loaded, NotFound, Refused };
LoadOutcome loadDictionaryRecord(const std::filesystem::path& file, const RecordShape& shape, RecordDictionary& out,
                                 std::string* why = nullptr);

}  // namespace engine::platform
