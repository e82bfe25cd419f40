#include "tests/support/LoopbackServices.h"
#include "tests/support/TestRun.h"

#include <gtest/gtest.h>

// Every test binary's main: GoogleTest with a fresh run per test, and the web services of any program
// a test starts on a loopback port that refuses them.
int main(int argc, char** argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    const LoopbackServices services;
    services.UseAsDefault();
    StartTestRunsForEveryTest();
    return RUN_ALL_TESTS();
}
