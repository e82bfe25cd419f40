#include "tests/support/RuntimeTest.h"

void RuntimeTest::SetUp() { _runtime = &run().context().StartRuntime(); }

// The runtime goes here, while the fixture's members it may name still exist; the run ends after.
void RuntimeTest::TearDown()
{
    run().context().EndRuntime();
    _runtime = nullptr;
}

void RuntimeTest::RestartRuntime() { _runtime = &run().context().StartRuntime(); }

void RuntimeTest::Frame(float delta) { _runtime->Step(delta); }

void RuntimeTest::Frames(int count, float delta)
{
    for (int i = 0; i < count; ++i)
        _runtime->Step(delta);
}
