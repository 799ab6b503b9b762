/*
 * Checks LogPrintf against captured standard output: formatted bytes, a carriage return included,
 * come out unchanged and in call order, and lines written by concurrent threads never interleave.
 */
#include "log.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

TEST(LogPrintf, WritesBytesExactlyAndInOrder)
{
    testing::internal::CaptureStdout();
    LogPrintf("MP_UI_SetAlignMTBSize: %d\r\n", 4);
    LogPrintf("%6.2f ms - %s\n", 1.5, "step");
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "MP_UI_SetAlignMTBSize: 4\r\n  1.50 ms - step\n");
}

TEST(LogPrintf, LinesFromSeveralThreadsStayWhole)
{
    testing::internal::CaptureStdout();
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t)
        threads.emplace_back([t] {
            for (int i = 0; i < 200; ++i) LogPrintf("thread %d line %03d %s\n", t, i, "abcdefghijklmnopqrstuvwxyz");
        });
    for (auto& th : threads) th.join();
    const std::string out = testing::internal::GetCapturedStdout();
    size_t lines = 0, pos = 0;
    while (pos < out.size()) {
        const size_t end = out.find('\n', pos);
        ASSERT_NE(end, std::string::npos);
        const std::string line = out.substr(pos, end - pos);
        // Every whole line is 44 characters: the thread number is one digit and %03d always gives
        // three, so a line cut or merged with another thread's output fails here.
        EXPECT_EQ(line.size(), std::string("thread 0 line 000 abcdefghijklmnopqrstuvwxyz").size()) << line;
        EXPECT_EQ(line.substr(line.size() - 26), "abcdefghijklmnopqrstuvwxyz") << line;
        ++lines;
        pos = end + 1;
    }
    // Four threads times 200 lines each; a lost or merged line lowers this count.
    EXPECT_EQ(lines, 800u);
}
