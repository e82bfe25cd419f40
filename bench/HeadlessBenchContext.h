#pragma once

#include "engine/render/GraphicsContext.h"

#include <cstdio>
#include <cstdlib>

// The 1280 x 720 offscreen GL context the benches draw on, opened on first use; a bench without one
// ends at once. Left open at exit: engine objects must not outlive the engine's object table, which
// static destruction would do.
inline engine::GraphicsContext& HeadlessBenchContext()
{
    static engine::GraphicsContext* context = [] {
        setenv("EGL_PLATFORM", "surfaceless", 0);
        auto opened = engine::GraphicsContext::OpenHeadless(1280, 720);
        if (!opened) {
            std::fprintf(stderr, "no headless GL context: %s\n", opened.error.c_str());
            std::exit(1);
        }
        return opened.context.release();
    }();
    return *context;
}
