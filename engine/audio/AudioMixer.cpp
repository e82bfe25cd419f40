/*
 * Turns a JSON description into a flat list of output groups linked by parent index, and answers
 * what gain and cutoff a group ends up with. Load and Install keep mixers in the current run's
 * asset cache, and Parse does the checking. Parameters hold no values of their own: setting or
 * getting one goes straight to a field of its group. A second copy of the groups, taken at the end
 * of parsing, serves AuthoredFloat and ResetToAuthored.
 */
#include "engine/audio/AudioMixer.h"

#include "engine/audio/AudioBackend.h"
#include "engine/audio/Decibels.h"
#include "engine/core/CheckedNumber.h"
#include "engine/core/Log.h"
#include "engine/core/RunContext.h"
#include "engine/resources/Resources.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <map>
#include <set>

namespace engine::audio {

namespace {

constexpr float MIN_LOW_PASS = 10.f;

// Parse and SetFloat both pass values through here, so the stored numbers share one range: a
// cutoff of 5 becomes 10 and one of 30000 becomes OPEN_LOW_PASS.
float Limit(AudioMixer::Target target, float value)
{
    if (target == AudioMixer::Target::Volume)
        return std::clamp(value, SILENT_DECIBELS, MAX_DECIBELS);
    return std::clamp(value, MIN_LOW_PASS, OPEN_LOW_PASS);
}

} // namespace

AudioMixer* AudioMixer::Load(std::string_view path)
{
    // A mixer that cannot be read is remembered as a miss and reported once.
    return RunContext::Current().Assets().Get<AudioMixer>(path, [](std::string_view resource) -> std::unique_ptr<AudioMixer> {
        std::optional<AudioMixer> mixer;
        if (auto file = Resources::Locate(resource, { ".mixer.json" })) {
            if (auto bytes = Resources::LoadBytes(resource, { ".mixer.json" }))
                mixer = Parse(std::string_view(reinterpret_cast<const char*>(bytes->data()), bytes->size()), file->string());
        } else {
            Log::Warning("[AudioMixer] No mixer file for \"" + std::string(resource) + "\" (.mixer.json)");
        }
        if (!mixer)
            return nullptr;
        mixer->_path = std::string(resource);
        return std::make_unique<AudioMixer>(std::move(*mixer));
    });
}

AudioMixer& AudioMixer::Install(std::string path, AudioMixer mixer)
{
    AssetCache& assets = RunContext::Current().Assets();
    mixer._path = path;
    // In place when it exists, so sources that found it keep a valid pointer.
    if (AudioMixer* existing = assets.Find<AudioMixer>(path)) {
        *existing = std::move(mixer);
        return *existing;
    }
    return *assets.Put(path, std::make_unique<AudioMixer>(std::move(mixer)));
}

std::optional<AudioMixer> AudioMixer::Parse(std::string_view json, std::string_view source)
{
    const std::string where = "[AudioMixer] " + std::string(source) + ": ";
    // With exceptions turned off, bad JSON comes back as a discarded value, which the next test
    // catches.
    nlohmann::json document = nlohmann::json::parse(json, nullptr, false);
    if (document.is_discarded() || !document.is_object() || !document.contains("groups") || !document["groups"].is_array()) {
        Log::Error(where + "not a mixer description (an object with a \"groups\" list)");
        return std::nullopt;
    }
    AudioMixer mixer;
    std::vector<std::string> parents;
    for (const auto& entry : document["groups"]) {
        if (!entry.is_object() || !entry.contains("name") || !entry["name"].is_string()) {
            Log::Error(where + "a group without a name");
            return std::nullopt;
        }
        Group group;
        group.name = entry["name"].get<std::string>();
        // The new group is not in the list yet, so any hit is an earlier group of the same name.
        // Names must be unique because parents and parameters refer to groups by name.
        if (mixer.GroupIndex(group.name) >= 0) {
            Log::Error(where + "the group \"" + group.name + "\" is named twice");
            return std::nullopt;
        }
        // A volume or cutoff that is absent or yields no number leaves the group's default.
        if (auto volume = entry.contains("volume") ? JsonNumber<float>(entry["volume"]) : std::nullopt)
            group.volume = Limit(Target::Volume, *volume);
        if (auto lowPass = entry.contains("lowPass") ? JsonNumber<float>(entry["lowPass"]) : std::nullopt)
            group.lowPass = Limit(Target::LowPass, *lowPass);
        // Parent names wait in a list parallel to the groups until all groups are known. A missing
        // or non-string parent becomes an empty name, which makes the group a root.
        parents.push_back(entry.contains("parent") && entry["parent"].is_string() ? entry["parent"].get<std::string>() : "");
        mixer._groups.push_back(std::move(group));
    }
    // Parents must come earlier in the list, which also rules out cycles.
    for (std::size_t i = 0; i < mixer._groups.size(); ++i) {
        if (parents[i].empty())
            continue;
        const int parent = mixer.GroupIndex(parents[i]);
        // With Master at 0 and Music at 1, Music may name Master since 0 < 1; a group naming
        // itself or a later one is refused. Parent indices thus always fall, which is what ends
        // the loops in GroupGain and GroupLowPass.
        if (parent < 0 || parent >= static_cast<int>(i)) {
            Log::Error(where + "the parent \"" + parents[i] + "\" of \"" + mixer._groups[i].name + "\" is not listed before it");
            return std::nullopt;
        }
        mixer._groups[i].parent = parent;
    }
    if (document.contains("parameters")) {
        if (!document["parameters"].is_array()) {
            Log::Error(where + "\"parameters\" is not a list");
            return std::nullopt;
        }
        for (const auto& entry : document["parameters"]) {
            const bool named = entry.is_object() && entry.contains("name") && entry["name"].is_string() && entry.contains("group")
                && entry["group"].is_string();
            // An entry without a name or group gets -1, so it fails the same test as one with an
            // unlisted group. Past that test, the name is known to be a string.
            const int group = named ? mixer.GroupIndex(entry["group"].get<std::string>()) : -1;
            const std::string targetName
                = named && entry.contains("target") && entry["target"].is_string() ? entry["target"].get<std::string>() : "volume";
            if (group < 0 || (targetName != "volume" && targetName != "lowPass")) {
                Log::Error(where + "a parameter needs a name, a listed group and a target of volume or lowPass");
                return std::nullopt;
            }
            Parameter parameter { entry["name"].get<std::string>(), group, targetName == "volume" ? Target::Volume : Target::LowPass };
            if (mixer.FindParameter(parameter.name)) {
                Log::Error(where + "the parameter \"" + parameter.name + "\" is named twice");
                return std::nullopt;
            }
            // The start value overrides the group's own: a lowPass of 22000 with a parameter value
            // of 900 starts at 900. When several parameters share a target, the last value listed
            // wins.
            if (auto number = entry.contains("value") ? JsonNumber<float>(entry["value"]) : std::nullopt) {
                float value = Limit(parameter.target, *number);
                Group& target = mixer._groups[static_cast<std::size_t>(group)];
                (parameter.target == Target::Volume ? target.volume : target.lowPass) = value;
            }
            mixer._parameters.push_back(std::move(parameter));
        }
    }
    // The copy must come after the parameters are read, so that their start values count as
    // authored.
    mixer._authored = mixer._groups;
    return mixer;
}

int AudioMixer::GroupIndex(std::string_view name) const
{
    for (std::size_t i = 0; i < _groups.size(); ++i)
        if (_groups[i].name == name)
            return static_cast<int>(i);
    return -1;
}

// The pointer leads into the group list and does not survive Install replacing this mixer's
// contents.
const AudioMixer::Group* AudioMixer::FindGroup(std::string_view name) const
{
    const int index = GroupIndex(name);
    return index < 0 ? nullptr : &_groups[static_cast<std::size_t>(index)];
}

const AudioMixer::Parameter* AudioMixer::FindParameter(std::string_view name) const
{
    for (const Parameter& parameter : _parameters)
        if (parameter.name == name)
            return &parameter;
    return nullptr;
}

bool AudioMixer::SetFloat(std::string_view name, float value)
{
    const Parameter* parameter = FindParameter(name);
    if (!parameter)
        return false;
    // Parse accepted only listed groups, so the index is in range. Parameters with the same group
    // and target change the same number.
    Group& group = _groups[static_cast<std::size_t>(parameter->group)];
    (parameter->target == Target::Volume ? group.volume : group.lowPass) = Limit(parameter->target, value);
    return true;
}

bool AudioMixer::GetFloat(std::string_view name, float& value) const
{
    const Parameter* parameter = FindParameter(name);
    if (!parameter)
        return false;
    const Group& group = _groups[static_cast<std::size_t>(parameter->group)];
    value = parameter->target == Target::Volume ? group.volume : group.lowPass;
    return true;
}

std::optional<float> AudioMixer::GetFloat(std::string_view name) const
{
    // Left unset because it is read only when the lookup succeeds.
    float value;
    if (!GetFloat(name, value))
        return std::nullopt;
    return value;
}

std::optional<float> AudioMixer::AuthoredFloat(std::string_view name) const
{
    const Parameter* parameter = FindParameter(name);
    if (!parameter)
        return std::nullopt;
    // The parameter's index fits both lists, since SetFloat changes values only and never the
    // order or number of groups.
    const Group& group = _authored[static_cast<std::size_t>(parameter->group)];
    return parameter->target == Target::Volume ? group.volume : group.lowPass;
}

// Every parameter returns to its start value too, as the values live in the groups.
void AudioMixer::ResetToAuthored() { _groups = _authored; }

float AudioMixer::GroupGain(std::string_view name) const
{
    float gain = 1;
    // Walks from the group up to its root, multiplying linear gains: 0.5 under a parent of 0.5
    // gives 0.25. An unknown name starts at -1 and skips the loop.
    for (int index = GroupIndex(name); index >= 0; index = _groups[static_cast<std::size_t>(index)].parent)
        gain *= DecibelsToGain(_groups[static_cast<std::size_t>(index)].volume);
    return gain;
}

float AudioMixer::GroupLowPass(std::string_view name) const
{
    float cutoff = OPEN_LOW_PASS;
    for (int index = GroupIndex(name); index >= 0; index = _groups[static_cast<std::size_t>(index)].parent)
        cutoff = std::min(cutoff, _groups[static_cast<std::size_t>(index)].lowPass);
    return cutoff;
}

} // namespace engine::audio
