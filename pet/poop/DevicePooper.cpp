/*
 * Darkens a device's mask with splats, brightens it where it is rubbed, and keeps it in storage.
 * OnSetup builds the mask and loads any stored pixels; after that PoopBig, PaintAt and
 * ClearPoopMap edit it on the CPU, upload it with Apply and call StartStorage. That call restarts
 * a delay which ends in Store, while OnDestroyed and OnAppPause store at once if a save is
 * pending. The threshold travels beside the mask: JiggleRoutine animates it and raises
 * OnValuesChangedEvent, and SetMaterialProperties hands both to a material.
 */
#include "pet/poop/DevicePooper.h"

#include "data/progression/ItemReceipt.h"
#include "data/save/PlayerData.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/Log.h"
#include "engine/core/RunLocal.h"
#include "engine/core/Runtime.h"
#include "engine/core/Services.h"
#include "engine/render/AssetField.h"
#include "engine/render/Material.h"
#include "engine/render/Texture2D.h"
#include "engine/resources/Resources.h"
#include "foundation/audio/AudioManager.h"
#include "foundation/messaging/Messenger.h"
#include "pet/device/Device.h"
#include "pet/poop/PoopData.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

namespace {

struct SplatShapes {
    bool loaded = false;
    std::vector<engine::Texture2D*> textures;
};

SplatShapes& Shapes()
{
    static engine::RunLocal<SplatShapes> shapes;
    return *shapes;
}

constexpr engine::Color32 CLEAN { 255, 255, 255, 255 };

// Halves round away from zero, so 127.5 becomes 128; the clamp comes before the cast because a
// value outside 0..255 would wrap in a byte.
std::uint8_t ToByte(float value) { return static_cast<std::uint8_t>(std::clamp(std::lround(value), 0L, 255L)); }

} // namespace

const std::vector<engine::Texture2D*>& DevicePooper::BigTextures()
{
    SplatShapes& shapes = Shapes();
    if (shapes.loaded)
        return shapes.textures;
    // Set before the search, so a run that finds no shapes does not search again on each poop.
    shapes.loaded = true;
    // Numbered shapes are taken while they exist; the first gap ends the list.
    for (int number = 1; number <= MAX_BIG_TEXTURES; ++number) {
        const std::string path = fmt::format("{}{:03}", BIG_TEXTURE_PATH, number);
        if (!engine::Resources::Locate(path, { ".png" }))
            break;
        engine::Texture2D* texture = engine::Texture2D::Load(path);
        if (!texture)
            break;
        shapes.textures.push_back(texture);
    }
    return shapes.textures;
}

void DevicePooper::OnSetup()
{
    AbstractDeviceElement::OnSetup();
    // The stored format fixes the mask's size, whatever the size of the shapes.
    _poopTexture = std::make_unique<engine::Texture2D>(PoopData::MASK_SIZE, PoopData::MASK_SIZE);
    _poopTexture->SetName(gameObject().Name() + " [PoopTexture]");
    _poopTexture->SetFilterMode(engine::FilterMode::Bilinear);
    _poopTexture->SetWrapMode(engine::TextureWrapMode::Clamp);
    _poopTexture->Fill(CLEAN);

    // The index must be known before the load below, since it picks the storage key; without a
    // device it stays 0.
    if (const ::Device* device = Device())
        _deviceIndex = device->Index();
    // The loaded texture is temporary: its pixels go into the mask made above, which keeps its
    // name, filter and wrap mode. With nothing stored, the clean fill stands.
    if (std::unique_ptr<engine::Texture2D> stored = PoopData::LoadPoopTexture(_deviceIndex))
        _poopTexture->SetPixels32(stored->GetPixels32());
    _poopTexture->Apply(false);

    // The model and the screen are set up in the meantime; a frame later they take the mask.
    FrameDelayedCallback(1, [this] { OnValuesChangedEvent.Raise(); });
    _isSetupComplete = true;
}

void DevicePooper::PoopBig()
{
    const std::vector<engine::Texture2D*>& shapes = BigTextures();
    // Without shapes or a mask the splat, jiggle and store are left out, but the events, shake,
    // sound and egg check below still run.
    if (shapes.empty()) {
        engine::Log::Warning("[DevicePooper] No poop shapes under " + std::string(BIG_TEXTURE_PATH) + "; nothing is splatted", this);
    } else if (_poopTexture) {
        // A draw among the other shapes: never the previous one, and one draw whatever the source.
        const int count = static_cast<int>(shapes.size());
        int variant = 0;
        if (count > 1) {
            const int previous = std::clamp(_previousBigPoopVariant, 0, count - 1);
            // With 5 shapes and 2 as the previous one, the draw covers 0 to 3: 0 and 1 stay, while
            // 2 and 3 move up to 3 and 4.
            variant = engine::Services::Rng().Range(0, count - 1);
            if (variant >= previous)
                ++variant;
        }
        _previousBigPoopVariant = variant;
        Splat(*shapes[static_cast<std::size_t>(variant)]);
        StartJiggle();
        StartStorage();
    }

    OnBigPoopEvent.Raise();
    OnValuesChangedEvent.Raise();

    if (::Device* device = Device())
        device->Shake(::Device::ShakeType::Medium);
    AudioManager::PlaySFX("poop");

    if (!PlayerData::Data().IsEggUnlocked(EggID::Poop))
        StartRoutine(PoopEggCheckRoutine());
}

// Needs a mask, which PoopBig checks first. The shape is sampled at the centre of each mask texel
// in 0..1 coordinates, so its own size does not matter.
void DevicePooper::Splat(const engine::Texture2D& shape)
{
    const int size = _poopTexture->width();
    std::vector<engine::Color32> pixels = _poopTexture->GetPixels32();
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            const glm::vec4 sample = shape.GetPixelBilinear((x + 0.5f) / size, (y + 0.5f) / size);
            // The shape's dark parts darken the mask further; its clear parts leave it as it was.
            const float keep = 1.f + (sample.r - 1.f) * sample.a;
            engine::Color32& pixel = pixels[static_cast<std::size_t>(y * size + x)];
            // An opaque black sample gives a keep of 0 and a half clear one 0.5, which takes red
            // from 200 to 100. Splats multiply, so a second such pass gives 50.
            pixel.r = ToByte(pixel.r * keep);
        }
    }
    _poopTexture->SetPixels32(pixels);
    _poopTexture->Apply(false);
}

void DevicePooper::PaintAt(float u, float v)
{
    if (!_poopTexture || !std::isfinite(u) || !std::isfinite(v))
        return;
    const int size = _poopTexture->width();
    // On a mask of 32 texels the brush is 8 wide: at u = 0.5 it spans 12 to 20, at u = 0 it spans
    // -4 to 4 and the bounds below cut off the negative part.
    const float side = BRUSH_SIZE * size;
    const float left = u * size - side / 2;
    const float bottom = v * size - side / 2;
    const engine::Texture2D* brush = _brushTexture.Get();

    const int firstX = std::max(0, static_cast<int>(std::floor(left)));
    const int lastX = std::min(size - 1, static_cast<int>(std::ceil(left + side)));
    const int firstY = std::max(0, static_cast<int>(std::floor(bottom)));
    const int lastY = std::min(size - 1, static_cast<int>(std::ceil(bottom + side)));
    bool changed = false;
    for (int y = firstY; y <= lastY; ++y) {
        for (int x = firstX; x <= lastX; ++x) {
            const float brushU = (x + 0.5f - left) / side;
            const float brushV = (y + 0.5f - bottom) / side;
            // The bounds were rounded outwards, so texels whose centre lies outside the brush are
            // dropped here: for the span 12 to 20, x = 20 gives 8.5 / 8 and is skipped.
            if (brushU < 0 || brushU > 1 || brushV < 0 || brushV > 1)
                continue;
            const float alpha = brush ? brush->GetPixelBilinear(brushU, brushV).a : 1.f;
            engine::Color32 pixel = _poopTexture->GetPixel(x, y);
            // Moves red towards 255 by the brush's alpha: 55 at alpha 0.5 becomes 155. With no
            // brush texture the texel turns clean at once.
            const std::uint8_t cleaned = ToByte(pixel.r + (255.f - pixel.r) * alpha);
            if (cleaned == pixel.r)
                continue;
            pixel.r = cleaned;
            _poopTexture->SetPixel(x, y, pixel);
            changed = true;
        }
    }
    // Rubbing a clean place changes nothing, so nothing needs storing.
    if (!changed)
        return;
    _poopTexture->Apply(false);
    StartStorage();
}

void DevicePooper::ClearPoopMap()
{
    if (!_poopTexture)
        return;
    _poopTexture->Fill(CLEAN);
    _poopTexture->Apply(false);
    StartStorage();
}

void DevicePooper::SetMaterialProperties(engine::Material& material) const
{
    material.SetFloat(SHADER_PROPERTY_THRESSHOLD, _poopThresshold);
    material.SetTexture(SHADER_PROPERTY_TEXTURE, _poopTexture.get());
}

float DevicePooper::MeanRed() const
{
    if (!_poopTexture)
        return 255.f;
    const std::vector<engine::Color32>& pixels = _poopTexture->GetPixels32();
    if (pixels.empty())
        return 255.f;
    double sum = 0;
    for (const engine::Color32& pixel : pixels)
        sum += pixel.r;
    return static_cast<float>(sum / static_cast<double>(pixels.size()));
}

bool DevicePooper::IsSavePending() const { return _isSavePending; }

void DevicePooper::StartStorage()
{
    if (!_isSetupComplete)
        return;
    // Each call restarts the wait: changes at 0, 0.5 and 0.9 seconds lead to one store at 1.9.
    _saveRoutine.Stop();
    _isSavePending = true;
    _saveRoutine = TimeDelayedCallback(SAVE_DELAY, [this] {
        // The handle is emptied first because Store stops _saveRoutine, which at this point is the
        // routine running this callback.
        _saveRoutine = {};
        Store();
    });
}

void DevicePooper::Store()
{
    _saveRoutine.Stop();
    _isSavePending = false;
    if (_poopTexture)
        PoopData::SavePoopTexture(_deviceIndex, *_poopTexture);
}

void DevicePooper::OnDestroyed()
{
    // A change made less than a second before the device goes (a scene change, quitting) is kept.
    if (_isSavePending)
        Store();
    AbstractDeviceElement::OnDestroyed();
}

void DevicePooper::OnAppPause(bool paused)
{
    AbstractDeviceElement::OnAppPause(paused);
    if (paused && _isSavePending)
        Store();
}

void DevicePooper::StartJiggle()
{
    // An earlier jiggle ends first; otherwise two routines would write the threshold in turn.
    _jiggleRoutine.Stop();
    _jiggleRoutine = StartRoutine(JiggleRoutine());
}

engine::Routine DevicePooper::JiggleRoutine()
{
    for (float t = 0; t < JIGGLE_TIME; t += LocalDeltaTime()) {
        _poopThresshold = Easing::Ease(Easing::Type::ElasticOut, POOP_THRESSHOLD_START, POOP_THRESSHOLD_TARGET, t / JIGGLE_TIME);
        OnValuesChangedEvent.Raise();
        co_await engine::WaitFrame {};
    }
    // The loop ends once t reaches 1.1 without easing at that point, so the exact resting value is
    // set here.
    _poopThresshold = POOP_THRESSHOLD_TARGET;
    OnValuesChangedEvent.Raise();
}

engine::Routine DevicePooper::PoopEggCheckRoutine()
{
    co_await engine::WaitFrame {};
    // The check is spread over frames and a device may be destroyed in between, so references are
    // kept and asked again just before use.
    std::vector<engine::Ref<DevicePooper>> poopers;
    for (DevicePooper* pooper : engine::FindObjectsOfType<DevicePooper>())
        poopers.emplace_back(pooper);
    int count = 0;
    for (std::size_t i = 0; i < poopers.size(); ++i) {
        const DevicePooper* pooper = poopers[i].Get();
        if (!pooper || !pooper->gameObject().activeInHierarchy() || !pooper->PoopTexture())
            continue;
        const float mean = pooper->MeanRed();
        engine::Log::Info(fmt::format("{}: {}", i, mean));
        if (mean < POOPY_MEAN)
            ++count;
        co_await engine::WaitFrame {};
    }
    // The total includes poopers that were skipped above; the egg needs at least three poopy ones.
    engine::Log::Info(fmt::format("Results:  {} / {}", count, poopers.size()));
    // Two checks may overlap (two big poops close together): only the first to finish grants the egg.
    if (count > 2 && !PlayerData::Data().IsEggUnlocked(EggID::Poop)) {
        const ItemReceipt receipt = ItemReceipt::Egg(EggID::Poop);
        PlayerData::Data().ProcessItemReceipt(receipt);
        Messenger::UI_ShowItemInHUD.Raise(receipt);
    }
}

void DevicePooper::Fields(engine::FieldVisitor& visitor)
{
    AbstractDeviceElement::Fields(visitor);
    engine::VisitAsset(visitor, "_brushTexture", _brushTexture);
}
