#pragma once

#include "engine/render/Sprite.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// A picture cut into named frames, with named animation states, read from assets/<path>.sheet.json
// beside assets/<path>.png (docs/asset-formats.md).
class SpriteSheet {
public:
    struct State {
        std::string name;
        int frames = 1;
        float fps = 1;
        bool loop = true;
    };

    // The sheet of a picture, cached for the run; null when the picture or its sheet file is missing
    // or malformed (logged).
    static SpriteSheet* Load(std::string_view path);
    // Parses a sheet for a loaded texture; `context` names it in log lines.
    static std::unique_ptr<SpriteSheet> Parse(std::string_view json, Texture2D& texture, std::string_view context);

    float pixelsPerUnit() const { return _pixelsPerUnit; }
    const std::vector<std::unique_ptr<Sprite>>& frames() const { return _frames; }
    Sprite* Find(std::string_view frameName) const;
    const std::vector<State>& states() const { return _states; }
    const State* FindState(std::string_view name) const;
    // The frames of a state: those named "<state>_0", "<state>_1", ... up to its frame count.
    std::vector<Sprite*> FramesOf(std::string_view stateName) const;

private:
    float _pixelsPerUnit = 100;
    std::vector<std::unique_ptr<Sprite>> _frames;
    std::vector<State> _states;
};

} // namespace engine
