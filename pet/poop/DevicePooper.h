#pragma once

#include "pet/device/AbstractDeviceElement.h"

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/render/Forward.h"
#include "engine/render/Texture2D.h"

#include <memory>
#include <vector>

// Owns its device's poop mask, a 32 x 32 texture that is white where the device is clean and dark
// where poop lies; the device body and the device screen draw it through their materials. The mask is
// edited on the CPU and uploaded on each change; every change is stored one second of game time
// after the last one (PoopData).
class DevicePooper : public AbstractDeviceElement {
public:
    static constexpr const char* SHADER_PROPERTY_TEXTURE = "_PoopTexture";
    static constexpr const char* SHADER_PROPERTY_THRESSHOLD = "_PoopThresshold";
    // Resource path prefix of the splat shapes, numbered from "001".
    static constexpr const char* BIG_TEXTURE_PATH = "Poop/img_poopMap_big_";
    static constexpr int MAX_BIG_TEXTURES = 10;
    static constexpr float POOP_THRESSHOLD_START = 0.01f;
    static constexpr float POOP_THRESSHOLD_TARGET = 0.5f;
    static constexpr float JIGGLE_TIME = 1.1f;
    static constexpr float SAVE_DELAY = 1.f;
    // The brush's side as a share of the mask's side.
    static constexpr float BRUSH_SIZE = 0.25f;
    // A mask whose mean red value is below this counts as poopy for the poop egg.
    static constexpr float POOPY_MEAN = 128.f;

    // The splat shapes, loaded on first use in this run and shared by every device.
    static const std::vector<engine::Texture2D*>& BigTextures();

    // A big poop: a splat shape other than the previous one darkens the mask, the fresh poop jiggles,
    // the model shakes, "poop" plays, and the poop egg check runs while that egg is locked.
    void PoopBig();
    // Cleans the mask under the brush centred at (u, v), mask coordinates 0..1 (outside: partly or
    // not at all); a point that is not a finite number is ignored.
    void PaintAt(float u, float v);
    // The whole mask clean; it is stored a second later.
    void ClearPoopMap();
    // Writes the threshold and the mask into the material's "_PoopThresshold" and "_PoopTexture".
    void SetMaterialProperties(engine::Material& material) const;

    // The mask (null before set-up).
    engine::Texture2D* PoopTexture() const { return _poopTexture.get(); }
    float PoopThresshold() const { return _poopThresshold; }
    // The splat shape of the latest big poop (0 before the first).
    int PreviousBigPoopVariant() const { return _previousBigPoopVariant; }
    // The mean red value of the mask, 0..255 (255 without a mask).
    float MeanRed() const;
    bool IsSetupComplete() const { return _isSetupComplete; }
    // A store of the mask is waiting for its second to pass.
    bool IsSavePending() const;

    // Raised after a big poop, before OnValuesChangedEvent.
    engine::Event<> OnBigPoopEvent;
    // The mask was replaced or the threshold changed: the model and the screen re-apply the values.
    engine::Event<> OnValuesChangedEvent;

    void Fields(engine::FieldVisitor& visitor) override;

protected:
    void OnSetup() override;
    void OnDestroyed() override;
    void OnAppPause(bool paused) override;

private:
    void Splat(const engine::Texture2D& shape);
    void StartStorage();
    void Store();
    void StartJiggle();
    engine::Routine JiggleRoutine();
    engine::Routine PoopEggCheckRoutine();

    engine::Ref<engine::Texture2D> _brushTexture;

    std::unique_ptr<engine::Texture2D> _poopTexture;
    float _poopThresshold = POOP_THRESSHOLD_TARGET;
    int _previousBigPoopVariant = 0;
    bool _isSetupComplete = false;
    // Kept at set-up: a pending store still knows its key while the device goes.
    int _deviceIndex = 0;
    engine::RoutineHandle _jiggleRoutine;
    engine::RoutineHandle _saveRoutine;
    bool _isSavePending = false;
};
