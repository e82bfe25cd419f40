#pragma once

#include "engine/anim/Forward.h"

#include <nlohmann/json_fwd.hpp>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// Readers of the animation asset formats (docs/asset-formats.md) from parsed JSON. Bad parts are
// logged with `source` and left out; the rest of the asset loads.
class AnimationJson {
public:
    static std::unique_ptr<AnimationClip> ReadClip(const nlohmann::json& json, std::string_view source);
    static std::unique_ptr<AnimatorController> ReadController(const nlohmann::json& json, std::string_view source);
    static std::unique_ptr<TimelineAsset> ReadTimeline(const nlohmann::json& json, std::string_view source);

    // A clip given either as a resource path (a string) or inline (an object); `owner` keeps inline
    // clips. Null when absent or unreadable (`missing` is then set for a clip that was named).
    static const AnimationClip* ReadClipReference(const nlohmann::json& value, std::string_view source,
        std::vector<std::unique_ptr<AnimationClip>>& owned, bool& missing, std::string& clipSource);
};

} // namespace engine
