#pragma once

#include "foundation/time/AbstractBehaviour.h"
#include "hud/Forward.h"
#include "hud/overlay/ColorTransition.h"
#include "hud/overlay/DeviceUIColors.h"
#include "hud/overlay/UIColor.h"
#include "pet/Forward.h"

#include "engine/core/Ref.h"
#include "engine/ui/Forward.h"

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include <optional>

class UIFader;
class UIGenericButton;

// The main scene's HUD: it slides the top bar, the device buttons and the goal list in and out by the
// scene's start, the input state, the player's progress and the device-buttons setting; routes the
// phone, camera and avatar buttons to the phone; owns the full-screen fader; and keeps the focused
// device's theme colours, blended over 0.2 s whenever the focus or a model changes.
class UIManager : public AbstractBehaviour {
public:
    static constexpr float RAMP_TIME_PLAYING = 1.1f;
    static constexpr float RAMP_TIME_OTHERWISE = 0.3f;
    static constexpr float LEFT_ANCHOR_TOP_HIGH = -20;
    static constexpr glm::vec2 MISC_BUTTONS_WITH_DEVICE_BUTTONS { 0, 200 };
    static constexpr glm::vec2 MISC_BUTTONS_WITHOUT_DEVICE_BUTTONS { 0, 700 };

    using TransitionData = ColorTransition;

    static UIManager* Instance();

    UIFader* Fader() const;
    // The focused device's colour; white, with an error, for a value that names none.
    glm::vec4 GetColor(UIColor color) const;

    // How far the top bar, the device buttons and the goal list are shown (0..1).
    float VisibleInfluenceTop() const { return _visibleInfluenceTop; }
    float VisibleInfluenceBottom() const { return _visibleInfluenceBottom; }
    float VisibleInfluenceLeft() const { return _visibleInfluenceLeft; }
    bool IsBlendingColors() const { return _transitionData.has_value(); }

    void Fields(engine::FieldVisitor& visitor) override;

protected:
    void OnCreated() override;
    void OnFirstFrame() override;
    void OnFrame() override;
    void OnDestroyed() override;

private:
    struct Conditions {
        bool top = false;
        bool bottom = false;
        bool left = false;
        bool playing = false;
    };
    static Conditions ReadConditions();

    void SlidePanels();
    void AdvanceColors();
    void OnDeviceChange();
    void OnPhoneClick();
    void OnCameraClick();
    void OnAvatarClick();

    engine::Ref<engine::ui::Canvas> _canvas;
    engine::Ref<engine::ui::CanvasGroup> _gameplayPanel;
    engine::Ref<UIFader> _fader;
    engine::Ref<engine::ui::RectTransform> _topPanel;
    engine::Ref<UIButton> _phoneButton;
    engine::Ref<UIButton> _cameraButton;
    engine::Ref<UIGenericButton> _avatarButton;
    engine::Ref<engine::ui::RectTransform> _leftPanel;
    engine::Ref<engine::ui::RectTransform> _buttonsPanel;
    engine::Ref<engine::ui::RectTransform> _miscBottomButtons;

    float _visibleInfluenceTop = 0;
    float _visibleInfluenceBottom = 0;
    float _visibleInfluenceLeft = 0;
    std::optional<TransitionData> _transitionData;
    DeviceUIColors _currentColors;
    glm::vec2 _topAnchoredPositionVisible { 0 };
    glm::vec2 _topAnchoredPositionHidden { 0 };
    glm::vec2 _buttonsAnchoredPositionVisible { 0 };
    glm::vec2 _buttonsAnchoredPositionHidden { 0 };
    glm::vec2 _leftAnchoredPositionVisible { 0 };
    glm::vec2 _leftAnchoredPositionHidden { 0 };
    float _leftAnchorTopHigh = LEFT_ANCHOR_TOP_HIGH;
    float _leftAnchorTopLow = 0;
    engine::Ref<DeviceManager> _subscribedManager;
};
