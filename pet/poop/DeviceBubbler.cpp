/*
 * Creates soap bubbles from the save or from a wash, places them within the device's bounds and
 * writes the list back after changes. Set-up starts a routine that waits for the device's view and
 * then restores; a wash spreads prepared random bubbles over a tween. Both go through
 * CreateBubble, which subscribes to the bubble's pop. A pop or the end of a wash starts a delayed
 * store, and a snapshot is held meanwhile so that destruction can still save the list.
 */
#include "pet/poop/DeviceBubbler.h"

#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Services.h"
#include "engine/scene/Templates.h"
#include "foundation/extensions/TransformExtensions.h"
#include "pet/device/Device.h"
#include "pet/poop/DeviceBubblerBubble.h"

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <memory>

namespace {

struct PreparedBubble {
    glm::vec2 position;
    float size;
};

// Must run before the clamps: std::clamp passes a NaN through, so it would reach the transform.
bool IsSound(const DeviceDataContainer::Bubble& bubble)
{
    return std::isfinite(bubble.Position().x) && std::isfinite(bubble.Position().y) && std::isfinite(bubble.Size());
}

} // namespace

void DeviceBubbler::OnSetup()
{
    AbstractDeviceElement::OnSetup();
    StartRoutine(RestoreRoutine());
    _isSetupComplete = true;
}

engine::Routine DeviceBubbler::RestoreRoutine()
{
    co_await engine::WaitFrame {};
    // CreateBubble places bubbles by the device's bounds, so the restore waits for a device with
    // its view loaded.
    while (!Device() || !Device()->IsViewLoaded())
        co_await engine::WaitFrame {};
    const DeviceDataContainer* data = Device()->Data();
    if (!data)
        co_return;
    int restored = 0;
    for (const DeviceDataContainer::Bubble& bubble : data->GetBubbleData()) {
        // A save edited by hand must not fill the device with bubbles or give one a size of nothing.
        if (restored >= MAX_BUBBLES) {
            engine::Log::Warning(fmt::format("[DeviceBubbler] The save holds more than {} bubbles for device {}; the rest are left out",
                                     MAX_BUBBLES, Device()->Index()),
                this);
            break;
        }
        if (!IsSound(bubble)) {
            engine::Log::Warning("[DeviceBubbler] A saved bubble that is not a number is left out", this);
            continue;
        }
        const float size = std::clamp(bubble.Size(), MIN_BUBBLE_SIZE, MAX_BUBBLE_SIZE);
        // Only bubbles really made count towards the limit; left-out entries do not use it up.
        // Restored bubbles start no store, as the save already holds them.
        if (CreateBubble(bubble.Position(), size, false))
            ++restored;
    }
}

void DeviceBubbler::CreateBubbles(float time)
{
    engine::Random& random = engine::Services::Rng();
    // The tween's callback outlives this call, so it shares ownership of the prepared bubbles and
    // of the counter.
    auto prepared = std::make_shared<std::array<PreparedBubble, MAX_BUBBLES>>();
    for (PreparedBubble& bubble : *prepared) {
        bubble.size = random.Range(MIN_BUBBLE_SIZE, MAX_BUBBLE_SIZE);
        const float x = random.Range(0.f, 1.f);
        const float y = random.Range(0.f, 1.f);
        bubble.position = glm::vec2(x, y);
    }
    auto created = std::make_shared<int>(0);
    // At most one bubble a step: with slow frames some prepared bubbles are skipped.
    TweenValue(
        0.f, 1.f, time, Easing::Type::Linear,
        [this, prepared, created](float value) {
            // The sine curve starts slowly: at half time it gives 15 × (1 − cos 45°) ≈ 4.4, so 4
            // bubbles are due and the rest fall in the second half.
            const int due = static_cast<int>(Easing::Ease(Easing::Type::SineIn, 0.f, static_cast<float>(MAX_BUBBLES), value));
            int& next = *created;
            // Bubbles already on the device count too: with 12 there, a wash adds at most 3 unless
            // some are popped meanwhile.
            if (next < due && next < MAX_BUBBLES && BubbleCount() < MAX_BUBBLES) {
                const PreparedBubble& bubble = (*prepared)[static_cast<std::size_t>(next)];
                CreateBubble(bubble.position, bubble.size, true);
            }
            // Jumps to the due count even if several were due: going from 4 to 7 makes the bubble
            // at index 4 and passes over 5 and 6.
            next = due;
        },
        [this] { StartBubbleStorage(); });
}

// Copies the template under the container, places it and starts tracking it. Answers null, leaving
// nothing tracked, if the template or its bubble component is missing.
DeviceBubblerBubble* DeviceBubbler::CreateBubble(const glm::vec2& position, float size, bool isNew)
{
    engine::GameObject* container = Container();
    const engine::GameObject* prototype = engine::Templates::Load(DeviceBubblerBubble::RESOURCES_PATH);
    if (!container || !prototype) {
        engine::Log::Error(std::string("[DeviceBubbler] No bubble can be made: ")
                + (prototype ? "no container" : "no template " + std::string(DeviceBubblerBubble::RESOURCES_PATH)),
            this);
        return nullptr;
    }
    engine::GameObject& copy = engine::Instantiate(*prototype, &container->transform());
    DeviceBubblerBubble* bubble = copy.GetComponent<DeviceBubblerBubble>();
    if (!bubble) {
        engine::Log::Error("[DeviceBubbler] The template " + std::string(DeviceBubblerBubble::RESOURCES_PATH) + " has no bubble", this);
        engine::Destroy(copy);
        return nullptr;
    }
    // Placed before its set-up, so that a new bubble grows from nothing in its place.
    TransformExtensions::ResetLocalTransforms(copy.transform());
    // Maps 0..1 onto the full width and depth of the bounds, with position.y running along z. With
    // centre 0 and extent 2, an x of 0.25 lands at 0 − 2 + 4 × 0.25 = −1.
    const engine::Bounds bounds = Device() ? Device()->Bounds() : engine::Bounds();
    const glm::vec3 extents = bounds.extents;
    const float x = std::clamp(position.x, 0.f, 1.f);
    const float z = std::clamp(position.y, 0.f, 1.f);
    copy.transform().SetLocalPosition(
        glm::vec3(bounds.center.x - extents.x + 2 * extents.x * x, BUBBLE_HEIGHT, bounds.center.z - extents.z + 2 * extents.z * z));

    // The bubble keeps the 0..1 position, not the placement computed above, because BubbleData
    // writes that back to the save.
    bubble->Setup(glm::vec3(position, 0), size, isNew);
    bubble->OnPopEvent.Join(engine::Handler<DeviceBubblerBubble&>(this, &DeviceBubbler::OnPop));
    _bubbles.emplace_back(bubble);
    return bubble;
}

void DeviceBubbler::OnPop(DeviceBubblerBubble& bubble)
{
    // Also drops references whose bubble is already gone, so the list does not gather dead
    // entries.
    std::erase_if(_bubbles, [&bubble](const engine::Ref<DeviceBubblerBubble>& held) { return held.Get() == &bubble || !held; });
    StartBubbleStorage();
}

std::vector<DeviceBubblerBubble*> DeviceBubbler::Bubbles() const
{
    std::vector<DeviceBubblerBubble*> live;
    for (const engine::Ref<DeviceBubblerBubble>& held : _bubbles)
        if (DeviceBubblerBubble* bubble = held.Get(); bubble && !bubble->IsPopped())
            live.push_back(bubble);
    return live;
}

std::vector<DeviceDataContainer::Bubble> DeviceBubbler::BubbleData() const
{
    std::vector<DeviceDataContainer::Bubble> data;
    for (const DeviceBubblerBubble* bubble : Bubbles())
        data.emplace_back(bubble->Position(), bubble->Size());
    return data;
}

void DeviceBubbler::StartBubbleStorage()
{
    if (!_isSetupComplete)
        return;
    // A new change restarts the wait, so changes close together share one store: pops at 0 s and
    // 0.6 s are written once, at 1.6 s.
    _saveRoutine.Stop();
    _pendingBubbles = BubbleData();
    _saveRoutine = TimeDelayedCallback(SAVE_DELAY, [this] {
        // The handle is cleared first, so that the Stop in StoreBubbles does not hit the routine
        // running this callback.
        _saveRoutine = {};
        StoreBubbles(BubbleData());
    });
}

void DeviceBubbler::StoreBubbles(const std::vector<DeviceDataContainer::Bubble>& bubbles)
{
    _saveRoutine.Stop();
    // This ends the pending state and frees the snapshot, so the argument must not refer to the
    // snapshot itself.
    _pendingBubbles.reset();
    if (DeviceDataContainer* data = Device() ? Device()->Data() : nullptr)
        data->SetBubbles(bubbles);
}

void DeviceBubbler::OnDestroyed()
{
    // A pop less than a second before the device goes (a scene change, quitting) is kept.
    if (_pendingBubbles) {
        // A copy is needed because StoreBubbles resets _pendingBubbles before it reads its
        // argument. The snapshot is used rather than BubbleData, since the bubbles may already be
        // gone.
        const std::vector<DeviceDataContainer::Bubble> pending = *_pendingBubbles;
        StoreBubbles(pending);
    }
    AbstractDeviceElement::OnDestroyed();
}

void DeviceBubbler::OnAppPause(bool paused)
{
    AbstractDeviceElement::OnAppPause(paused);
    // Does not wait out the delay when the app is paused; the live list is read, as the bubbles
    // still stand.
    if (paused && _pendingBubbles)
        StoreBubbles(BubbleData());
}

// Prefers the container set in the fields, then the device's own, then this object, so the answer
// is never null.
engine::GameObject* DeviceBubbler::Container() const
{
    if (engine::GameObject* authored = _deviceContainer.Get())
        return authored;
    if (const ::Device* device = Device(); device && device->DeviceContainer())
        return device->DeviceContainer();
    return &gameObject();
}

void DeviceBubbler::Fields(engine::FieldVisitor& visitor)
{
    AbstractDeviceElement::Fields(visitor);
    visitor.Field("_deviceContainer", _deviceContainer);
}
