/*
 * Moves pictures between disk and memory as whole PNG files, leaving the format itself to
 * PngCodec.
 */
#pragma once

#include "engine/render/Image.h"
#include "engine/render/PngCodec.h"

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <vector>

// The pictures the whole-game tests write and compare against their references.
inline std::optional<engine::Image> ReadPng(const std::filesystem::path& path)
{
    std::ifstream file(path, std::ios::binary);
    if (!file)
        return std::nullopt;
    // The extra parentheses keep this from being parsed as a function declaration.
    std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    return engine::PngCodec::Decode(bytes);
}

inline void WritePng(const engine::Image& image, const std::filesystem::path& path)
{
    // An ofstream creates no missing folders.
    std::filesystem::create_directories(path.parent_path());
    const std::vector<std::uint8_t> bytes = engine::PngCodec::Encode(image);
    // The temporary stream closes when this statement ends, so the file can be read back right
    // after.
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}
