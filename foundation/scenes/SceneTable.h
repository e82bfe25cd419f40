#pragma once

#include "foundation/scenes/Scenes.h"

#include <span>
#include <string>
#include <string_view>

// The fixed table of the game's scenes in build order: each row's position is its build index.
class SceneTable {
public:
    static constexpr int COUNT = 54;
    static constexpr std::string_view PATH_PREFIX = "Assets/_Game/Scenes/";
    static constexpr std::string_view RESOURCE_PREFIX = "Scenes/";

    struct Row {
        Scenes scene;
        std::string_view folder; // "Devices/", "Backgrounds/" or empty
        std::string_view name;
    };

    static std::span<const Row> Rows();

    // "Assets/_Game/Scenes/Devices/scene_device_zof".
    static std::string PathOf(const Row& row) { return std::string(PATH_PREFIX) + std::string(row.folder) + std::string(row.name); }
    // "Scenes/Devices/scene_device_zof" (the file assets/Scenes/Devices/scene_device_zof.scene.json).
    static std::string ResourceOf(const Row& row) { return std::string(RESOURCE_PREFIX) + std::string(row.folder) + std::string(row.name); }

    // Gives the table to the engine's scene manager.
    static void Install();
};
