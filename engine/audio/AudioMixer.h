#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine::audio {

// A tree of output groups, each with a volume in decibels and a low-pass cutoff in hertz, and the
// exposed parameters that name one group's volume or cutoff. A source routed to a group hears the
// volumes of the group and of every group above it, and the lowest cutoff among them.
//
// File: assets/<path>.mixer.json
//   { "groups": [ { "name": "Master", "volume": 0 },
//                 { "name": "Music", "parent": "Master", "volume": -6, "lowPass": 22000 } ],
//     "parameters": [ { "name": "bgmVolume", "group": "Music", "target": "volume" },
//                     { "name": "bgmDucking", "group": "Music", "target": "lowPass", "value": 900 } ] }
// A parameter's optional "value" is the start value of its target.
class AudioMixer {
public:
    enum class Target { Volume, LowPass };

    struct Group {
        std::string name;
        int parent = -1;
        float volume = 0;      // decibels, SILENT_DECIBELS..MAX_DECIBELS
        float lowPass = 22000; // hertz
    };
    struct Parameter {
        std::string name;
        int group;
        Target target;
    };

    // The mixer of a resource path, loaded once and kept for the whole run; null when the file is
    // missing or malformed (logged once per path).
    static AudioMixer* Load(std::string_view path);
    // Puts a mixer under a path (tests, generated mixers). A mixer already loaded there takes the new
    // contents in place, so pointers to it stay good.
    static AudioMixer& Install(std::string path, AudioMixer mixer);
    // Reads a mixer description; null (error logged, naming `source`) when it is malformed.
    static std::optional<AudioMixer> Parse(std::string_view json, std::string_view source);

    const std::string& Path() const { return _path; }
    const std::vector<Group>& Groups() const { return _groups; }
    const Group* FindGroup(std::string_view name) const;

    // Exposed parameters; false for a name the mixer does not expose. Volumes are kept within
    // SILENT_DECIBELS..MAX_DECIBELS and cutoffs within 10..22000 Hz.
    bool SetFloat(std::string_view parameter, float value);
    bool GetFloat(std::string_view parameter, float& value) const;
    std::optional<float> GetFloat(std::string_view parameter) const;
    // The value a parameter had in the mixer file, whatever was set since.
    std::optional<float> AuthoredFloat(std::string_view parameter) const;
    // Puts every group back to its authored values.
    void ResetToAuthored();

    // The linear gain of a group through its parents (1 for an unknown group).
    float GroupGain(std::string_view group) const;
    // The lowest cutoff of a group and its parents (OPEN_LOW_PASS for an unknown group).
    float GroupLowPass(std::string_view group) const;

private:
    int GroupIndex(std::string_view name) const;
    const Parameter* FindParameter(std::string_view name) const;

    std::string _path;
    std::vector<Group> _groups;
    std::vector<Group> _authored;
    std::vector<Parameter> _parameters;
};

} // namespace engine::audio
