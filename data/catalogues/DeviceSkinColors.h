/*
 * Keeps a skin's palette as overridable colours, each starting from a built-in constant.
 * SetTextureColors later replaces the defaults with colours sampled from the texture, while the
 * getters answer the effective value through Value(). Fields exposes each colour as a nested
 * record of default, custom value and flag, so a visitor can reach all three parts.
 */
#pragma once

#include "data/Forward.h"
#include "foundation/math/Overridable.h"

#include <glm/glm.hpp>

// The seven screen and HUD colours of a device skin (DeviceProperties::SkinProperties::Colors). The
// defaults follow the skin texture's cells; a colour with its custom flag set keeps its custom value.
class DeviceSkinColors {
public:
    // Channels are 8-bit values scaled to 0..1, so 75 becomes about 0.294. The f suffix matters:
    // 75 / 255 in integers would be 0.
    static constexpr glm::vec4 DEFAULT_SCREEN_PIXELS { 75 / 255.f, 69 / 255.f, 53 / 255.f, 1 };
    static constexpr glm::vec4 DEFAULT_SCREEN_BACKGROUND { 187 / 255.f, 178 / 255.f, 151 / 255.f, 1 };
    static constexpr glm::vec4 DEFAULT_UI_BACKGROUND_LIGHT { 223 / 255.f, 228 / 255.f, 232 / 255.f, 1 };
    static constexpr glm::vec4 DEFAULT_UI_BACKGROUND_DARK { 189 / 255.f, 197 / 255.f, 204 / 255.f, 1 };
    static constexpr glm::vec4 DEFAULT_UI_BUTTON_LIGHT { 154 / 255.f, 159 / 255.f, 165 / 255.f, 1 };
    static constexpr glm::vec4 DEFAULT_UI_BUTTON_DARK { 129 / 255.f, 135 / 255.f, 140 / 255.f, 1 };
    static constexpr glm::vec4 DEFAULT_UI_ICON { 1, 1, 1, 1 };

    // Yields the effective colour, so callers need not check the custom flag themselves.
    glm::vec4 Screen_Pixel() const { return _screenPixels.Value(); }
    glm::vec4 Screen_Background() const { return _screenBackground.Value(); }
    glm::vec4 UI_Background_Light() const { return _uiBackgroundLight.Value(); }
    glm::vec4 UI_Background_Dark() const { return _uiBackgroundDark.Value(); }
    glm::vec4 UI_Button_Light() const { return _uiButtonLight.Value(); }
    glm::vec4 UI_Button_Dark() const { return _uiButtonDark.Value(); }
    glm::vec4 UI_Icon() const { return _uiIcon.Value(); }

    // Writes the defaults (not the custom values) from the texture's cells; magenta without one.
    void SetTextureColors(const SkinTexture* texture);
    void ResetColors();

    template<typename Visitor> void Fields(Visitor& visitor)
    {
        // These strings are the names the visitor sees; they must stay in step with whatever data
        // it reads or writes.
        VisitColor(visitor, "_screenPixels", _screenPixels);
        VisitColor(visitor, "_screenBackground", _screenBackground);
        VisitColor(visitor, "_uiBackgroundLight", _uiBackgroundLight);
        VisitColor(visitor, "_uiBackgroundDark", _uiBackgroundDark);
        VisitColor(visitor, "_uiButtonLight", _uiButtonLight);
        VisitColor(visitor, "_uiButtonDark", _uiButtonDark);
        VisitColor(visitor, "_uiIcon", _uiIcon);
    }

private:
    // Lets any visitor (not only the engine's) read the three fields of an overridable colour.
    struct ColorFields {
        // A reference, not a copy, so what a visitor writes lands in the palette's own colour.
        OverridableColor& color;
        template<typename Visitor> void Fields(Visitor& visitor)
        {
            visitor.Field("defaultValue", color.defaultValue);
            visitor.Field("customValue", color.customValue);
            visitor.Field("useCustom", color.useCustom);
        }
    };
    template<typename Visitor> static void VisitColor(Visitor& visitor, std::string_view name, OverridableColor& color)
    {
        // This wrapper lives only for the call below, so a visitor must finish with it before
        // Field returns and must not keep its address.
        ColorFields fields { color };
        visitor.Field(name, fields);
    }

    // Gives a palette usable colours before any texture has been sampled.
    OverridableColor _screenPixels { DEFAULT_SCREEN_PIXELS };
    OverridableColor _screenBackground { DEFAULT_SCREEN_BACKGROUND };
    OverridableColor _uiBackgroundLight { DEFAULT_UI_BACKGROUND_LIGHT };
    OverridableColor _uiBackgroundDark { DEFAULT_UI_BACKGROUND_DARK };
    OverridableColor _uiButtonLight { DEFAULT_UI_BUTTON_LIGHT };
    OverridableColor _uiButtonDark { DEFAULT_UI_BUTTON_DARK };
    OverridableColor _uiIcon { DEFAULT_UI_ICON };
};
