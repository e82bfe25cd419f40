#pragma once

#include <cstdio>
#include <cstdlib>

// A property a target checks on an input it accepted. A failure aborts, which libFuzzer keeps as a
// crash and the corpus replay reports as a failed test.
inline void FuzzCheck(bool holds, const char* property)
{
    if (holds)
        return;
    std::fprintf(stderr, "fuzz property broken: %s\n", property);
    std::abort();
}
