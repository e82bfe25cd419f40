/*
 * Pins the scene table: the fixed numeric id, build index and path of scenes, and the lookups
 * between them. SceneUtility turns one into another, SceneTable holds the rows, and EnumUtils
 * lists and parses the scene names. Failed lookups are checked for the value returned and, in most
 * cases, for the exact log text.
 */
#include "engine/core/Log.h"
#include "foundation/scenes/SceneTable.h"
#include "foundation/scenes/SceneUtility.h"

#include <gtest/gtest.h>

#include <set>

namespace {

using engine::LogLevel;

TEST(SceneTable, FixedIdsAndBuildIndices)
{
    EXPECT_EQ(SceneUtility::GetIndex(Scenes::scene_start), 0);
    EXPECT_EQ(SceneUtility::GetIndex(Scenes::scene_main), 3);
    EXPECT_EQ(SceneUtility::GetIndex(Scenes::scene_device_none), 5);
    EXPECT_EQ(SceneUtility::GetIndex(Scenes::scene_background_office), 42);
    EXPECT_EQ(SceneUtility::GetIndex(Scenes::scene_background_antique), 53);
    // The id is a fixed number unrelated to the build index: scene_main sits at index 3.
    EXPECT_EQ(static_cast<std::int32_t>(Scenes::scene_main), -1579065233);
    EXPECT_EQ(static_cast<std::int32_t>(Scenes::scene_background_space_rock), 14587142);
    EXPECT_EQ(SceneUtility::GetSceneID(41), Scenes::scene_device_sunflower);
}

TEST(SceneTable, EveryRowIsDistinctAndRoundTrips)
{
    std::set<std::int32_t> ids;
    for (int index = 0; index < SceneTable::COUNT; ++index) {
        Scenes scene = SceneUtility::GetSceneID(index);
        // insert reports false for an id already in the set, so two rows with the same id fail at
        // the second one's index.
        EXPECT_TRUE(ids.insert(static_cast<std::int32_t>(scene)).second) << index;
        EXPECT_EQ(SceneUtility::GetIndex(scene), index);
        std::string path = SceneUtility::GetScenePath(scene);
        EXPECT_EQ(SceneUtility::GetIndex(path), index);
        EXPECT_EQ(SceneUtility::GetSceneID(path), scene);
    }
    // The enum has one member more than the table has rows, because None has no row.
    EXPECT_EQ(EnumUtils<Scenes>::GetCount(), SceneTable::COUNT + 1);
}

TEST(SceneTable, PathsAndResources)
{
    EXPECT_EQ(SceneUtility::GetScenePath(Scenes::scene_device_zof), "Assets/_Game/Scenes/Devices/scene_device_zof");
    EXPECT_EQ(SceneUtility::GetScenePath(Scenes::scene_main), "Assets/_Game/Scenes/scene_main");
    // A resource path starts at Scenes/, without the Assets/_Game/ that GetScenePath puts in
    // front.
    EXPECT_EQ(SceneTable::ResourceOf(SceneTable::Rows()[43]), "Scenes/Backgrounds/scene_background_beach_house");
}

TEST(SceneTable, InvalidArgumentsLogAndFallBack)
{
    engine::LogCapture log;
    // The fallback 0 is also the valid index of scene_start, so the log is what tells a failure
    // apart. An unknown path gives -1 instead.
    EXPECT_EQ(SceneUtility::GetIndex(Scenes::None), 0);
    EXPECT_TRUE(log.ContainsExactly(LogLevel::Warning, "Scenes.None is an invalid argument! Returning 0"));
    EXPECT_EQ(SceneUtility::GetIndex(static_cast<Scenes>(12345)), 0);
    EXPECT_TRUE(log.ContainsExactly(LogLevel::Error, "Scene 12345 not found"));
    EXPECT_EQ(SceneUtility::GetIndex(std::string_view("Assets/_Game/Scenes/nowhere")), -1);
    EXPECT_TRUE(log.ContainsExactly(LogLevel::Error, "Scene Assets/_Game/Scenes/nowhere not found"));
    // The last row has index 53, so 54 is the first one out of range.
    EXPECT_EQ(SceneUtility::GetSceneID(54), Scenes::None);
    EXPECT_TRUE(log.ContainsExactly(LogLevel::Error, "Scene 54 not found"));
    EXPECT_EQ(SceneUtility::GetScenePath(static_cast<Scenes>(7)), "");
}

TEST(SceneEnum, UnsignedOrderAndParsing)
{
    // The ids are ordered as unsigned 32-bit numbers: -1579065233 counts as 2715902063 and so
    // comes after 14587142.
    auto values = EnumUtils<Scenes>::GetValues();
    // Non-negative ids rise first (None is 0), then the negative ones from the most negative.
    EXPECT_EQ(values.front(), Scenes::None);
    EXPECT_EQ(values[1], Scenes::scene_background_space_rock);
    EXPECT_EQ(values.back(), Scenes::scene_device_tracker);
    Scenes parsed = Scenes::scene_main;
    EXPECT_TRUE(EnumUtils<Scenes>::TryParse("scene_main", parsed));
    EXPECT_EQ(parsed, Scenes::scene_main);
    // Parsing heeds upper and lower case. A failed parse also overwrites the output with None, so
    // the value held before is lost.
    EXPECT_FALSE(EnumUtils<Scenes>::TryParse("Scene_Main", parsed));
    EXPECT_EQ(parsed, Scenes::None);
}

} // namespace
