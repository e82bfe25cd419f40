/*
 * Turns a mask's red channel into a JSON record in the preferences store and back. Saving and
 * loading build the key with GetPrefsKey and agree on the row order of GetPixels32 and
 * SetPixels32, so a change to either side makes stored masks unreadable or scrambled. Problems are
 * logged rather than thrown to the caller: a refused save leaves the stored value as it was, and
 * an unusable record loads as null.
 */
#include "pet/poop/PoopData.h"

#include "engine/core/Log.h"
#include "engine/platform/Platform.h"
#include "engine/render/Texture2D.h"
#include "foundation/JsonSerialize.h"
#include "foundation/color/MoreColors.h"
#include "foundation/utils/StringExtensions.h"

#include <fmt/format.h>

#include <algorithm>
#include <chrono>

namespace {

using Clock = std::chrono::steady_clock;

// Uses a steady clock, so a change of the system time cannot distort the duration. The whole JSON
// text goes into the message.
std::string Report(std::string_view verb, Clock::time_point started, const std::string& json)
{
    const double seconds = std::chrono::duration<double>(Clock::now() - started).count();
    return "[PoopData] " + std::string(verb) + " " + StringExtensions::Colored("poop", MoreColors::Brown) + " texture!\r\n" + "Took "
        + StringExtensions::Colored(fmt::format("{:.5f}", seconds), MoreColors::Brown) + "seconds\r\n" + "---------------\r\n" + json
        + "\r\n---------------";
}

} // namespace

std::string PoopData::GetPrefsKey(int index) { return PREFS_KEY_PREFIX + std::to_string(index); }

void PoopData::SavePoopTexture(int index, const engine::Texture2D& mask)
{
    const Clock::time_point started = Clock::now();
    // Checked before anything is written, because LoadPoopTexture rejects a record that does not
    // hold exactly 1024 values.
    if (mask.width() != MASK_SIZE || mask.height() != MASK_SIZE) {
        engine::Log::Error(fmt::format(
            "[PoopData] A poop texture of {} x {} cannot be stored; only {} x {}", mask.width(), mask.height(), MASK_SIZE, MASK_SIZE));
        return;
    }
    PoopData record;
    record.rBytes.reserve(BYTE_COUNT);
    for (const engine::Color32& pixel : mask.GetPixels32())
        record.rBytes.push_back(pixel.r);
    const std::string json = JsonSerialize::Json::Serialize(record);
    engine::Preferences& prefs = engine::Platform::Prefs();
    prefs.SetString(GetPrefsKey(index), json);
    // The new value has already been set in the store at this point; a failure here concerns
    // writing it out.
    if (!prefs.Save()) {
        engine::Log::Error("[PoopData] The poop texture " + std::to_string(index) + " could not be written: " + prefs.Problem());
        return;
    }
    engine::Log::Info(Report("Saving", started, json));
}

std::unique_ptr<engine::Texture2D> PoopData::LoadPoopTexture(int index)
{
    const Clock::time_point started = Clock::now();
    const std::string key = GetPrefsKey(index);
    const std::optional<std::string> json = engine::Platform::Prefs().GetString(key);
    if (!json)
        return nullptr;
    PoopData record;
    try {
        JsonSerialize::Json::Overwrite(*json, record);
    } catch (const JsonSerialize::JsonError& error) {
        engine::Log::Warning("[PoopData] The poop texture under " + key + " is not readable and is ignored: " + error.what());
        return nullptr;
    }
    if (record.rBytes.size() != static_cast<std::size_t>(BYTE_COUNT)) {
        engine::Log::Warning(fmt::format(
            "[PoopData] The poop texture under {} holds {} values instead of {} and is ignored", key, record.rBytes.size(), BYTE_COUNT));
        return nullptr;
    }
    std::vector<engine::Color32> pixels;
    pixels.reserve(BYTE_COUNT);
    int clamped = 0;
    for (int value : record.rBytes) {
        // Clamped while still an int: cast straight to a byte, 300 would wrap to 44 and turn a
        // clean texel dark, whereas the clamp gives 255. A value of -5 becomes 0.
        const int red = std::clamp(value, 0, 255);
        clamped += red != value ? 1 : 0;
        pixels.push_back(engine::Color32 { static_cast<std::uint8_t>(red), 255, 255, 255 });
    }
    if (clamped > 0)
        engine::Log::Warning(fmt::format("[PoopData] {} values under {} were outside 0..255 and were clamped", clamped, key));
    auto texture = std::make_unique<engine::Texture2D>(MASK_SIZE, MASK_SIZE);
    texture->SetPixels32(pixels);
    texture->Apply(false);
    engine::Log::Info(Report("Loading", started, *json));
    return texture;
}

void PoopData::Reset()
{
    engine::Preferences& prefs = engine::Platform::Prefs();
    // Covers the indices 0 to 99; a key with index 100 or above is left in place. The store is
    // flushed once, after the loop.
    for (int index = 0; index < RESET_INDEX_COUNT; ++index) {
        const std::string key = GetPrefsKey(index);
        if (prefs.HasKey(key))
            prefs.DeleteKey(key);
    }
    if (!prefs.Save())
        engine::Log::Error("[PoopData] The poop textures could not be removed: " + prefs.Problem());
}
