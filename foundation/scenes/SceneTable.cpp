/*
 * Holds the fixed list that ties each scene id to its folder and name. Row order carries meaning:
 * SceneTable::Install passes the rows on in this order, and SceneUtility returns a row's position
 * as the build index, which SceneLoader uses to load. Paths are not stored but joined from prefix,
 * folder and name when asked for.
 */
#include "foundation/scenes/SceneTable.h"

#include <array>

namespace {

// Positions 0 to 4 are the scenes without a folder, 5 to 41 the devices and 42 to 53 the
// backgrounds. A row inserted in the middle shifts all those after it: one more device after
// scene_device_sunflower would move scene_background_office from 42 to 43. COUNT has to change
// with the rows, since an extra row does not compile and a missing one leaves an empty row at the
// end. Folders end in a slash because PathOf and ResourceOf join the parts without a separator.
// Lookups take the first match, so an id should appear once.
constexpr std::array<SceneTable::Row, SceneTable::COUNT> ROWS = { {
    { Scenes::scene_start, "", "scene_start" },
    { Scenes::scene_playerIntro, "", "scene_playerIntro" },
    { Scenes::scene_titleScreen, "", "scene_titleScreen" },
    { Scenes::scene_main, "", "scene_main" },
    { Scenes::scene_dataReset, "", "scene_dataReset" },
    { Scenes::scene_device_none, "Devices/", "scene_device_none" },
    { Scenes::scene_device_zof, "Devices/", "scene_device_zof" },
    { Scenes::scene_device_egg, "Devices/", "scene_device_egg" },
    { Scenes::scene_device_digital, "Devices/", "scene_device_digital" },
    { Scenes::scene_device_pocket, "Devices/", "scene_device_pocket" },
    { Scenes::scene_device_badge, "Devices/", "scene_device_badge" },
    { Scenes::scene_device_heart, "Devices/", "scene_device_heart" },
    { Scenes::scene_device_tracker, "Devices/", "scene_device_tracker" },
    { Scenes::scene_device_grip, "Devices/", "scene_device_grip" },
    { Scenes::scene_device_monitor, "Devices/", "scene_device_monitor" },
    { Scenes::scene_device_gear, "Devices/", "scene_device_gear" },
    { Scenes::scene_device_squiggle, "Devices/", "scene_device_squiggle" },
    { Scenes::scene_device_rollcage, "Devices/", "scene_device_rollcage" },
    { Scenes::scene_device_sporty, "Devices/", "scene_device_sporty" },
    { Scenes::scene_device_flip, "Devices/", "scene_device_flip" },
    { Scenes::scene_device_musicPod, "Devices/", "scene_device_musicPod" },
    { Scenes::scene_device_cat, "Devices/", "scene_device_cat" },
    { Scenes::scene_device_chicken, "Devices/", "scene_device_chicken" },
    { Scenes::scene_device_apple, "Devices/", "scene_device_apple" },
    { Scenes::scene_device_turnip, "Devices/", "scene_device_turnip" },
    { Scenes::scene_device_briefcase, "Devices/", "scene_device_briefcase" },
    { Scenes::scene_device_cookieJar, "Devices/", "scene_device_cookieJar" },
    { Scenes::scene_device_diamond, "Devices/", "scene_device_diamond" },
    { Scenes::scene_device_frog, "Devices/", "scene_device_frog" },
    { Scenes::scene_device_blush, "Devices/", "scene_device_blush" },
    { Scenes::scene_device_iceCream, "Devices/", "scene_device_iceCream" },
    { Scenes::scene_device_luxury, "Devices/", "scene_device_luxury" },
    { Scenes::scene_device_melon, "Devices/", "scene_device_melon" },
    { Scenes::scene_device_motherboard, "Devices/", "scene_device_motherboard" },
    { Scenes::scene_device_communicator, "Devices/", "scene_device_communicator" },
    { Scenes::scene_device_pillow, "Devices/", "scene_device_pillow" },
    { Scenes::scene_device_popsicle, "Devices/", "scene_device_popsicle" },
    { Scenes::scene_device_industrial, "Devices/", "scene_device_industrial" },
    { Scenes::scene_device_spaceship, "Devices/", "scene_device_spaceship" },
    { Scenes::scene_device_star, "Devices/", "scene_device_star" },
    { Scenes::scene_device_toast, "Devices/", "scene_device_toast" },
    { Scenes::scene_device_sunflower, "Devices/", "scene_device_sunflower" },
    { Scenes::scene_background_office, "Backgrounds/", "scene_background_office" },
    { Scenes::scene_background_beach_house, "Backgrounds/", "scene_background_beach_house" },
    { Scenes::scene_background_space_rock, "Backgrounds/", "scene_background_space_rock" },
    { Scenes::scene_background_zen_garden, "Backgrounds/", "scene_background_zen_garden" },
    { Scenes::scene_background_candy_shop, "Backgrounds/", "scene_background_candy_shop" },
    { Scenes::scene_background_lodge, "Backgrounds/", "scene_background_lodge" },
    { Scenes::scene_background_picnic, "Backgrounds/", "scene_background_picnic" },
    { Scenes::scene_background_space_station, "Backgrounds/", "scene_background_space_station" },
    { Scenes::scene_background_tropical, "Backgrounds/", "scene_background_tropical" },
    { Scenes::scene_background_underwater, "Backgrounds/", "scene_background_underwater" },
    { Scenes::scene_background_patio, "Backgrounds/", "scene_background_patio" },
    { Scenes::scene_background_antique, "Backgrounds/", "scene_background_antique" },
} };

} // namespace

// The span views the constant array without copying it. The array lives as long as the program, so
// callers may keep the span or the text views in its rows.
std::span<const SceneTable::Row> SceneTable::Rows()
{
    return ROWS;
}
