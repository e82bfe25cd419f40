#pragma once

#include <filesystem>
#include <optional>
#include <string>

// The program's command line.
struct Options {
    bool headless = false;
    bool help = false;
    bool verbose = false; // every message on the terminal, not only warnings and errors
    int frames = -1;                 // -1: run until the window closes (or for ever headless)
    float fixedStep = 1.0f / 30.0f;  // headless frame time
    int width = 1280;
    int height = 720;
    std::optional<std::filesystem::path> dataFolder;
    std::optional<std::filesystem::path> screenshot;
    std::optional<std::filesystem::path> assets;
    std::optional<std::filesystem::path> servicesFile; // the web services' settings (ServiceSettings)
    std::optional<bool> consent;                       // --consent allow|refuse: answered before the start
    std::optional<std::string> scene; // a scene resource shown instead of starting the game
    bool skipLaunch = false;          // start at the devices, past the splash and the title
    std::optional<unsigned> seed;     // seeds the shared random source, for repeatable runs
    std::optional<std::filesystem::path> script; // a play script of timed steps (app/script)
    std::optional<int> showReminder;             // show this pending reminder and end
};

// Parses argv; on a bad argument returns nothing and sets `error`.
std::optional<Options> ParseOptions(int argc, char** argv, std::string& error);
const char* UsageText();
