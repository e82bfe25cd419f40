/*
 * Holds a palette of constant colours, each built from three byte values by one helper that scales
 * them to 0..1 and sets alpha to 1. The members are grouped roughly by hue: pinks and reds,
 * oranges and yellows, browns, greens, cyans, blues, purples, whites and greys. Names are no guide
 * to brightness, since several "Dark" or "Light" entries are not darker or lighter than their
 * plain namesake, so check the bytes before swapping one for another.
 */
#pragma once

#include <glm/vec4.hpp>

// The named colours of the CSS extended colour keywords (the X11 names, "Gray" spellings), opaque;
// log headers and debug drawings are tinted with them.
namespace MoreColorsDetail {
// The float divisor matters: with an integer 255, every byte below 255 would become 0. For
// example, 192 gives 192 / 255 = 0.753. Values are not clamped, so the arguments must stay within
// 0..255. It stands before the class because the initialisers there call it.
inline glm::vec4 FromBytes(int red, int green, int blue)
{
    return { red / 255.f, green / 255.f, blue / 255.f, 1.f };
}
} // namespace MoreColorsDetail

// Being inline, each member is one object shared by every source file that includes this header.
// FromBytes is not constexpr, so the members cannot be used in constant expressions, and start-up
// code in another source file should not count on them being initialised yet.
class MoreColors {
public:
    // Comes out as about (1, 0.753, 0.796, 1).
    static inline const glm::vec4 Pink = MoreColorsDetail::FromBytes(255, 192, 203);
    // Slightly stronger than Pink, despite the name: green and blue are 182 and 193, below Pink's
    // 192 and 203.
    static inline const glm::vec4 LightPink = MoreColorsDetail::FromBytes(255, 182, 193);
    static inline const glm::vec4 HotPink = MoreColorsDetail::FromBytes(255, 105, 180);
    static inline const glm::vec4 DeepPink = MoreColorsDetail::FromBytes(255, 20, 147);
    static inline const glm::vec4 PaleVioletRed = MoreColorsDetail::FromBytes(219, 112, 147);
    static inline const glm::vec4 MediumVioletRed = MoreColorsDetail::FromBytes(199, 21, 133);
    // Red falls through the three salmons, 255, 250, 233, but DarkSalmon's green of 150 is above
    // Salmon's 128, so scaling Salmon does not produce it.
    static inline const glm::vec4 LightSalmon = MoreColorsDetail::FromBytes(255, 160, 122);
    static inline const glm::vec4 Salmon = MoreColorsDetail::FromBytes(250, 128, 114);
    static inline const glm::vec4 DarkSalmon = MoreColorsDetail::FromBytes(233, 150, 122);
    // Not a lighter Coral: its red is lower, 240 against 255, and its blue is higher, 128 against
    // 80.
    static inline const glm::vec4 LightCoral = MoreColorsDetail::FromBytes(240, 128, 128);
    static inline const glm::vec4 IndianRed = MoreColorsDetail::FromBytes(205, 92, 92);
    static inline const glm::vec4 Crimson = MoreColorsDetail::FromBytes(220, 20, 60);
    static inline const glm::vec4 FireBrick = MoreColorsDetail::FromBytes(178, 34, 34);
    static inline const glm::vec4 DarkRed = MoreColorsDetail::FromBytes(139, 0, 0);
    // A pure primary: red is exactly 1, and ColorExtensions::ToHex gives "FF0000".
    static inline const glm::vec4 Red = MoreColorsDetail::FromBytes(255, 0, 0);
    // From here to Orange, red stays at 255 while green climbs through 69, 99, 127, 140 and 165.
    // Only Tomato and Coral carry any blue.
    static inline const glm::vec4 OrangeRed = MoreColorsDetail::FromBytes(255, 69, 0);
    static inline const glm::vec4 Tomato = MoreColorsDetail::FromBytes(255, 99, 71);
    static inline const glm::vec4 Coral = MoreColorsDetail::FromBytes(255, 127, 80);
    // Bytes survive the trip through floats: 140 / 255 = 0.549 rounds back to 140, so ToHex gives
    // "FF8C00".
    static inline const glm::vec4 DarkOrange = MoreColorsDetail::FromBytes(255, 140, 0);
    static inline const glm::vec4 Orange = MoreColorsDetail::FromBytes(255, 165, 0);
    static inline const glm::vec4 Yellow = MoreColorsDetail::FromBytes(255, 255, 0);
    // Differs from Yellow in blue alone, 224 / 255 = 0.878 instead of 0.
    static inline const glm::vec4 LightYellow = MoreColorsDetail::FromBytes(255, 255, 224);
    static inline const glm::vec4 LemonChiffon = MoreColorsDetail::FromBytes(255, 250, 205);
    static inline const glm::vec4 LightGoldenrodYellow = MoreColorsDetail::FromBytes(250, 250, 210);
    static inline const glm::vec4 PapayaWhip = MoreColorsDetail::FromBytes(255, 239, 213);
    static inline const glm::vec4 Moccasin = MoreColorsDetail::FromBytes(255, 228, 181);
    static inline const glm::vec4 PeachPuff = MoreColorsDetail::FromBytes(255, 218, 185);
    static inline const glm::vec4 PaleGoldenrod = MoreColorsDetail::FromBytes(238, 232, 170);
    static inline const glm::vec4 Khaki = MoreColorsDetail::FromBytes(240, 230, 140);
    static inline const glm::vec4 DarkKhaki = MoreColorsDetail::FromBytes(189, 183, 107);
    // Differs from Yellow only in green, 215 / 255 = 0.843.
    static inline const glm::vec4 Gold = MoreColorsDetail::FromBytes(255, 215, 0);
    static inline const glm::vec4 Cornsilk = MoreColorsDetail::FromBytes(255, 248, 220);
    static inline const glm::vec4 BlanchedAlmond = MoreColorsDetail::FromBytes(255, 235, 205);
    static inline const glm::vec4 Bisque = MoreColorsDetail::FromBytes(255, 228, 196);
    static inline const glm::vec4 NavajoWhite = MoreColorsDetail::FromBytes(255, 222, 173);
    static inline const glm::vec4 Wheat = MoreColorsDetail::FromBytes(245, 222, 179);
    static inline const glm::vec4 BurlyWood = MoreColorsDetail::FromBytes(222, 184, 135);
    static inline const glm::vec4 Tan = MoreColorsDetail::FromBytes(210, 180, 140);
    static inline const glm::vec4 RosyBrown = MoreColorsDetail::FromBytes(188, 143, 143);
    static inline const glm::vec4 SandyBrown = MoreColorsDetail::FromBytes(244, 164, 96);
    // The plain member of its family: PaleGoldenrod is higher in every channel, DarkGoldenrod
    // lower in every channel.
    static inline const glm::vec4 Goldenrod = MoreColorsDetail::FromBytes(218, 165, 32);
    static inline const glm::vec4 DarkGoldenrod = MoreColorsDetail::FromBytes(184, 134, 11);
    static inline const glm::vec4 Peru = MoreColorsDetail::FromBytes(205, 133, 63);
    static inline const glm::vec4 Chocolate = MoreColorsDetail::FromBytes(210, 105, 30);
    static inline const glm::vec4 SaddleBrown = MoreColorsDetail::FromBytes(139, 69, 19);
    static inline const glm::vec4 Sienna = MoreColorsDetail::FromBytes(160, 82, 45);
    // A muted red, since green and blue are equal: about (0.647, 0.165, 0.165).
    static inline const glm::vec4 Brown = MoreColorsDetail::FromBytes(165, 42, 42);
    // 128 / 255 is 0.502, just over half. Olive, Green, Teal, Navy, Purple and Gray use the same
    // level in their non-zero channels.
    static inline const glm::vec4 Maroon = MoreColorsDetail::FromBytes(128, 0, 0);
    static inline const glm::vec4 DarkOliveGreen = MoreColorsDetail::FromBytes(85, 107, 47);
    static inline const glm::vec4 Olive = MoreColorsDetail::FromBytes(128, 128, 0);
    static inline const glm::vec4 OliveDrab = MoreColorsDetail::FromBytes(107, 142, 35);
    static inline const glm::vec4 YellowGreen = MoreColorsDetail::FromBytes(154, 205, 50);
    static inline const glm::vec4 LimeGreen = MoreColorsDetail::FromBytes(50, 205, 50);
    // This is the full-strength green, (0, 1, 0, 1); Green is about half as bright.
    static inline const glm::vec4 Lime = MoreColorsDetail::FromBytes(0, 255, 0);
    // Only 3 steps below Chartreuse in red and green, so the two are hard to tell apart side by
    // side.
    static inline const glm::vec4 LawnGreen = MoreColorsDetail::FromBytes(124, 252, 0);
    static inline const glm::vec4 Chartreuse = MoreColorsDetail::FromBytes(127, 255, 0);
    static inline const glm::vec4 GreenYellow = MoreColorsDetail::FromBytes(173, 255, 47);
    // Chartreuse with red and blue exchanged: the 127 sits in blue here.
    static inline const glm::vec4 SpringGreen = MoreColorsDetail::FromBytes(0, 255, 127);
    static inline const glm::vec4 MediumSpringGreen = MoreColorsDetail::FromBytes(0, 250, 154);
    // Darker than PaleGreen in every channel: 144, 238, 144 against 152, 251, 152.
    static inline const glm::vec4 LightGreen = MoreColorsDetail::FromBytes(144, 238, 144);
    static inline const glm::vec4 PaleGreen = MoreColorsDetail::FromBytes(152, 251, 152);
    // Lighter than SeaGreen in every channel, despite the name: 143, 188, 143 against 46, 139, 87.
    static inline const glm::vec4 DarkSeaGreen = MoreColorsDetail::FromBytes(143, 188, 143);
    // Each channel is about 0.8 of Aquamarine's; for instance, 255 * 0.8 = 204, against 205 here.
    static inline const glm::vec4 MediumAquamarine = MoreColorsDetail::FromBytes(102, 205, 170);
    static inline const glm::vec4 MediumSeaGreen = MoreColorsDetail::FromBytes(60, 179, 113);
    static inline const glm::vec4 SeaGreen = MoreColorsDetail::FromBytes(46, 139, 87);
    static inline const glm::vec4 ForestGreen = MoreColorsDetail::FromBytes(34, 139, 34);
    // Green is 128 / 255 = 0.502, not 1. Code that needs the pure green primary wants Lime.
    static inline const glm::vec4 Green = MoreColorsDetail::FromBytes(0, 128, 0);
    static inline const glm::vec4 DarkGreen = MoreColorsDetail::FromBytes(0, 100, 0);
    // Equal in value to Cyan but a separate object, so a lookup from colour back to name cannot
    // tell them apart.
    static inline const glm::vec4 Aqua = MoreColorsDetail::FromBytes(0, 255, 255);
    static inline const glm::vec4 Cyan = MoreColorsDetail::FromBytes(0, 255, 255);
    static inline const glm::vec4 LightCyan = MoreColorsDetail::FromBytes(224, 255, 255);
    static inline const glm::vec4 PaleTurquoise = MoreColorsDetail::FromBytes(175, 238, 238);
    static inline const glm::vec4 Aquamarine = MoreColorsDetail::FromBytes(127, 255, 212);
    static inline const glm::vec4 Turquoise = MoreColorsDetail::FromBytes(64, 224, 208);
    static inline const glm::vec4 MediumTurquoise = MoreColorsDetail::FromBytes(72, 209, 204);
    static inline const glm::vec4 DarkTurquoise = MoreColorsDetail::FromBytes(0, 206, 209);
    static inline const glm::vec4 LightSeaGreen = MoreColorsDetail::FromBytes(32, 178, 170);
    static inline const glm::vec4 CadetBlue = MoreColorsDetail::FromBytes(95, 158, 160);
    // Close to Teal: 139 against 128 in both green and blue, a difference of about 0.043.
    static inline const glm::vec4 DarkCyan = MoreColorsDetail::FromBytes(0, 139, 139);
    static inline const glm::vec4 Teal = MoreColorsDetail::FromBytes(0, 128, 128);
    static inline const glm::vec4 LightSteelBlue = MoreColorsDetail::FromBytes(176, 196, 222);
    static inline const glm::vec4 PowderBlue = MoreColorsDetail::FromBytes(176, 224, 230);
    static inline const glm::vec4 LightBlue = MoreColorsDetail::FromBytes(173, 216, 230);
    static inline const glm::vec4 SkyBlue = MoreColorsDetail::FromBytes(135, 206, 235);
    // Only blue differs from SkyBlue, 250 against 235.
    static inline const glm::vec4 LightSkyBlue = MoreColorsDetail::FromBytes(135, 206, 250);
    static inline const glm::vec4 DeepSkyBlue = MoreColorsDetail::FromBytes(0, 191, 255);
    static inline const glm::vec4 DodgerBlue = MoreColorsDetail::FromBytes(30, 144, 255);
    static inline const glm::vec4 CornflowerBlue = MoreColorsDetail::FromBytes(100, 149, 237);
    static inline const glm::vec4 SteelBlue = MoreColorsDetail::FromBytes(70, 130, 180);
    static inline const glm::vec4 RoyalBlue = MoreColorsDetail::FromBytes(65, 105, 225);
    // The next three entries lower blue alone: 1, then 0.804, 0.545 and 0.502 for Navy.
    static inline const glm::vec4 Blue = MoreColorsDetail::FromBytes(0, 0, 255);
    static inline const glm::vec4 MediumBlue = MoreColorsDetail::FromBytes(0, 0, 205);
    static inline const glm::vec4 DarkBlue = MoreColorsDetail::FromBytes(0, 0, 139);
    static inline const glm::vec4 Navy = MoreColorsDetail::FromBytes(0, 0, 128);
    // Unlike Navy, it has some red and green (25 each), and its blue is lower, 112 against 128.
    static inline const glm::vec4 MidnightBlue = MoreColorsDetail::FromBytes(25, 25, 112);
    static inline const glm::vec4 Lavender = MoreColorsDetail::FromBytes(230, 230, 250);
    static inline const glm::vec4 Thistle = MoreColorsDetail::FromBytes(216, 191, 216);
    static inline const glm::vec4 Plum = MoreColorsDetail::FromBytes(221, 160, 221);
    static inline const glm::vec4 Violet = MoreColorsDetail::FromBytes(238, 130, 238);
    static inline const glm::vec4 Orchid = MoreColorsDetail::FromBytes(218, 112, 214);
    // The same value as Magenta, so changing one without the other would split the pair.
    static inline const glm::vec4 Fuchsia = MoreColorsDetail::FromBytes(255, 0, 255);
    static inline const glm::vec4 Magenta = MoreColorsDetail::FromBytes(255, 0, 255);
    static inline const glm::vec4 MediumOrchid = MoreColorsDetail::FromBytes(186, 85, 211);
    static inline const glm::vec4 MediumPurple = MoreColorsDetail::FromBytes(147, 112, 219);
    static inline const glm::vec4 BlueViolet = MoreColorsDetail::FromBytes(138, 43, 226);
    static inline const glm::vec4 DarkViolet = MoreColorsDetail::FromBytes(148, 0, 211);
    static inline const glm::vec4 DarkOrchid = MoreColorsDetail::FromBytes(153, 50, 204);
    // Slightly brighter than Purple, 139 against 128 in red and blue.
    static inline const glm::vec4 DarkMagenta = MoreColorsDetail::FromBytes(139, 0, 139);
    static inline const glm::vec4 Purple = MoreColorsDetail::FromBytes(128, 0, 128);
    static inline const glm::vec4 Indigo = MoreColorsDetail::FromBytes(75, 0, 130);
    // About 0.68 of SlateBlue in each channel: 72 / 106, 61 / 90 and 139 / 205.
    static inline const glm::vec4 DarkSlateBlue = MoreColorsDetail::FromBytes(72, 61, 139);
    static inline const glm::vec4 SlateBlue = MoreColorsDetail::FromBytes(106, 90, 205);
    // The brightest of the three slate blues, about 1.16 times SlateBlue, although the name
    // suggests a middle value.
    static inline const glm::vec4 MediumSlateBlue = MoreColorsDetail::FromBytes(123, 104, 238);
    // All channels are 1, so multiplying another colour by it leaves that colour unchanged.
    static inline const glm::vec4 White = MoreColorsDetail::FromBytes(255, 255, 255);
    // The near-whites from here are told apart by small channel differences; Snow lowers green and
    // blue only to 250 / 255 = 0.980.
    static inline const glm::vec4 Snow = MoreColorsDetail::FromBytes(255, 250, 250);
    static inline const glm::vec4 Honeydew = MoreColorsDetail::FromBytes(240, 255, 240);
    static inline const glm::vec4 MintCream = MoreColorsDetail::FromBytes(245, 255, 250);
    static inline const glm::vec4 Azure = MoreColorsDetail::FromBytes(240, 255, 255);
    static inline const glm::vec4 AliceBlue = MoreColorsDetail::FromBytes(240, 248, 255);
    static inline const glm::vec4 GhostWhite = MoreColorsDetail::FromBytes(248, 248, 255);
    // Equal channels make it a neutral grey, at 245 / 255 = 0.961.
    static inline const glm::vec4 WhiteSmoke = MoreColorsDetail::FromBytes(245, 245, 245);
    static inline const glm::vec4 Seashell = MoreColorsDetail::FromBytes(255, 245, 238);
    static inline const glm::vec4 Beige = MoreColorsDetail::FromBytes(245, 245, 220);
    static inline const glm::vec4 OldLace = MoreColorsDetail::FromBytes(253, 245, 230);
    static inline const glm::vec4 FloralWhite = MoreColorsDetail::FromBytes(255, 250, 240);
    static inline const glm::vec4 Ivory = MoreColorsDetail::FromBytes(255, 255, 240);
    static inline const glm::vec4 AntiqueWhite = MoreColorsDetail::FromBytes(250, 235, 215);
    static inline const glm::vec4 Linen = MoreColorsDetail::FromBytes(250, 240, 230);
    static inline const glm::vec4 LavenderBlush = MoreColorsDetail::FromBytes(255, 240, 245);
    static inline const glm::vec4 MistyRose = MoreColorsDetail::FromBytes(255, 228, 225);
    // The neutral greys step down from here to DimGray: 220, 211, 192, 169, 128, 105.
    static inline const glm::vec4 Gainsboro = MoreColorsDetail::FromBytes(220, 220, 220);
    static inline const glm::vec4 LightGray = MoreColorsDetail::FromBytes(211, 211, 211);
    static inline const glm::vec4 Silver = MoreColorsDetail::FromBytes(192, 192, 192);
    // Lighter than Gray, despite the name: 169 / 255 = 0.663 against 0.502.
    static inline const glm::vec4 DarkGray = MoreColorsDetail::FromBytes(169, 169, 169);
    static inline const glm::vec4 Gray = MoreColorsDetail::FromBytes(128, 128, 128);
    static inline const glm::vec4 DimGray = MoreColorsDetail::FromBytes(105, 105, 105);
    // The slate greys lean towards blue: here the channels rise by 17 each, 119, 136, 153.
    static inline const glm::vec4 LightSlateGray = MoreColorsDetail::FromBytes(119, 136, 153);
    static inline const glm::vec4 SlateGray = MoreColorsDetail::FromBytes(112, 128, 144);
    // Green and blue are equal at 79, so it leans towards cyan rather than blue.
    static inline const glm::vec4 DarkSlateGray = MoreColorsDetail::FromBytes(47, 79, 79);
    // Alpha is still 1, so this is opaque black, unlike a zeroed vec4, which is fully transparent.
    // It equals the fallback that ColorUtils returns for bad input.
    static inline const glm::vec4 Black = MoreColorsDetail::FromBytes(0, 0, 0);

    // Returns a reference to Gray itself, so the second spelling adds no other object and cannot
    // drift from it. It is a function, so callers need the parentheses.
    static const glm::vec4& Grey() { return Gray; }
};
