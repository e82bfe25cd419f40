/*
 * Reads packaged JSON for the animator tests: the sound hub's template, walked recursively for
 * trigger names, and a sprite sheet's sidecar, for the length of one state. Both lookups go
 * through Resources::Locate and parse without exceptions, so an absent file or broken JSON text
 * ends in an empty set or 0.
 */
#include "tests/assets/ViewAnimatorTest.h"

#include "data/vocabulary/EnumText.h"

#include <nlohmann/json.hpp>

#include <fstream>

namespace {

// The sound hub: one child per sound group, each group listing its triggers.
constexpr const char* SOUND_HUB = "Audio/AudioHub";

void CollectTriggers(const nlohmann::json& object, std::set<std::string>& triggers)
{
    if (!object.is_object())
        return;
    for (const auto& component : object.value("components", nlohmann::json::array())) {
        // The object check comes first because value() throws on anything that is not a JSON
        // object.
        if (!component.is_object() || component.value("type", "") != "AudioSfxGroup")
            continue;
        const auto fields = component.value("fields", nlohmann::json::object());
        for (const auto& sound : fields.value("_sounds", nlohmann::json::array()))
            if (sound.is_object() && sound.contains("trigger") && sound["trigger"].is_string())
                triggers.insert(LowerCase(sound["trigger"].get<std::string>()));
    }
    for (const auto& child : object.value("children", nlohmann::json::array()))
        CollectTriggers(child, triggers);
}

} // namespace

std::set<std::string> ViewAnimatorTest::SoundHubTriggers()
{
    std::set<std::string> triggers;
    if (auto file = engine::Resources::Locate(SOUND_HUB, { ".template.json" })) {
        std::ifstream stream(*file, std::ios::binary);
        // With exceptions off, a syntax error gives a discarded value, which is tested before the
        // walk.
        auto hub = nlohmann::json::parse(stream, nullptr, false);
        if (!hub.is_discarded())
            CollectTriggers(hub, triggers);
    }
    return triggers;
}

int ViewAnimatorTest::SheetStateFrames(const std::string& sheet, const std::string& state)
{
    auto file = engine::Resources::Locate(sheet, { ".sheet.json" });
    if (!file)
        return 0;
    std::ifstream stream(*file, std::ios::binary);
    auto side = nlohmann::json::parse(stream, nullptr, false);
    // A discarded parse is not an object either, so the first test covers it. The order matters:
    // nothing is indexed before it is known to exist.
    if (!side.is_object() || !side.contains("states") || !side["states"].is_object() || !side["states"].contains(state))
        return 0;
    return side["states"][state].value("frames", 0);
}
