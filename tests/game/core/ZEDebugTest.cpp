/*
 * Checks that ZEDebug's calls reach the engine log with their text and level, in builds that don't
 * define HS_SHIPPING.
 */
#include "game/core/ZEDebug.h"

#include <gtest/gtest.h>

#include "engine/core/Log.h"

#ifndef HS_SHIPPING
TEST(ZEDebugTest, ForwardsEachLineToTheEngineLogAtItsLevel) {
    LogCapture log;
    ZEDebug::Log("plain");
    ZEDebug::LogWarning("careful");
    ZEDebug::LogError("broken");
    ZEDebug::Log("tinted", ZeColor::Red);
    // Four calls, four lines: none is dropped or doubled.
    ASSERT_EQ(log.lines().size(), 4u);
    EXPECT_EQ(log.Count(LogLevel::Info, "plain"), 1);
    EXPECT_EQ(log.Count(LogLevel::Warning, "careful"), 1);
    EXPECT_EQ(log.Count(LogLevel::Error, "broken"), 1);
    EXPECT_EQ(log.Count(LogLevel::Info, "tinted"), 1);
}
#endif
