/*
 * Checks how int and string arrays are kept as JSON text inside single string preferences. Apart
 * from the encoder check, the tests run on a fixture that opens PlayerPrefs on a fresh temporary
 * folder, so no test sees another's saved values. Bad input is judged by two results together: the
 * default that comes back and the number of ArrayPrefs warnings in the captured log. Capture
 * therefore starts just before the calls under test, and stopping it hands over the lines to
 * count.
 */
#include "engine/prefs/ArrayPrefs.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <stdlib.h>

#include <climits>
#include <filesystem>
#include <numeric>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/prefs/PlayerPrefs.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

int warningCount(const std::vector<std::string>& lines) {
  int count = 0;
  // Searching backwards from position 0 can match only at the start of the line, so this is a
  // prefix test and warnings from other sources are not counted.
  for (const auto& line : lines) count += line.rfind("[warning] ArrayPrefs", 0) == 0 ? 1 : 0;
  return count;
}

class ArrayPrefsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = "/tmp/array-prefs-test-XXXXXX";
    // mkdtemp overwrites the X's in place, so the string must be writable and holds the real
    // folder name afterwards.
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    folder = pattern;
    PlayerPrefs::open(folder);
    ASSERT_TRUE(PlayerPrefs::isOpen());
  }
  void TearDown() override {
    PlayerPrefs::close();
    // A failed ASSERT can leave a test before it stops its own capture, so it is stopped here too.
    log::stopCapture();
    std::error_code ec;
    // The error_code overload keeps a failed removal from throwing out of the teardown.
    fs::remove_all(folder, ec);
  }
  void saveAndReopen() {
    PlayerPrefs::save();
    PlayerPrefs::close();
    PlayerPrefs::open(folder);
  }

  fs::path folder;
};

std::vector<int> counting(int n) {
  std::vector<int> v(static_cast<std::size_t>(n));
  // Starts below zero to mix signs and digit counts: n = 600 gives -300 to 299.
  std::iota(v.begin(), v.end(), -n / 2);
  return v;
}

TEST_F(ArrayPrefsTest, IntArraysRoundTripThroughSaveAndReopen) {
  const std::vector<std::vector<int>> table = {{}, {0}, {INT_MIN, -1, 0, 1, INT_MAX}, counting(600)};
  for (std::size_t i = 0; i < table.size(); ++i) ArrayPrefs::setIntArray("ints" + std::to_string(i), table[i]);
  saveAndReopen();
  for (std::size_t i = 0; i < table.size(); ++i) {
    EXPECT_EQ(ArrayPrefs::getIntArray("ints" + std::to_string(i)), table[i]) << "row " << i;
    // The default must not leak into a stored value: the empty row has to come back empty, not as
    // {9, 9, 9}.
    EXPECT_EQ(ArrayPrefs::getIntArray("ints" + std::to_string(i), 9, 3), table[i]) << "row " << i;
  }
}

TEST_F(ArrayPrefsTest, StringArraysRoundTripThroughSaveAndReopen) {
  // {} and {""} must stay distinct, and the explicit length 8 keeps the text after the embedded
  // nul, where a plain literal would end at "nul".
  const std::vector<std::vector<std::string>> table = {
      {},
      {""},
      {"第一关", "", "星星"},
      {"quote\"", "back\\slash", "comma,[bracket]", "new\nline", std::string("nul\0byte", 8)},
  };
  for (std::size_t i = 0; i < table.size(); ++i) ArrayPrefs::setStringArray("texts" + std::to_string(i), table[i]);
  saveAndReopen();
  for (std::size_t i = 0; i < table.size(); ++i) {
    EXPECT_EQ(ArrayPrefs::getStringArray("texts" + std::to_string(i)), table[i]) << "row " << i;
  }
}

// Other tools and old saves read the raw preference, so the format itself is part of the contract.
TEST_F(ArrayPrefsTest, StoresCompactJsonArraysAndReadsHandEditedOnes) {
  ArrayPrefs::setIntArray("boosters", {3, 0, -7});
  ArrayPrefs::setStringArray("names", {"a", "乙"});
  EXPECT_EQ(PlayerPrefs::getString("boosters"), "[3,0,-7]");
  EXPECT_EQ(PlayerPrefs::getString("names"), "[\"a\",\"乙\"]");

  PlayerPrefs::setString("edited", " [ 1 ,\n 2147483647 , -2147483648 ] ");
  EXPECT_EQ(ArrayPrefs::getIntArray("edited"), (std::vector<int>{1, INT_MAX, INT_MIN}));
  // The raw literal stores the backslashes themselves, so the reader has to decode the JSON
  // escapes.
  PlayerPrefs::setString("escaped", R"(["\u4e2d", "tab\t"])");
  EXPECT_EQ(ArrayPrefs::getStringArray("escaped"), (std::vector<std::string>{"中", "tab\t"}));
}

// Int arrays are written without a JSON value: the text must be what the JSON writer gives, which older
// saves hold and every reader expects.
TEST(ArrayPrefsEncoding, IntArraysAreWrittenAsTheJsonWriterWritesThem) {
  std::vector<int> ramp(300);
  std::iota(ramp.begin(), ramp.end(), -150);
  const std::vector<std::vector<int>> cases = {
      {}, {0}, {7}, {-1}, {INT_MAX}, {INT_MIN}, {INT_MIN, 0, INT_MAX}, {10, 100, 1000000, -99999}, ramp,
      std::vector<int>(300, 0)};
  for (const auto& values : cases)
    EXPECT_EQ(ArrayPrefs::encodeInts(values), nlohmann::json(values).dump()) << values.size() << " values";
}

TEST_F(ArrayPrefsTest, AbsentKeysGiveSizedDefaultsWithoutWarning) {
  log::startCapture();
  EXPECT_TRUE(ArrayPrefs::getIntArray("none").empty());
  EXPECT_EQ(ArrayPrefs::getIntArray("none", 5, 3), (std::vector<int>{5, 5, 5}));
  EXPECT_TRUE(ArrayPrefs::getIntArray("none", 5, 0).empty());
  // A negative size counts as zero instead of turning into a huge unsigned length.
  EXPECT_TRUE(ArrayPrefs::getIntArray("none", 5, -2).empty());
  EXPECT_TRUE(ArrayPrefs::getStringArray("none").empty());
  EXPECT_EQ(ArrayPrefs::getStringArray("none", "x", 2), (std::vector<std::string>{"x", "x"}));
  EXPECT_EQ(warningCount(log::stopCapture()), 0);
}

// A stored array comes back as it is whatever size is asked for: the size is only the default's.
TEST_F(ArrayPrefsTest, StoredArraysKeepTheirLengthWhateverSizeIsAsked) {
  ArrayPrefs::setIntArray("short", {1, 2});
  ArrayPrefs::setIntArray("long", {1, 2, 3, 4, 5, 6});
  ArrayPrefs::setIntArray("empty", {});
  ArrayPrefs::setStringArray("texts", {"a"});
  EXPECT_EQ(ArrayPrefs::getIntArray("short", 0, 5), (std::vector<int>{1, 2}));
  EXPECT_EQ(ArrayPrefs::getIntArray("long", 0, 3), (std::vector<int>{1, 2, 3, 4, 5, 6}));
  EXPECT_TRUE(ArrayPrefs::getIntArray("empty", 0, 3).empty());
  EXPECT_EQ(ArrayPrefs::getStringArray("texts", "d", 3), (std::vector<std::string>{"a"}));
}

// Both readers try each row. The int reader must refuse them all, so the flag concerns only the
// text reader.
struct Malformed {
  const char* stored;
  bool validTextArray;  // the same value read with getStringArray
};

// GoogleTest finds this by argument-dependent lookup and names a failing row by its stored text.
void PrintTo(const Malformed& value, std::ostream* out) { *out << "'" << value.stored << "'"; }

class MalformedArrayTest : public ArrayPrefsTest, public ::testing::WithParamInterface<Malformed> {};

TEST_P(MalformedArrayTest, IntArrayReadsAsAbsentWithAWarning) {
  PlayerPrefs::setString("bad", GetParam().stored);
  log::startCapture();
  EXPECT_TRUE(ArrayPrefs::getIntArray("bad").empty());
  EXPECT_EQ(ArrayPrefs::getIntArray("bad", 7, 2), (std::vector<int>{7, 7}));
  // Two reads of the same key give two warnings, so the warning is not limited to the first
  // failure.
  EXPECT_EQ(warningCount(log::stopCapture()), 2);
}

TEST_P(MalformedArrayTest, StringArrayReadsAsAbsentUnlessItIsOne) {
  PlayerPrefs::setString("bad", GetParam().stored);
  log::startCapture();
  const auto read = ArrayPrefs::getStringArray("bad", "d", 2);
  const int warnings = warningCount(log::stopCapture());
  if (GetParam().validTextArray) {
    // No valid row holds {"d", "d"}, so a different result shows that the default was not used.
    EXPECT_NE(read, (std::vector<std::string>{"d", "d"}));
    EXPECT_EQ(warnings, 0);
  } else {
    EXPECT_EQ(read, (std::vector<std::string>{"d", "d"}));
    EXPECT_EQ(warnings, 1);
  }
}

// The number rows mark the edges: 1e2 is refused although it equals 100, 2147483648 and
// -2147483649 lie one past the int limits, and 18446744073709551616 is 2^64, too big even for an
// unsigned 64-bit value.
INSTANTIATE_TEST_SUITE_P(Values, MalformedArrayTest,
                         ::testing::Values(Malformed{"", false}, Malformed{"1,2,3", false},
                                           Malformed{"[1,2", false}, Malformed{"[1,2]]", false},
                                           Malformed{"{\"a\":1}", false}, Malformed{"\"[1]\"", false},
                                           Malformed{"[1.5]", false}, Malformed{"[1e2]", false},
                                           Malformed{"[null]", false}, Malformed{"[true]", false},
                                           Malformed{"[[1]]", false}, Malformed{"[1,\"2\"]", false},
                                           Malformed{"[2147483648]", false}, Malformed{"[-2147483649]", false},
                                           Malformed{"[18446744073709551616]", false},
                                           Malformed{"[\"1\",\"2\"]", true}, Malformed{"[\"a\"]", true}));

TEST_F(ArrayPrefsTest, NonStringPreferenceReadsAsAbsentWithAWarning) {
  PlayerPrefs::setInt("int", 5);
  PlayerPrefs::setFloat("float", 1.0f);
  log::startCapture();
  // The key exists but holds another type, so unlike an absent key it warns as well as giving the
  // default.
  EXPECT_EQ(ArrayPrefs::getIntArray("int", 0, 2), (std::vector<int>{0, 0}));
  EXPECT_EQ(ArrayPrefs::getStringArray("float", "d", 1), (std::vector<std::string>{"d"}));
  EXPECT_EQ(warningCount(log::stopCapture()), 2);
}

TEST_F(ArrayPrefsTest, TextThatIsNotUtf8IsStoredReplacedNotThrown) {
  log::startCapture();
  // The bytes ff and fe never occur in valid UTF-8, and nlohmann's dump throws on such text by
  // default.
  ASSERT_NO_THROW(ArrayPrefs::setStringArray("names", {"ok", "bad\xff\xfe"}));
  EXPECT_EQ(warningCount(log::stopCapture()), 1);
  const auto read = ArrayPrefs::getStringArray("names");
  ASSERT_EQ(read.size(), 2u);
  EXPECT_EQ(read[0], "ok");
  // EF BF BD is U+FFFD, the replacement character. Only the prefix is compared, leaving open how
  // many of them stand for the two bad bytes.
  EXPECT_EQ(read[1].rfind("bad\xEF\xBF\xBD", 0), 0u) << read[1];
}

}  // namespace
}  // namespace engine
