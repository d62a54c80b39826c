/*
 * Checks that a capture records info and error lines, in order, while the log is quiet.
 */
#include <gtest/gtest.h>

#include "engine/core/Log.h"

using namespace engine;

TEST(Log, CaptureSeesEveryLevelEvenWhenQuiet) {
    Log::SetQuiet(true);
    LogCapture capture;
    Log::Infof("level ", 3, " done");
    Log::Error("broken");
    Log::SetQuiet(false);
    EXPECT_EQ(capture.Text(), "level 3 done\nbroken\n");
}
