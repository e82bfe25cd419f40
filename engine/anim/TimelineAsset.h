#pragma once

#include "engine/anim/Forward.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// A clip on a timeline track: when it plays on the timeline and which part of its content it plays.
struct TimelineClip {
    std::string name;
    double start = 0;
    double duration = 0;
    double clipIn = 0;     // local time at the clip's start
    double timeScale = 1;  // local seconds per timeline second
    double easeInDuration = 0;
    double easeOutDuration = 0;
    const AnimationClip* animation = nullptr; // the content of an animation track's clip
    std::string fields;    // a custom track's clip behaviour fields (JSON text)

    double end() const { return start + duration; }
    // The clip's local time at timeline time `time`: clipIn plus the time since the clip's start times
    // its time scale, held at the clip's first and last moments outside it.
    double LocalTime(double time) const;
    // 1 inside the clip, ramping linearly over the ease-in and ease-out durations; 0 outside it.
    float Weight(double time) const;
};

// A track: an animation track ("Animation") that plays clips on its bound object, or a custom track
// whose type is registered with TimelineTrackTypes.
struct TimelineTrack {
    std::string name;
    std::string type;
    bool muted = false;
    std::vector<TimelineClip> clips;
};

// A timeline asset: tracks of clips over a duration, read from assets/<path>.timeline.json.
class TimelineAsset {
public:
    static constexpr std::string_view AnimationTrack = "Animation";

    // Reads a timeline from JSON text; null (logged with `source`) when the text is not one.
    static std::unique_ptr<TimelineAsset> Parse(std::string_view text, std::string_view source);

    const std::string& source() const { return _source; }
    // The authored duration, or the end of the latest clip.
    double duration() const;
    void SetDuration(double seconds) { _duration = seconds; }
    const std::vector<TimelineTrack>& tracks() const { return _tracks; }

    // Building in code (tests, tools).
    TimelineTrack& AddTrack(std::string_view name, std::string_view type);
    const AnimationClip* Own(std::unique_ptr<AnimationClip> clip);

private:
    friend class AnimationJson;

    std::string _source;
    double _duration = -1;
    std::vector<TimelineTrack> _tracks;
    std::vector<std::unique_ptr<AnimationClip>> _ownedClips;
};

} // namespace engine
