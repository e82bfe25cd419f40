/*
 * Turns resource paths and file names into fonts held by the current run's asset cache. Load looks
 * for an outline font first and then for a bitmap table with its picture, while LoadFile goes
 * straight to FreeType. Callers get plain pointers and do not own the fonts.
 */
#include "engine/ui/text/Font.h"

#include "engine/core/Log.h"
#include "engine/core/RunContext.h"
#include "engine/resources/Resources.h"
#include "engine/ui/text/BitmapFont.h"
#include "engine/ui/text/FreeTypeFont.h"

namespace engine::ui {

Font::Font(std::string path, std::unique_ptr<FontAtlas> atlas)
    : _path(std::move(path))
    , _atlas(std::move(atlas))
{
}

Font::~Font() = default;

Font* Font::Load(std::string_view path)
{
    // A failed load is remembered too, so that a missing font is reported once.
    return RunContext::Current().Assets().Get<Font>(path, [](std::string_view resource) -> std::unique_ptr<Font> {
        // Checked first, so an outline file wins over a bitmap table of the same name.
        if (auto outline = Resources::Locate(resource, { ".ttf", ".otf" })) {
            auto bold = Resources::Locate(std::string(resource) + "-Bold", { ".ttf", ".otf" });
            // An empty path tells Open that there is no bold file, and bold is then made from the
            // regular face.
            return FreeTypeFont::Open(std::string(resource), *outline, bold.value_or(std::filesystem::path {}));
        }
        if (auto table = Resources::Locate(resource, { ".json" })) {
            if (auto picture = Resources::Locate(resource, { ".png" }))
                return BitmapFont::Open(std::string(resource), *table, *picture);
            Log::Error("[Font] The bitmap font '" + std::string(resource) + "' has no picture beside its table");
            return nullptr;
        }
        Log::Error("[Font] No font at '" + std::string(resource) + "'");
        return nullptr;
    });
}

Font* Font::LoadFile(const std::filesystem::path& file, const std::filesystem::path& boldFile)
{
    // In the same cache as resource fonts, under a key no resource path starts with.
    std::string key = "file:" + file.string();
    return RunContext::Current().Assets().Get<Font>(
        key, [&](std::string_view name) { return FreeTypeFont::Open(std::string(name), file, boldFile); });
}

Font* Font::Default() { return Load("Fonts/DejaVuSans"); }

} // namespace engine::ui
