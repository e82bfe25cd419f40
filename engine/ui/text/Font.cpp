#include "engine/ui/text/Font.h"

#include "engine/core/Log.h"
#include "engine/resources/Resources.h"
#include "engine/ui/text/BitmapFont.h"
#include "engine/ui/text/FreeTypeFont.h"

#include <map>

namespace engine::ui {

namespace {

std::map<std::string, std::unique_ptr<Font>, std::less<>>& Registry()
{
    static std::map<std::string, std::unique_ptr<Font>, std::less<>> fonts;
    return fonts;
}

} // namespace

Font::Font(std::string path, std::unique_ptr<FontAtlas> atlas)
    : _path(std::move(path))
    , _atlas(std::move(atlas))
{
}

Font::~Font() = default;

Font* Font::Load(std::string_view path)
{
    auto& fonts = Registry();
    if (auto found = fonts.find(path); found != fonts.end())
        return found->second.get();

    std::unique_ptr<Font> font;
    if (auto outline = Resources::Locate(path, { ".ttf", ".otf" })) {
        auto bold = Resources::Locate(std::string(path) + "-Bold", { ".ttf", ".otf" });
        font = FreeTypeFont::Open(std::string(path), *outline, bold.value_or(std::filesystem::path {}));
    } else if (auto table = Resources::Locate(path, { ".json" })) {
        auto picture = Resources::Locate(path, { ".png" });
        if (picture)
            font = BitmapFont::Open(std::string(path), *table, *picture);
        else
            Log::Error("[Font] The bitmap font '" + std::string(path) + "' has no picture beside its table");
    } else {
        Log::Error("[Font] No font at '" + std::string(path) + "'");
    }
    // A failed load is remembered too, so that a missing font is reported once.
    Font* result = font.get();
    fonts.emplace(std::string(path), std::move(font));
    return result;
}

Font* Font::LoadFile(const std::filesystem::path& file, const std::filesystem::path& boldFile)
{
    std::string key = "file:" + file.string();
    auto& fonts = Registry();
    if (auto found = fonts.find(key); found != fonts.end())
        return found->second.get();
    std::unique_ptr<Font> font = FreeTypeFont::Open(key, file, boldFile);
    Font* result = font.get();
    fonts.emplace(key, std::move(font));
    return result;
}

Font* Font::Default() { return Load("Fonts/DejaVuSans"); }

} // namespace engine::ui
