// Animation clips, animator controllers and timelines from JSON text (each input is read as all
// three): malformed parts are logged and left out, so what loads has its events in time order and
// transitions and conditions that point inside the controller; sampling the curves stays in bounds.
#include "FuzzCheck.h"
#include "FuzzRun.h"
#include "engine/anim/AnimationClip.h"
#include "engine/anim/AnimatorController.h"
#include "engine/anim/TimelineAsset.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace {

void Sample(const engine::AnimationClip& clip)
{
    const auto& events = clip.events();
    FuzzCheck(std::is_sorted(events.begin(), events.end(), [](const auto& a, const auto& b) { return a.time < b.time; }),
        "a clip's events are in time order");
    const float times[] = { -1.0f, 0.0f, clip.length() * 0.5f, clip.length(), clip.length() + 1.0f };
    for (const auto& property : clip.properties())
        for (std::size_t channel = 0; channel < property.channels.size(); ++channel)
            if (property.channelMask & (1u << channel))
                for (float time : times) {
                    std::size_t segment = 0;
                    property.channels[channel].Evaluate(time);
                    property.channels[channel].Evaluate(time, segment);
                }
}

void Check(const engine::AnimatorController& controller)
{
    const int parameters = static_cast<int>(controller.parameters().size());
    auto checkTransition = [&](const engine::AnimatorTransition& transition, int states) {
        FuzzCheck(transition.destination >= 0 && transition.destination < states, "a transition leads to a state of its layer");
        for (const auto& condition : transition.conditions)
            FuzzCheck(condition.parameter >= 0 && condition.parameter < parameters, "a condition tests a parameter");
    };
    for (const auto& layer : controller.layers()) {
        const int states = static_cast<int>(layer.states.size());
        if (states > 0)
            FuzzCheck(layer.defaultState >= 0 && layer.defaultState < states, "a layer starts in one of its states");
        for (const auto& transition : layer.anyStateTransitions)
            checkTransition(transition, states);
        for (const auto& state : layer.states) {
            for (const auto& transition : state.transitions)
                checkTransition(transition, states);
            if (state.clip)
                Sample(*state.clip);
        }
    }
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    // One run for every input: clips named by resource path come from the game's assets, once.
    StartFuzzRun();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    if (auto clip = engine::AnimationClip::Parse(text, "fuzz.clip.json"))
        Sample(*clip);
    if (auto controller = engine::AnimatorController::Parse(text, "fuzz.controller.json"))
        Check(*controller);
    if (auto timeline = engine::TimelineAsset::Parse(text, "fuzz.timeline.json")) {
        const double duration = timeline->duration();
        for (const auto& track : timeline->tracks())
            for (const auto& clip : track.clips) {
                for (double time : { clip.start - 1, clip.start, clip.end(), duration }) {
                    clip.LocalTime(time);
                    clip.Weight(time);
                }
                if (clip.animation)
                    Sample(*clip.animation);
            }
    }
    return 0;
}
