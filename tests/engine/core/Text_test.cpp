// Cutting a name to fit a label: counted in characters, never leaving half of one.
#include "engine/core/Text.h"

#include <gtest/gtest.h>

namespace {

TEST(LeadingChars, CountsCharactersNotBytes) {
  struct Case {
    const char* text;
    size_t count;
    const char* expect;
  };
  const Case cases[] = {
      {"Amelia", 6, "Amelia"},        // exactly the limit: whole
      {"Ameliaa", 6, "Amelia"},       // one past: cut
      {"Bo", 6, "Bo"},                // short: whole
      {"", 6, ""},                    //
      {"Zoë Smith", 3, "Zoë"},        // two-byte letter inside the cut
      {"Zoë", 2, "Zo"},               // the cut falls just before a two-byte letter
      {"小明同学们好", 5, "小明同学们"},  // three-byte letters
      {"😀😀x", 1, "😀"},             // four bytes
  };
  for (const Case& c : cases) EXPECT_EQ(engine::leadingChars(c.text, c.count), c.expect) << c.text;
}

}  // namespace
