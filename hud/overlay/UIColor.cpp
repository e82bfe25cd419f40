/*
 * Turns a colour value into text for messages; the switch has no default, so a number matching no
 * case, such as 7, drops through and comes back as "7".
 */
#include "hud/overlay/UIColor.h"

#include <string>

std::string UIColorName(UIColor color)
{
    switch (color) {
    case UIColor::None: return "None";
    case UIColor::BackgroundLight: return "BackgroundLight";
    case UIColor::BackgroundDark: return "BackgroundDark";
    case UIColor::ButtonLight: return "ButtonLight";
    case UIColor::ButtonDark: return "ButtonDark";
    case UIColor::Icon: return "Icon";
    }
    return std::to_string(static_cast<std::int32_t>(color));
}
