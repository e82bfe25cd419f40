#include "engine/anim/AnimationAssets.h"

#include "engine/anim/AnimationClip.h"
#include "engine/anim/AnimatorController.h"
#include "engine/anim/TimelineAsset.h"
#include "engine/resources/Resources.h"

#include <map>
#include <memory>
#include <string>

namespace engine {

namespace {

template<typename T>
using Cache = std::map<std::string, std::unique_ptr<T>, std::less<>>;

struct Caches {
    Cache<AnimationClip> clips;
    Cache<AnimatorController> controllers;
    Cache<TimelineAsset> timelines;
};

Caches& TheCaches()
{
    static Caches caches;
    return caches;
}

template<typename T>
const T* Find(Cache<T>& cache, std::string_view path, std::string_view extension)
{
    if (auto found = cache.find(path); found != cache.end())
        return found->second.get();
    std::unique_ptr<T> asset;
    std::string resource = std::string(path) + std::string(extension);
    // A missing file is logged by Resources, a malformed one by the parser.
    if (auto text = Resources::LoadText(resource))
        asset = T::Parse(*text, resource);
    const T* result = asset.get();
    cache.emplace(std::string(path), std::move(asset));
    return result;
}

} // namespace

const AnimationClip* AnimationAssets::Clip(std::string_view path)
{
    return Find(TheCaches().clips, path, ".clip");
}

const AnimatorController* AnimationAssets::Controller(std::string_view path)
{
    return Find(TheCaches().controllers, path, ".controller");
}

const TimelineAsset* AnimationAssets::Timeline(std::string_view path)
{
    return Find(TheCaches().timelines, path, ".timeline");
}

void AnimationAssets::Clear()
{
    auto& caches = TheCaches();
    caches.timelines.clear();
    caches.controllers.clear();
    caches.clips.clear();
}

} // namespace engine
