/*
 * Turns timeline JSON into tracks of clips and works out, for a given timeline time, a clip's
 * local time and weight. PlayableDirector uses both when it evaluates its tracks.
 */
#include "engine/anim/TimelineAsset.h"

#include "engine/anim/AnimationClip.h"
#include "engine/anim/AnimationJson.h"
#include "engine/core/Log.h"

#include <nlohmann/json.hpp>

#include <algorithm>

namespace engine {

// With start 2, duration 4, clipIn 1 and timeScale 2, time 3 gives 3 and time 10 gives 9.
double TimelineClip::LocalTime(double time) const { return clipIn + std::clamp(time - start, 0.0, duration) * timeScale; }

float TimelineClip::Weight(double time) const
{
    // Both ends count as inside, so a clip without easing still has weight 1 exactly at its end.
    if (time < start || time > end())
        return 0;
    double weight = 1;
    if (easeInDuration > 0 && time < start + easeInDuration)
        weight = std::min(weight, (time - start) / easeInDuration);
    // Where the two ramps overlap, the smaller one wins.
    if (easeOutDuration > 0 && time > end() - easeOutDuration)
        weight = std::min(weight, (end() - time) / easeOutDuration);
    return static_cast<float>(std::clamp(weight, 0.0, 1.0));
}

std::unique_ptr<TimelineAsset> TimelineAsset::Parse(std::string_view text, std::string_view source)
{
    auto json = nlohmann::json::parse(text, nullptr, false);
    if (json.is_discarded() || !json.is_object()) {
        Log::Error("[TimelineAsset] '" + std::string(source) + "' is not a timeline (malformed JSON)");
        return nullptr;
    }
    return AnimationJson::ReadTimeline(json, source);
}

double TimelineAsset::duration() const
{
    // A negative value means that no duration was set.
    if (_duration >= 0)
        return _duration;
    double end = 0;
    for (const auto& track : _tracks)
        for (const auto& clip : track.clips)
            end = std::max(end, clip.end());
    return end;
}

TimelineTrack& TimelineAsset::AddTrack(std::string_view name, std::string_view type)
{
    _tracks.push_back({ std::string(name), std::string(type), false, {} });
    // The reference is valid only until the next AddTrack, which may move the tracks.
    return _tracks.back();
}

const AnimationClip* TimelineAsset::Own(std::unique_ptr<AnimationClip> clip)
{
    _ownedClips.push_back(std::move(clip));
    // The pointer stays valid as the vector grows, since only the unique_ptr moves.
    return _ownedClips.back().get();
}

} // namespace engine
