/*
 * Fills the palette either from fixed cells of a skin texture or from the built-in constants. The
 * first way touches only the default values; the second replaces each colour object whole.
 */
#include "data/catalogues/DeviceSkinColors.h"

#include "data/catalogues/DeviceSkinUtils.h"

void DeviceSkinColors::SetTextureColors(const SkinTexture* texture)
{
    // With a 64-pixel texture, cell (0, 0) is read at column 8, row 56 from the bottom: 64/8 + 3 *
    // 16.
    _uiBackgroundLight.defaultValue = DeviceSkinUtils::GetColorFromCell(texture, 0, 0);
    _uiBackgroundDark.defaultValue = DeviceSkinUtils::GetColorFromCell(texture, 2, 0);
    _uiButtonLight.defaultValue = DeviceSkinUtils::GetColorFromCell(texture, 0, 2);
    _uiButtonDark.defaultValue = DeviceSkinUtils::GetColorFromCell(texture, 1, 2);
    _screenPixels.defaultValue = DeviceSkinUtils::GetColorFromCell(texture, 2, 2);
    _screenBackground.defaultValue = DeviceSkinUtils::GetColorFromCell(texture, 3, 2);
    _uiIcon.defaultValue = DeviceSkinUtils::GetColorFromCell(texture, 0, 3);
}

void DeviceSkinColors::ResetColors()
{
    // Assigning a new object discards the previous custom value and flag too.
    _screenPixels = OverridableColor(DEFAULT_SCREEN_PIXELS);
    _screenBackground = OverridableColor(DEFAULT_SCREEN_BACKGROUND);
    _uiBackgroundLight = OverridableColor(DEFAULT_UI_BACKGROUND_LIGHT);
    _uiBackgroundDark = OverridableColor(DEFAULT_UI_BACKGROUND_DARK);
    _uiButtonLight = OverridableColor(DEFAULT_UI_BUTTON_LIGHT);
    _uiButtonDark = OverridableColor(DEFAULT_UI_BUTTON_DARK);
    _uiIcon = OverridableColor(DEFAULT_UI_ICON);
}
