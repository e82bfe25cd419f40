// The camera track of the timeline: its clips blend the bound camera between framing regions; the
// mixer applies the clips the timeline is inside, holds the end of the last one that ended, and
// copes with a clip of no duration and a binding that is no camera.
#include "engine/anim/AnimationClip.h"
#include "engine/anim/PlayableDirector.h"
#include "engine/anim/TimelineAsset.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderTexture.h"
#include "foundation/tween/Easing.h"
#include "pet/camera/CameraRegion.h"
#include "tests/support/RuntimeTest.h"
#include "world/RegisterWorldTypes.h"
#include "world/camera/CameraRegionPlayableTrack.h"

#include <cmath>
#include <memory>
#include <string>

namespace {

class CameraTrackTest : public RuntimeTest {
protected:
    void SetUp() override
    {
        RuntimeTest::SetUp();
        RegisterWorldTypes();
        target = std::make_unique<engine::RenderTexture>(1920, 1080, 0);
        camera = &engine::GameObject::Create("Camera").AddComponent<engine::Camera>();
        camera->SetTargetTexture(target.get());
        camera->SetFieldOfView(60);
        director = &engine::GameObject::Create("Director").AddComponent<engine::PlayableDirector>();
        // Three boxes of the same size one behind another along x: the camera's x tells where it is.
        for (int i = 0; i < 3; ++i) {
            engine::GameObject& object = engine::GameObject::Create("Region" + std::to_string(i));
            object.transform().SetPosition({ 10.f * static_cast<float>(i), 0, 0 });
            regions[i] = &object.AddComponent<CameraRegion>();
            director->SetReferenceValue("R" + std::to_string(i), regions[i]);
        }
        director->SetGenericBinding("Camera", camera);
    }

    // A clip of the camera track from region `from` to region `to`.
    void AddClip(double start, double duration, int from, int to, Easing::Type tween = Easing::Type::Linear)
    {
        engine::TimelineClip clip;
        clip.start = start;
        clip.duration = duration;
        clip.fields = "{\"from\": \"R" + std::to_string(from) + "\", \"to\": \"R" + std::to_string(to)
            + "\", \"tween\": " + std::to_string(static_cast<int>(tween)) + "}";
        track->clips.push_back(clip);
    }

    void Play(double duration)
    {
        timeline.SetDuration(duration);
        director->Play(&timeline);
    }

    void At(double time)
    {
        director->SetTime(time);
        director->Evaluate();
    }

    float X() const { return camera->transform().position().x; }

    engine::TimelineAsset timeline;
    engine::TimelineTrack* track = &timeline.AddTrack("Camera", CameraRegionPlayableTrack::TYPE);
    std::unique_ptr<engine::RenderTexture> target;
    engine::Camera* camera = nullptr;
    engine::PlayableDirector* director = nullptr;
    CameraRegion* regions[3] = {};
};

} // namespace

TEST_F(CameraTrackTest, TheClipThatPlaysMovesTheCameraWithItsEasing)
{
    AddClip(0, 1, 0, 1, Easing::Type::CubicOut);
    AddClip(1, 1, 1, 2);
    Play(3);
    At(0.5);
    EXPECT_NEAR(X(), 10.f * Easing::Ease(Easing::Type::CubicOut, 0, 1, 0.5f), 1e-3f) << "the first clip, not the second one's start";
    At(1.25);
    EXPECT_NEAR(X(), 12.5f, 1e-3f);
    At(1.0);
    EXPECT_NEAR(X(), 10.f, 1e-3f);
}

TEST_F(CameraTrackTest, BetweenClipsAndAfterTheLastTheEndPoseHolds)
{
    AddClip(0, 1, 0, 1);
    AddClip(2, 1, 2, 0);
    Play(4);
    At(1.5);
    EXPECT_NEAR(X(), 10.f, 1e-3f) << "the gap holds the first clip's end, not the second one's start";
    At(3.5);
    EXPECT_NEAR(X(), 0.f, 1e-3f) << "after the last clip its end stands";

    // Before the first clip begins the camera is left where it was.
    camera->transform().SetPosition({ -7, 0, 0 });
    engine::TimelineAsset late;
    engine::TimelineTrack& only = late.AddTrack("Camera", CameraRegionPlayableTrack::TYPE);
    only.clips.push_back(track->clips[1]);
    late.SetDuration(4);
    director->Play(&late);
    At(1.0);
    EXPECT_FLOAT_EQ(X(), -7.f);
    At(2.5);
    EXPECT_NEAR(X(), 10.f, 1e-3f);
}

TEST_F(CameraTrackTest, AClipOfNoDurationJumpsToItsEndOnceReached)
{
    AddClip(1, 0, 0, 2, Easing::Type::ElasticOut);
    Play(2);
    camera->transform().SetPosition({ -7, 0, 0 });
    At(0.5);
    EXPECT_FLOAT_EQ(X(), -7.f);
    At(1.5);
    EXPECT_TRUE(std::isfinite(X()));
    EXPECT_NEAR(X(), 20.f, 1e-3f);
}

TEST_F(CameraTrackTest, ATrackBoundToSomethingElseLeavesEveryCameraAlone)
{
    AddClip(0, 1, 0, 1);
    engine::GameObject& other = engine::GameObject::Create("NotACamera");
    director->SetGenericBinding("Camera", &other);
    camera->transform().SetPosition({ -7, 0, 0 });
    Play(1);
    At(0.5);
    EXPECT_FLOAT_EQ(X(), -7.f);
}
