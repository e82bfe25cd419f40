#pragma once

// For tests that link the renderer: one headless GL context shared by the tests of a suite.

#include "engine/render/GraphicsContext.h"

#include <memory>
#include <string>

class SharedHeadlessContext {
public:
    // From SetUpTestSuite; a failure is kept for the tests to report (render tests fail, never skip).
    static void Open(int width, int height)
    {
        auto opened = engine::GraphicsContext::OpenHeadless(width, height);
        if (opened)
            Context() = std::move(opened.context);
        else
            Error() = opened.error;
    }

    // From TearDownTestSuite, not at exit: engine objects must not outlive the engine's object table.
    static void Close()
    {
        Context().reset();
        Error().clear();
    }

    static engine::GraphicsContext* Get() { return Context().get(); }
    static std::string& Error()
    {
        static std::string error;
        return error;
    }

private:
    static std::unique_ptr<engine::GraphicsContext>& Context()
    {
        static std::unique_ptr<engine::GraphicsContext> context;
        return context;
    }
};
