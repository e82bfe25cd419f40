/*
 * Runs a timeline against live objects. Play or Evaluate resolves the asset, Build turns its
 * unmuted tracks into _graph, and EvaluateTracks applies that graph at _time; once Play has added
 * the director to AnimationSystem, StepFromSystem advances _time before evaluating. Changing the
 * asset or a binding clears _graph and _built together, because the graph holds pointers into the
 * asset's tracks and targets looked up at build time. Applying a track can stop or destroy the
 * director, so evaluation checks for that before it goes on.
 */
#include "engine/anim/PlayableDirector.h"

#include "engine/anim/AnimationAssets.h"
#include "engine/anim/AnimationClip.h"
#include "engine/anim/AnimationSystem.h"
#include "engine/anim/BoundClip.h"
#include "engine/anim/TimelineAsset.h"
#include "engine/anim/TimelineBehaviour.h"
#include "engine/anim/TimelineMixer.h"
#include "engine/anim/TimelineTrackTypes.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/scene/JsonFieldReader.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <exception>

namespace engine {

void DirectorBinding::Fields(FieldVisitor& visitor)
{
    visitor.Field("track", track);
    visitor.Field("target", target);
}

void ExposedReference::Fields(FieldVisitor& visitor)
{
    visitor.Field("name", name);
    visitor.Field("target", target);
}

// Defined here rather than in the header because destroying the unique_ptr members needs the
// complete BoundClip, TimelineMixer and TimelineBehaviour types, which this file includes.
PlayableDirector::BuiltTrack::BuiltTrack() = default;
PlayableDirector::BuiltTrack::~BuiltTrack() = default;
PlayableDirector::BuiltTrack::BuiltTrack(BuiltTrack&&) noexcept = default;
PlayableDirector::BuiltTrack& PlayableDirector::BuiltTrack::operator=(BuiltTrack&&) noexcept = default;

PlayableDirector::PlayableDirector() = default;

PlayableDirector::~PlayableDirector()
{
    // The runtime may already be gone when the director is destroyed, so its existence is checked
    // before the system is asked to forget this object.
    if (_systemSlot >= 0 && Runtime::Exists())
        if (auto* system = Runtime::Current().GetSystem<AnimationSystem>())
            system->Remove(*this);
}

void PlayableDirector::Fields(FieldVisitor& visitor)
{
    Component::Fields(visitor);
    visitor.Field("_asset", _assetPath);
    visitor.Field("_playOnAwake", _playOnAwake);
    visitor.Field("_wrapMode", _wrapMode);
    visitor.Field("_updateMode", _updateMode);
    visitor.Field("_initialTime", _initialTime);
    visitor.Field("_bindings", _bindings);
    visitor.Field("_references", _references);
    // Loaded settings make the path due for a new lookup and move the time to the loaded initial
    // time; the lookup itself waits until playableAsset() is called.
    if (visitor.IsReading()) {
        _assetResolved = false;
        _time = _initialTime;
    }
}

// Looks the path up on first use and caches the result, hence the const_cast. The flag is set even
// when the lookup gives null, so a failed path is not tried again until SetAssetPath or a field
// read resets it. An asset that is already set takes precedence over the path.
const TimelineAsset* PlayableDirector::playableAsset() const
{
    if (!_assetResolved) {
        auto& self = const_cast<PlayableDirector&>(*this);
        self._assetResolved = true;
        if (!_asset && !_assetPath.empty())
            self._asset = AnimationAssets::Timeline(_assetPath);
    }
    return _asset;
}

void PlayableDirector::SetPlayableAsset(const TimelineAsset* asset)
{
    // Comparing pointers is not enough: passing null while the path is still unresolved must go
    // on, so that the path is marked as dealt with and not loaded later.
    if (asset == _asset && _assetResolved)
        return;
    // Stop comes before the swap because the graph still points into the old asset's tracks.
    Stop();
    _asset = asset;
    _assetResolved = true;
}

void PlayableDirector::SetAssetPath(std::string path)
{
    Stop();
    _assetPath = std::move(path);
    _asset = nullptr;
    _assetResolved = false;
}

double PlayableDirector::duration() const
{
    const TimelineAsset* asset = playableAsset();
    return asset ? asset->duration() : 0.0;
}

// Clamping needs the duration, so this may resolve the asset; without one the time becomes 0.
void PlayableDirector::SetTime(double time) { _time = std::clamp(time, 0.0, duration()); }

void PlayableDirector::Play(const TimelineAsset* asset)
{
    SetPlayableAsset(asset);
    Play();
}

// Leaves _time alone, so a SetTime made before Play decides where playback starts; otherwise it is
// the initial time left by Stop or by reading the fields. A graph already built by Evaluate is
// reused.
void PlayableDirector::Play()
{
    if (!isActiveAndEnabled() || _playing)
        return;
    if (!playableAsset()) {
        Log::Warning("[PlayableDirector] '" + gameObject().Name() + "' has no timeline to play");
        return;
    }
    if (!_built)
        Build();
    // Set before evaluating, so that a Stop called from within a track's evaluation is not
    // overwritten afterwards.
    _playing = true;
    AnimationSystem::Instance().Add(*this);
    EvaluateTracks();
}

void PlayableDirector::Stop()
{
    _playing = false;
    if (_systemSlot >= 0 && Runtime::Exists())
        if (auto* system = Runtime::Current().GetSystem<AnimationSystem>())
            system->Remove(*this);
    _graph.clear();
    _built = false;
    _time = _initialTime;
}

// Does not register with the system or set _playing, so it can preview a stopped director. The
// graph it builds stays until Stop or a binding change.
void PlayableDirector::Evaluate()
{
    if (!playableAsset())
        return;
    if (!_built)
        Build();
    EvaluateTracks();
}

void PlayableDirector::OnEnable()
{
    // A director that has nothing to play yet waits quietly for Play(asset).
    if (_playOnAwake && playableAsset())
        Play();
}

// Stopping also resets the time, so a director that is enabled again begins at its initial time.
void PlayableDirector::OnDisable() { Stop(); }

void PlayableDirector::SetGenericBinding(std::string_view track, Object* target)
{
    for (auto& binding : _bindings) {
        if (binding.track == track) {
            binding.target = Ref<Object>(target);
            // Build looks bound objects up once, so a graph made with the old target has to be
            // discarded.
            _built = false;
            _graph.clear();
            return;
        }
    }
    _bindings.push_back({ std::string(track), Ref<Object>(target) });
    _built = false;
    _graph.clear();
}

Object* PlayableDirector::GetGenericBinding(std::string_view track) const
{
    for (const auto& binding : _bindings)
        if (binding.track == track)
            return binding.target.Get();
    return nullptr;
}

// Leaves an existing graph as it is: names are looked up while Build reads the clip fields, so a
// new target counts from the next Build.
void PlayableDirector::SetReferenceValue(std::string_view name, Object* target)
{
    for (auto& reference : _references) {
        if (reference.name == name) {
            reference.target = Ref<Object>(target);
            return;
        }
    }
    _references.push_back({ std::string(name), Ref<Object>(target) });
}

Object* PlayableDirector::GetReferenceValue(std::string_view name) const
{
    for (const auto& reference : _references)
        if (reference.name == name)
            return reference.target.Get();
    return nullptr;
}

void PlayableDirector::Build()
{
    _graph.clear();
    // Set before the asset check, so a build without an asset counts as done with an empty graph.
    _built = true;
    const TimelineAsset* asset = playableAsset();
    if (!asset)
        return;
    // Turns the name saved in a clip's reference field into an object id; an unset name is logged
    // and gives a default id, and the build carries on.
    auto resolver = [this](std::string_view name) {
        Object* target = GetReferenceValue(name);
        if (!target)
            Log::Warning("[PlayableDirector] '" + gameObject().Name() + "': the exposed reference '" + std::string(name) + "' is not set");
        return target ? target->Id() : ObjectId {};
    };

    for (const auto& track : asset->tracks()) {
        if (track.muted)
            continue;
        BuiltTrack built;
        // Points into the asset's track vector, so the asset must outlive the graph and gain no
        // tracks while it exists.
        built.track = &track;
        Object* bound = GetGenericBinding(track.name);
        // Kept as an id and resolved at each evaluation, so an object destroyed after the build is
        // not reached through a stale pointer.
        built.binding = bound ? bound->Id() : ObjectId {};

        if (track.type == TimelineAsset::AnimationTrack) {
            GameObject* target = dynamic_cast<GameObject*>(bound);
            if (!target)
                if (auto* component = dynamic_cast<Component*>(bound))
                    target = &component->gameObject();
            if (!target) {
                Log::Warning("[PlayableDirector] '" + gameObject().Name() + "': the animation track '" + track.name + "' of '"
                    + asset->source() + "' is bound to no object");
                // Skips just this track; the others are still built.
                continue;
            }
            // One bound clip per timeline clip in the same order, since EvaluateTracks pairs them
            // by index. Each clip's animation must be non-null here.
            for (const auto& clip : track.clips)
                built.clips.push_back(std::make_unique<BoundClip>(*clip.animation, *target, gameObject().Name()));
        } else {
            const auto* factories = TimelineTrackTypes::Find(track.type);
            if (!factories) {
                Log::Warning("[PlayableDirector] '" + gameObject().Name() + "': the track '" + track.name + "' has the unknown type '"
                    + track.type + "'");
                continue;
            }
            built.mixer = factories->mixer();
            for (const auto& clip : track.clips) {
                auto behaviour = factories->behaviour();
                // With exceptions turned off, malformed text yields a discarded value that is not
                // an object. The behaviour then keeps its defaults but is still added, which keeps
                // behaviours and clips aligned by index.
                auto fields = nlohmann::json::parse(clip.fields, nullptr, false);
                if (fields.is_object()) {
                    JsonFieldReader reader(fields, asset->source(), "the track " + track.name, JsonFieldReader::NamedRefResolver(resolver));
                    behaviour->Fields(reader);
                }
                built.behaviours.push_back(std::move(behaviour));
            }
            built.inputs.resize(track.clips.size());
        }
        _graph.push_back(std::move(built));
    }
}

void PlayableDirector::EvaluateTracks()
{
    // Tells after each callback whether this object still exists; it is tested before _built,
    // which must not be read from a destroyed director.
    Ref<PlayableDirector> self(this);
    for (std::size_t t = 0; t < _graph.size(); ++t) {
        BuiltTrack& built = _graph[t];
        const auto& clips = built.track->clips;
        // Build sets a mixer for custom tracks only, so a null one marks an animation track.
        if (!built.mixer) {
            for (std::size_t i = 0; i < built.clips.size(); ++i) {
                const TimelineClip& clip = clips[i];
                float weight = clip.Weight(_time);
                if (weight <= 0)
                    continue;
                auto local = static_cast<float>(clip.LocalTime(_time));
                float length = clip.animation->length();
                // For length 2 and local time 4.5, a looping clip plays at 0.5 and any other holds
                // at 2. Negative times are raised to 0 first because fmod keeps the sign, and a
                // zero length is skipped because fmod by 0 gives NaN.
                if (length > 0)
                    local = clip.animation->isLooping() ? std::fmod(std::max(local, 0.f), length) : std::clamp(local, 0.f, length);
                built.clips[i]->Apply(local, weight, weight >= 0.5f);
                if (!self || !_built)
                    return;
            }
        } else {
            for (std::size_t i = 0; i < clips.size(); ++i) {
                const TimelineClip& clip = clips[i];
                // Refilled in place at every evaluation, including clips of weight 0; Build sized
                // the vector to match the clips.
                built.inputs[i] = { built.behaviours[i].get(), &clip, clip.LocalTime(_time), clip.duration, clip.Weight(_time), _time };
            }
            // A throwing mixer is logged and the remaining tracks are still evaluated.
            try {
                built.mixer->ProcessFrame(built.inputs, Object::Resolve(built.binding));
            } catch (const std::exception& exception) {
                Log::Error("[PlayableDirector] '" + gameObject().Name() + "': the mixer of track '" + built.track->name
                    + "' threw: " + exception.what());
            }
        }
        // A mixer or an animated flag may have stopped or removed this director.
        if (!self || !_built)
            return;
    }
}

void PlayableDirector::StepFromSystem(float scaledDelta, float unscaledDelta)
{
    if (!_playing)
        return;
    _time += _updateMode == AnimatorUpdateMode::UnscaledTime ? unscaledDelta : scaledDelta;
    const double end = duration();
    if (_time >= end) {
        switch (_wrapMode) {
        case DirectorWrapMode::Hold: _time = end; break;
        // With an end of 4, a time of 4.5 wraps to 0.5, keeping the overshoot; an empty timeline
        // stays at 0.
        case DirectorWrapMode::Loop: _time = end > 0 ? std::fmod(_time, end) : 0.0; break;
        case DirectorWrapMode::None: {
            // The last moment is applied before Stop drops the graph and resets the time. The
            // evaluation may destroy the director, hence the check before Stop.
            _time = end;
            Ref<PlayableDirector> self(this);
            EvaluateTracks();
            if (self)
                Stop();
            return;
        }
        }
    }
    EvaluateTracks();
}

} // namespace engine
