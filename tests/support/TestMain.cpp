#include "tests/support/TestRun.h"

#include <gtest/gtest.h>

// Every test binary's main: GoogleTest with a fresh run per test.
int main(int argc, char** argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    StartTestRunsForEveryTest();
    return RUN_ALL_TESTS();
}
