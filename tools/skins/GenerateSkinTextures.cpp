// Writes one 64 x 64 PNG per base skin, a 4 x 4 grid of colour cells with rows from the top, and beside
// it the skin's material (skin_<id>.material.json): the device skin shader reading the body cell,
// which every skinned part and the battery tab wear. The game
// reads the device screen and HUD colours from fixed cells (DeviceSkinUtils::GetColorFromCell):
//   (0,0) HUD background light  (1,0) body          (2,0) HUD background dark  (3,0) body accent
//   (0,1) trim                  (1,1) battery tab   (2,1) buttons              (3,1) button symbols
//   (0,2) HUD button light      (1,2) HUD button dark (2,2) screen pixels      (3,2) screen background
//   (0,3) HUD icon              (1,3) shadow        (2,3) highlight            (3,3) outline
#include "engine/render/PngCodec.h"

#include <array>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

namespace {

struct Skin {
    const char* id;
    std::array<std::uint32_t, 16> cells; // 0xRRGGBB, row by row from the top
};

const Skin SKINS[] = {
    { "sunset",
        { 0xF7E3D4, 0xF28C5A, 0xE2B59C, 0xD9534F, 0xFFD27F, 0xF6A34B, 0xC94C3A, 0xFFFFFF, 0xD98A6A, 0xB8684C, 0x4B4535, 0xBBB297, 0xFFFFFF,
            0x8C3B2A, 0xFFE9C9, 0x5A2418 } },
    { "midnight",
        { 0xD9DEF0, 0x2B3466, 0xA9B1D6, 0x151A3A, 0x8A93C9, 0x4A58A8, 0x39417A, 0xE8ECFF, 0x7C86C0, 0x4F5894, 0x1E2240, 0xA4B0E0, 0xFFFFFF,
            0x0B0E22, 0x6F7BD0, 0x05060F } },
    { "cream",
        { 0xFBF7EC, 0xF3E9CF, 0xE8DAB8, 0xC9B48A, 0xFFFFFF, 0xE6CFA0, 0xB89B6A, 0x5C4A2E, 0xD8C49C, 0xB39E76, 0x4B4535, 0xBBB297, 0x5C4A2E,
            0x9C8762, 0xFFFFF5, 0x3E3120 } },
    { "bubblegum",
        { 0xFDE4F0, 0xF59CC6, 0xF3BFD8, 0xE0609E, 0xFFFFFF, 0xF27BB3, 0xC94C88, 0xFFFFFF, 0xE889B6, 0xC96593, 0x5B2142, 0xF7C9DE, 0xFFFFFF,
            0xA33D70, 0xFFE0EF, 0x5B1B3B } },
    { "electric",
        { 0xE6F6FF, 0x1E88E5, 0xB3DDF7, 0xFFEB3B, 0x90CAF9, 0x42A5F5, 0x0D47A1, 0xFFFFFF, 0x64B5F6, 0x1976D2, 0x0A1F33, 0x9FD8FF, 0xFFFFFF,
            0x08326B, 0xFFF59D, 0x031226 } },
    { "sorbet",
        { 0xFFF1E6, 0xFFB38A, 0xFFD9C2, 0x8FD6B4, 0xFFFFFF, 0xFF9F7A, 0x6CC49F, 0xFFFFFF, 0xF0A987, 0xCC8666, 0x4A3A2E, 0xF5E1C8, 0xFFFFFF,
            0xA3624A, 0xFFF8EE, 0x4E2F22 } },
    { "ice",
        { 0xF1FAFF, 0xBFE6F7, 0xD6EFFA, 0x7FC4E3, 0xFFFFFF, 0x9ED6EE, 0x5BA9CC, 0x1E5672, 0xA8D8EE, 0x7DB8D4, 0x1D3A4A, 0xDDF2FB, 0x1E5672,
            0x4A8AA8, 0xFFFFFF, 0x10303F } },
    { "citrus",
        { 0xFFFBE0, 0xFFD33D, 0xFFEFA6, 0x8BC34A, 0xFFFFFF, 0xFFB300, 0x689F38, 0xFFFFFF, 0xF2C94C, 0xD4A72C, 0x3B3A1E, 0xE9E4A6, 0xFFFFFF,
            0x9C7A12, 0xFFFDE7, 0x3E3008 } },
    { "sakura",
        { 0xFFF0F4, 0xF8BBD0, 0xF9D5E0, 0x8D6E63, 0xFFFFFF, 0xF48FB1, 0x6D4C41, 0xFFFFFF, 0xEFA3BC, 0xCF7F9A, 0x4A2F38, 0xF6DCE4, 0xFFFFFF,
            0x9C5470, 0xFFF7FA, 0x3E2530 } },
    { "spice",
        { 0xF8E6D8, 0xB5502E, 0xE3BFA3, 0x6D2F1A, 0xF2A65A, 0xD2691E, 0x5A2614, 0xFFF3E0, 0xC97C52, 0xA35A34, 0x2E1A10, 0xD8B497, 0xFFF3E0,
            0x4A1E0E, 0xFFD9A8, 0x1F0C05 } },
};

constexpr int SIZE = 64;
constexpr int CELL = SIZE / 4;

bool Write(const std::string& file, const Skin& skin)
{
    engine::Image image(SIZE, SIZE);
    for (int y = 0; y < SIZE; ++y) {
        for (int x = 0; x < SIZE; ++x) {
            std::uint32_t color = skin.cells[static_cast<std::size_t>((y / CELL) * 4 + x / CELL)];
            // y counts from the top, the image's rows from the bottom.
            image.SetPixel(x, SIZE - 1 - y,
                { static_cast<std::uint8_t>(color >> 16), static_cast<std::uint8_t>(color >> 8), static_cast<std::uint8_t>(color), 255 });
        }
    }
    return engine::PngCodec::WriteFile(file, image);
}

// The body cell's centre in texture coordinates (v from the bottom row); a texture scale of 0 makes
// every point of a part read that one colour.
constexpr float BODY_CELL_U = (1 + 0.5f) / 4;
constexpr float BODY_CELL_V = (3 + 0.5f) / 4;

bool WriteMaterial(const std::string& file, const Skin& skin)
{
    std::FILE* out = std::fopen(file.c_str(), "wb");
    if (!out)
        return false;
    std::fprintf(out,
        "{\n \"shader\": \"ZofZof/DeviceSkin\",\n \"properties\": {\n  \"_MainTex\": {\n   \"texture\": \"Skins/skin_%s\",\n"
        "   \"offset\": [%g, %g],\n   \"scale\": [0, 0]\n  },\n  \"_Color\": [1, 1, 1, 1]\n }\n}\n",
        skin.id, BODY_CELL_U, BODY_CELL_V);
    return std::fclose(out) == 0;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <output folder>\n", argv[0]);
        return 2;
    }
    for (const Skin& skin : SKINS) {
        std::string file = std::string(argv[1]) + "/skin_" + skin.id + ".png";
        if (!Write(file, skin)) {
            std::fprintf(stderr, "could not write %s\n", file.c_str());
            return 1;
        }
        std::string material = std::string(argv[1]) + "/skin_" + skin.id + ".material.json";
        if (!WriteMaterial(material, skin)) {
            std::fprintf(stderr, "could not write %s\n", material.c_str());
            return 1;
        }
    }
    return 0;
}
