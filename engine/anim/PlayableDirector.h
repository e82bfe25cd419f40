#pragma once

#include "engine/anim/AnimatorUpdateMode.h"
#include "engine/anim/Forward.h"
#include "engine/anim/TimelineMixerInput.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

struct TimelineTrack;

// What a director does at the end of its timeline: hold the last moment (and go on playing), start
// again from 0, or stop.
enum class DirectorWrapMode { Hold = 0, Loop = 1, None = 2 };

// A track's bound object, by track name.
struct DirectorBinding {
    std::string track;
    Ref<Object> target;

    void Fields(FieldVisitor& visitor);
};

// A named object that clip behaviours refer to (a custom clip's reference fields hold the name).
struct ExposedReference {
    std::string name;
    Ref<Object> target;

    void Fields(FieldVisitor& visitor);
};

// Plays a TimelineAsset: every frame while playing (after the animators) its time advances by the
// frame time and every track is evaluated at it. Animation tracks play their clips on the bound
// object (a GameObject, or a component's object); custom tracks hand their clips to their mixer.
// Playing builds the graph (binds the clips, makes the behaviours and mixers); stopping drops it.
class PlayableDirector final : public Component {
public:
    PlayableDirector();
    ~PlayableDirector() override;

    void Fields(FieldVisitor& visitor) override;

    const TimelineAsset* playableAsset() const;
    void SetPlayableAsset(const TimelineAsset* asset);
    void SetAssetPath(std::string path);

    // Starts from the initial time (or goes on from a pause) and evaluates at once. Logged and ignored
    // without an asset; does nothing while the director is not active and enabled.
    void Play();
    void Play(const TimelineAsset* asset);
    // Stops, drops the graph and returns the time to the initial time.
    void Stop();
    bool isPlaying() const { return _playing; }

    double time() const { return _time; }
    // Moves to a time (clamped to the timeline); evaluated at the next Evaluate or frame.
    void SetTime(double time);
    double duration() const;
    DirectorWrapMode wrapMode() const { return _wrapMode; }
    void SetWrapMode(DirectorWrapMode mode) { _wrapMode = mode; }
    AnimatorUpdateMode updateMode() const { return _updateMode; }
    void SetUpdateMode(AnimatorUpdateMode mode) { _updateMode = mode; }

    // Applies every track at the current time without advancing it (builds the graph if needed).
    void Evaluate();

    void SetGenericBinding(std::string_view track, Object* target);
    Object* GetGenericBinding(std::string_view track) const;
    void SetReferenceValue(std::string_view name, Object* target);
    Object* GetReferenceValue(std::string_view name) const;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class AnimationSystem;

    struct BuiltTrack {
        BuiltTrack();
        ~BuiltTrack();
        BuiltTrack(BuiltTrack&&) noexcept;
        BuiltTrack& operator=(BuiltTrack&&) noexcept;

        const TimelineTrack* track = nullptr;
        ObjectId binding;
        std::vector<std::unique_ptr<BoundClip>> clips;              // animation tracks
        std::unique_ptr<TimelineMixer> mixer;                       // custom tracks
        std::vector<std::unique_ptr<TimelineBehaviour>> behaviours; // one per clip
        std::vector<TimelineMixerInput> inputs;
    };

    void StepFromSystem(float scaledDelta, float unscaledDelta);
    void Build();
    void EvaluateTracks();

    std::string _assetPath;
    bool _playOnAwake = true;
    DirectorWrapMode _wrapMode = DirectorWrapMode::Hold;
    AnimatorUpdateMode _updateMode = AnimatorUpdateMode::Normal;
    double _initialTime = 0;
    std::vector<DirectorBinding> _bindings;
    std::vector<ExposedReference> _references;

    const TimelineAsset* _asset = nullptr;
    bool _assetResolved = false;
    double _time = 0;
    bool _playing = false;
    bool _built = false;
    std::vector<BuiltTrack> _graph;
    int _systemSlot = -1;
};

} // namespace engine
