/*
 * Turns a picture and its JSON description into named frames, each a sprite over a part of the
 * same texture, and named animation states. Load finds both files and goes through the run's asset
 * cache; Parse decodes text and a texture that the caller already has. States hold no links to
 * frames: FramesOf joins the two by name when asked. The sheet owns its frames, so the sprite
 * pointers it hands out last no longer than it does.
 */
#include "engine/render/SpriteSheet.h"

#include "engine/core/Log.h"
#include "engine/core/RunContext.h"
#include "engine/resources/Resources.h"

#include "engine/render/JsonValues.h"

#include <nlohmann/json.hpp>

namespace engine {

SpriteSheet* SpriteSheet::Load(std::string_view path)
{
    return RunContext::Current().Assets().Get<SpriteSheet>(path, [](std::string_view resource) -> std::unique_ptr<SpriteSheet> {
        // Most pictures have no sheet; look before reading so the miss is not logged as a warning.
        if (!Resources::Locate(resource, { ".sheet.json" }))
            return nullptr;
        Texture2D* texture = Texture2D::Load(resource);
        auto text = Resources::LoadBytes(resource, { ".sheet.json" });
        if (!texture || !text)
            return nullptr;
        auto sheet = Parse(std::string_view(reinterpret_cast<const char*>(text->data()), text->size()), *texture, resource);
        // Parse uses the resource name only in messages, so the paths are set here, in the form
        // Sprite::Load takes: frame "run_0" of "hero" becomes "hero#run_0".
        if (sheet)
            for (auto& frame : sheet->_frames)
                frame->SetResourcePath(std::string(resource) + "#" + frame->Name());
        return sheet;
    });
}

std::unique_ptr<SpriteSheet> SpriteSheet::Parse(std::string_view json, Texture2D& texture, std::string_view context)
{
    // With exceptions off, malformed text gives a discarded value, which fails the object test
    // below like any other JSON that is not an object.
    auto root = nlohmann::json::parse(json, nullptr, false);
    if (!root.is_object()) {
        Log::Error("[Render] Sprite sheet '" + std::string(context) + "' is not a JSON object");
        return nullptr;
    }
    auto sheet = std::make_unique<SpriteSheet>();
    // Read before the frames, because each sprite is given the scale when it is created. A
    // missing, zero or negative value leaves the sheet's default.
    if (float pixelsPerUnit = json_values::Read(root, "pixelsPerUnit", 0.f); pixelsPerUnit > 0)
        sheet->_pixelsPerUnit = pixelsPerUnit;
    if (root.contains("frames") && root["frames"].is_array()) {
        for (const auto& frame : root["frames"]) {
            const bool valid = frame.is_object() && frame.contains("name") && frame["name"].is_string() && frame.contains("rect")
                && frame["rect"].is_array() && frame["rect"].size() == 4;
            // A bad frame is logged and skipped on its own; the rest of the sheet still loads.
            if (!valid) {
                Log::Error("[Render] Sprite sheet '" + std::string(context) + "': a frame lacks a name or a rect");
                continue;
            }
            glm::vec4 rect;
            bool numeric = true;
            for (int i = 0; i < 4; ++i) {
                if (auto number = JsonNumber<float>(frame["rect"][i]))
                    rect[i] = *number;
                else
                    numeric = false;
            }
            // The numeric test comes first, so a component that was left unset is not looked at.
            if (!numeric || rect.z <= 0 || rect.w <= 0) {
                Log::Error("[Render] Sprite sheet '" + std::string(context) + "': frame '" + frame["name"].get<std::string>()
                    + "' has a bad rect");
                continue;
            }
            glm::vec2 pivot(0.5f);
            // A pivot that does not have exactly two values leaves the centre.
            if (auto pair = json_values::Read(frame, "pivot", std::vector<float> {}); pair.size() == 2)
                pivot = { pair[0], pair[1] };
            // Sheet rects count rows from the picture's top; sprites from its bottom.
            rect.y = static_cast<float>(texture.height()) - rect.y - rect.w;
            // By now y counts from the bottom: in a texture 256 high, a rect at row 0 with height
            // 64 has y = 192.
            auto sprite = Sprite::Create(&texture, rect, pivot, sheet->_pixelsPerUnit);
            sprite->SetName(frame["name"].get<std::string>());
            sheet->_frames.push_back(std::move(sprite));
        }
    }
    if (root.contains("states") && root["states"].is_object()) {
        for (const auto& [name, entry] : root["states"].items()) {
            if (!entry.is_object())
                continue;
            State state;
            state.name = name;
            // An empty entry is still a state: one frame at 1 fps, looping.
            state.frames = json_values::Read(entry, "frames", 1);
            state.fps = json_values::Read(entry, "fps", 1.0f);
            state.loop = json_values::Read(entry, "loop", true);
            sheet->_states.push_back(std::move(state));
        }
    }
    return sheet;
}

Sprite* SpriteSheet::Find(std::string_view frameName) const
{
    // When two frames have the same name, the first in the file is found.
    for (const auto& frame : _frames)
        if (frame->Name() == frameName)
            return frame.get();
    return nullptr;
}

const SpriteSheet::State* SpriteSheet::FindState(std::string_view name) const
{
    for (const auto& state : _states)
        if (state.name == name)
            return &state;
    return nullptr;
}

std::vector<Sprite*> SpriteSheet::FramesOf(std::string_view stateName) const
{
    std::vector<Sprite*> result;
    const State* state = FindState(stateName);
    if (!state)
        return result;
    // State "run" with 3 frames looks up "run_0", "run_1" and "run_2". A frame that is not found
    // is left out, so the result can be shorter than the state's count; a count of zero or less
    // gives an empty list.
    for (int i = 0; i < state->frames; ++i)
        if (Sprite* frame = Find(std::string(stateName) + "_" + std::to_string(i)))
            result.push_back(frame);
    return result;
}

} // namespace engine
