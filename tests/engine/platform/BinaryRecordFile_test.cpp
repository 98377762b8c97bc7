/*
 * Writes dictionary records to bytes, reads them back, then cuts, flips or edits those bytes to
 * see how the reader takes damage. The byte tests start from the writer's own output under one
 * shared shape, so writer and reader are held to the same layout. Places to edit are found by
 * searching good bytes, not by fixed offsets. The last test takes the same record through a file
 * on disk.
 */
#include "engine/platform/BinaryRecordFile.h"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>

#include "support/Harness.h"

using namespace engine::platform;

namespace {

// Reader and writer get the same shape. The case "another class" overwrites the S of "Store" in
// the bytes, and the reader must then refuse.
const RecordShape kShape{"Lib, Version=1.0.0.0", "Store", "dict"};

// Holds the awkward values together: a negative number, a fraction, text outside ASCII, a
// default-built text beside an empty one, and an empty key.
RecordDictionary sample() {
  return {{"coins", int32_t{-7}}, {"Ratio", 1.5f}, {"name", RecordText("ünï")}, {"none", RecordText()},
          {"", RecordText("")}};
}

std::vector<uint8_t> bytesOf(const RecordDictionary& d) { return writeDictionaryRecord(kShape, d); }

// Offset of the first occurrence of `needle` in `hay`.
std::size_t find(const std::vector<uint8_t>& hay, std::string_view needle) {
  // When nothing matches, std::search returns the end, so the result equals hay.size(). Callers
  // test for presence with "less than size".
  auto it = std::search(hay.begin(), hay.end(), needle.begin(), needle.end());
  return static_cast<std::size_t>(it - hay.begin());
}

}  // namespace

TEST(BinaryRecordFile, RoundTripKeepsEveryKindAndKey) {
  for (const auto& d : {RecordDictionary{}, RecordDictionary{{"a", int32_t{3}}}, sample()}) {
    auto back = readDictionaryRecord(kShape, bytesOf(d));
    ASSERT_TRUE(back.has_value());
    EXPECT_EQ(*back, d);
  }
}

TEST(BinaryRecordFile, StartsWithTheStreamHeaderAndEndsWithTheEndRecord) {
  auto b = bytesOf(sample());
  // Asserted before the indexing below, which would otherwise read past the end of a short result.
  ASSERT_GE(b.size(), 18u);
  EXPECT_EQ(b[0], 0);
  EXPECT_EQ(b[1], 1);  // root id 1, little-endian
  EXPECT_EQ(b[5], 0xFF);
  EXPECT_EQ(b.back(), 11);
  EXPECT_LT(find(b, "Store"), b.size());
  EXPECT_LT(find(b, "KeyValuePairs"), b.size());
}

TEST(BinaryRecordFile, EveryTruncationIsRefused) {
  auto b = bytesOf(sample());
  // n stays below the full size, so each proper prefix is tried, from no bytes up to a record
  // lacking just its last byte.
  for (std::size_t n = 0; n < b.size(); ++n) {
    std::string why;
    EXPECT_FALSE(readDictionaryRecord(kShape, std::span(b.data(), n), &why)) << n;
    EXPECT_FALSE(why.empty());
  }
}

TEST(BinaryRecordFile, EveryFlippedByteIsRefusedOrReadsWithinBounds) {
  // Run under the sanitizers: whatever a single damaged byte does, the reader stays inside the bytes.
  auto b = bytesOf(sample());
  for (std::size_t i = 0; i < b.size(); ++i) {
    // The masks flip the lowest bit, the highest bit and all bits: a byte 0x01 becomes 0x00, 0x81
    // and 0xFE. The result is ignored because a flip inside a value can still leave a readable
    // record.
    for (uint8_t x : {uint8_t{0x01}, uint8_t{0x80}, uint8_t{0xFF}}) {
      auto d = b;
      d[i] ^= x;
      (void)readDictionaryRecord(kShape, d);
    }
  }
}

TEST(BinaryRecordFile, DamagedFilesAreRefused) {
  auto good = bytesOf({{"k", int32_t{1}}});
  // The bytes from here on are the length 1, the letter k, the value's kind at key + 2 and its
  // number type at key + 3. The cases below edit those places.
  auto key = find(good, "\x01k");  // the key's length byte and text
  // The pair count follows the array record, its id and kind and its rank of 1.
  auto count = find(good, std::string_view("\x07\x05\x00\x00\x00\x00\x01\x00\x00\x00", 10)) + 10;
  struct Case {
    const char* what;
    std::vector<uint8_t> bytes;
  };
  // Edits a fresh copy, so no case sees the damage of another.
  auto with = [&](auto edit) {
    auto b = good;
    edit(b);
    return b;
  };
  std::vector<Case> cases{
      {"empty", {}},
      {"trailing byte", with([](auto& b) { b.push_back(0); })},
      {"another class", with([&](auto& b) { b[find(b, "Store")] = 'X'; })},
      {"text length past the end", with([&](auto& b) { b[key] = 0x7F; })},
      {"six-byte text length",
       with([&](auto& b) {
         // Lengths are stored seven bits to a byte, the high bit meaning that more follow. 0xFF
         // and the five inserted bytes make six, more than a 32-bit length can need.
         b[key] = 0xFF;
         b.insert(b.begin() + static_cast<long>(key) + 1, {0xFF, 0xFF, 0xFF, 0xFF, 0x01});
       })},
      {"unknown value kind", with([&](auto& b) { b[key + 2] = 0x02; })},
      {"double value", with([&](auto& b) { b[key + 3] = 6; })},
      {"pair count beyond the bytes",
       with([&](auto& b) {
         // The count is little-endian, so offset 3 is its top byte: 1 becomes 0x7F000001, over two
         // billion pairs.
         b[count + 3] = 0x7F;
       })},
      {"negative pair count",
       with([&](auto& b) {
         // This sets the sign bit, and 0x80000001 reads as -2147483647.
         b[count + 3] = 0x80;
       })},
  };
  // A repeated key: two pairs both named "k".
  auto two = bytesOf({{"k", int32_t{1}}, {"m", int32_t{2}}});
  // The new name is as long as the old one, so no length has to change with it.
  two[find(two, "\x01m") + 1] = 'k';
  cases.push_back({"repeated key", two});
  for (const auto& c : cases) {
    std::string why;
    EXPECT_FALSE(readDictionaryRecord(kShape, c.bytes, &why)) << c.what;
    EXPECT_FALSE(why.empty()) << c.what;
  }
}

TEST(BinaryRecordFile, FileSaveAndLoad) {
  auto dir = harness::makeTempFolder();
  auto file = dir / "store.sav";
  RecordDictionary out;
  // A file that does not exist has its own outcome, apart from Refused, which means there was a
  // file but its content was not accepted.
  EXPECT_EQ(loadDictionaryRecord(file, kShape, out), LoadOutcome::NotFound);
  ASSERT_TRUE(saveDictionaryRecord(file, kShape, sample()));
  EXPECT_EQ(loadDictionaryRecord(file, kShape, out), LoadOutcome::Loaded);
  EXPECT_EQ(out, sample());
  EXPECT_FALSE(std::filesystem::exists(dir / "store.sav.part"));
  std::ofstream(file, std::ios::binary | std::ios::trunc) << "junk";
  RecordDictionary kept{{"x", int32_t{1}}};
  EXPECT_EQ(loadDictionaryRecord(file, kShape, kept), LoadOutcome::Refused);
  EXPECT_EQ(kept.size(), 1u) << "a refused file leaves the output alone";
  std::filesystem::remove_all(dir);
}
