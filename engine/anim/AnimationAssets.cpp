/*
 * Turns a path and a per-type extension into a resource name, then loads and parses that text when
 * the cache asks for it. The three lookups share one template and differ in asset type and
 * extension. The loader hands its object over to the cache, so callers get a plain pointer they
 * must not delete.
 */
#include "engine/anim/AnimationAssets.h"

#include "engine/anim/AnimationClip.h"
#include "engine/anim/AnimatorController.h"
#include "engine/anim/TimelineAsset.h"
#include "engine/core/RunContext.h"
#include "engine/resources/Resources.h"

#include <memory>
#include <string>

namespace engine {

namespace {

template<typename T> const T* Find(std::string_view path, std::string_view extension)
{
    return RunContext::Current().Assets().Get<T>(path, [extension](std::string_view asset) -> std::unique_ptr<T> {
        // "hero/run" with ".clip" gives "hero/run.clip".
        std::string resource = std::string(asset) + std::string(extension);
        // A missing file is logged by Resources, a malformed one by the parser.
        if (auto text = Resources::LoadText(resource))
            return T::Parse(*text, resource);
        return nullptr;
    });
}

} // namespace

const AnimationClip* AnimationAssets::Clip(std::string_view path) { return Find<AnimationClip>(path, ".clip"); }

const AnimatorController* AnimationAssets::Controller(std::string_view path) { return Find<AnimatorController>(path, ".controller"); }

const TimelineAsset* AnimationAssets::Timeline(std::string_view path) { return Find<TimelineAsset>(path, ".timeline"); }

} // namespace engine
