/*
 * Checks that 0.1 s of default steps makes five frames.
 */
#include <gtest/gtest.h>

#include "engine/core/Time.h"
#include "support/Harness.h"

TEST(Smoke, EngineSteps) {
  harness::Harness h;
  h.advance(0.1);
  EXPECT_EQ(engine::Time::frameCount, 5);
}
