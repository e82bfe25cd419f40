#include "engine/ui/text/FreeTypeFont.h"

#include "engine/core/Log.h"
#include "engine/core/Unicode.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_OUTLINE_H
#include FT_SYNTHESIS_H
#include <hb.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>

namespace engine::ui {

namespace {

constexpr float ITALIC_SLANT = 0.2f;
constexpr int MAX_PIXEL_SIZE = 512;

FT_Library Library()
{
    static FT_Library library = [] {
        FT_Library created = nullptr;
        if (FT_Init_FreeType(&created) != 0) {
            Log::Error("[Font] FreeType could not start");
            return static_cast<FT_Library>(nullptr);
        }
        return created;
    }();
    return library;
}

std::uint64_t StrikeKey(FontStyle style, int pixelSize)
{
    return (static_cast<std::uint64_t>(style) << 32) | static_cast<std::uint32_t>(pixelSize);
}

// The font's own features, but for the optional ligatures outside Arabic: Latin letters keep a glyph
// each ("fi" as two), while Arabic keeps all its ligatures (the font puts lam-alef with a madda or a
// hamza among the optional ones, beside plain lam-alef among the required).
const hb_feature_t SHAPING_FEATURES[] = {
    { HB_TAG('l', 'i', 'g', 'a'), 0, HB_FEATURE_GLOBAL_START, HB_FEATURE_GLOBAL_END },
    { HB_TAG('c', 'l', 'i', 'g'), 0, HB_FEATURE_GLOBAL_START, HB_FEATURE_GLOBAL_END },
};
constexpr unsigned SHAPING_FEATURE_COUNT = sizeof(SHAPING_FEATURES) / sizeof(SHAPING_FEATURES[0]);

// Shaped runs of one face by their text, direction and script. Texts are laid out again and again with
// most of their runs unchanged (a counter in a sentence, a caret that moves, a label shown by several
// texts), and shaping is most of the cost of a layout. Shaping depends on the face, the characters and
// what they are shaped as alone (sizes scale the result afterwards), so an entry never goes stale. Two generations bound the memory: when
// the newer one holds too many characters it becomes the older one, and what was not used since
// is dropped.
class ShapedRuns {
public:
    const std::vector<ShapedGlyph>* Find(std::u32string_view run, RunProperties properties)
    {
        MakeKey(run, properties);
        if (auto found = _current.find(_key); found != _current.end())
            return &found->second;
        auto old = _previous.find(_key);
        if (old == _previous.end())
            return nullptr;
        auto node = _previous.extract(old);
        MakeRoom(node.key().size());
        _currentCharacters += node.key().size();
        return &_current.insert(std::move(node)).position->second;
    }

    void Add(std::u32string_view run, RunProperties properties, const std::vector<ShapedGlyph>& glyphs)
    {
        if (run.size() > MAX_CHARACTERS)
            return;
        MakeRoom(run.size());
        MakeKey(run, properties);
        if (_current.try_emplace(_key, glyphs).second)
            _currentCharacters += run.size();
    }

    static constexpr std::size_t MAX_CHARACTERS = 16384; // per generation

private:
    // The run's characters, then its script and direction.
    void MakeKey(std::u32string_view run, RunProperties properties)
    {
        _key.assign(run);
        _key.push_back(static_cast<char32_t>(properties.script));
        _key.push_back(static_cast<char32_t>(properties.direction));
    }

    void MakeRoom(std::size_t characters)
    {
        if (_currentCharacters + characters <= MAX_CHARACTERS)
            return;
        _previous = std::move(_current);
        _current.clear();
        _currentCharacters = 0;
    }

    std::unordered_map<std::u32string, std::vector<ShapedGlyph>> _current;
    std::unordered_map<std::u32string, std::vector<ShapedGlyph>> _previous;
    std::size_t _currentCharacters = 0;
    std::u32string _key; // kept for its storage
};

// The language a script is written in here, so that the shaping never depends on the machine's
// locale; none (the font's default forms) for the scripts the game's languages share.
hb_language_t LanguageOf(std::uint32_t script)
{
    static const hb_language_t arabic = hb_language_from_string("ar", -1);
    static const hb_language_t hebrew = hb_language_from_string("he", -1);
    if (script == Unicode::ARABIC_SCRIPT)
        return arabic;
    if (script == Unicode::HEBREW_SCRIPT)
        return hebrew;
    return HB_LANGUAGE_INVALID;
}

} // namespace

struct FreeTypeFont::Face {
    std::vector<unsigned char> data; // FreeType and HarfBuzz read the file from here
    FT_Face face = nullptr;
    hb_blob_t* blob = nullptr;
    hb_face_t* hbFace = nullptr;
    hb_font_t* hbFont = nullptr;
    hb_buffer_t* buffer = nullptr;
    float unitsPerEm = 1000;
    FontMetrics metrics;
    bool synthetic = false; // a bold made from the regular face
    int currentPixelSize = 0;
    ShapedRuns runs;

    ~Face()
    {
        if (buffer)
            hb_buffer_destroy(buffer);
        if (hbFont)
            hb_font_destroy(hbFont);
        if (hbFace)
            hb_face_destroy(hbFace);
        if (blob)
            hb_blob_destroy(blob);
        if (face)
            FT_Done_Face(face);
    }

    static std::unique_ptr<Face> Open(const std::filesystem::path& file)
    {
        FT_Library library = Library();
        if (!library)
            return nullptr;
        std::ifstream stream(file, std::ios::binary);
        if (!stream)
            return nullptr;
        auto created = std::make_unique<Face>();
        created->data.assign(std::istreambuf_iterator<char>(stream), std::istreambuf_iterator<char>());
        if (created->data.empty())
            return nullptr;
        if (FT_New_Memory_Face(library, created->data.data(), static_cast<FT_Long>(created->data.size()), 0, &created->face) != 0) {
            created->face = nullptr;
            return nullptr;
        }
        if (!FT_IS_SCALABLE(created->face))
            return nullptr;
        created->blob = hb_blob_create(reinterpret_cast<const char*>(created->data.data()), static_cast<unsigned>(created->data.size()),
            HB_MEMORY_MODE_READONLY, nullptr, nullptr);
        created->hbFace = hb_face_create(created->blob, 0);
        created->hbFont = hb_font_create(created->hbFace);
        created->unitsPerEm = static_cast<float>(created->face->units_per_EM > 0 ? created->face->units_per_EM : 1000);
        int scale = static_cast<int>(created->unitsPerEm);
        hb_font_set_scale(created->hbFont, scale, scale);
        created->buffer = hb_buffer_create();

        FT_Face face = created->face;
        float ascent = static_cast<float>(face->ascender) / created->unitsPerEm;
        float descent = -static_cast<float>(face->descender) / created->unitsPerEm;
        float height = static_cast<float>(face->height) / created->unitsPerEm;
        created->metrics = { ascent, descent, std::max(height, ascent + descent) };
        return created;
    }

    bool SetPixelSize(int pixelSize)
    {
        if (currentPixelSize == pixelSize)
            return true;
        if (FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(pixelSize)) != 0)
            return false;
        currentPixelSize = pixelSize;
        return true;
    }
};

std::unique_ptr<FreeTypeFont> FreeTypeFont::Open(std::string path, const std::filesystem::path& regular, const std::filesystem::path& bold)
{
    auto regularFace = Face::Open(regular);
    if (!regularFace) {
        Log::Error("[Font] Cannot read the font file '" + regular.string() + "'");
        return nullptr;
    }
    std::unique_ptr<Face> boldFace;
    if (!bold.empty() && std::filesystem::exists(bold)) {
        boldFace = Face::Open(bold);
        if (!boldFace)
            Log::Warning("[Font] Cannot read the bold font file '" + bold.string() + "'; bold is synthesised");
    }
    return std::unique_ptr<FreeTypeFont>(new FreeTypeFont(std::move(path), std::move(regularFace), std::move(boldFace)));
}

FreeTypeFont::FreeTypeFont(std::string path, std::unique_ptr<Face> regular, std::unique_ptr<Face> bold)
    : Font(std::move(path), std::make_unique<FontAtlas>(512, 512, 1))
    , _regular(std::move(regular))
    , _bold(std::move(bold))
{
}

FreeTypeFont::~FreeTypeFont() = default;

const FreeTypeFont::Face& FreeTypeFont::FaceFor(FontStyle style) const { return IsBold(style) && _bold ? *_bold : *_regular; }

FreeTypeFont::Face& FreeTypeFont::FaceFor(FontStyle style) { return IsBold(style) && _bold ? *_bold : *_regular; }

FontMetrics FreeTypeFont::Metrics(FontStyle style) const { return FaceFor(style).metrics; }

std::uint32_t FreeTypeFont::GlyphOf(char32_t character, FontStyle style) const
{
    hb_codepoint_t glyph = 0;
    hb_font_get_nominal_glyph(FaceFor(style).hbFont, character, &glyph);
    return glyph;
}

void FreeTypeFont::Shape(std::u32string_view run, FontStyle style, RunProperties properties, std::vector<ShapedGlyph>& glyphs)
{
    glyphs.clear();
    if (run.empty())
        return;
    Face& face = FaceFor(style);
    if (const std::vector<ShapedGlyph>* known = face.runs.Find(run, properties)) {
        glyphs = *known;
        return;
    }
    hb_buffer_t* buffer = face.buffer;
    hb_buffer_clear_contents(buffer);
    hb_buffer_add_utf32(
        buffer, reinterpret_cast<const std::uint32_t*>(run.data()), static_cast<int>(run.size()), 0, static_cast<int>(run.size()));
    hb_buffer_set_direction(buffer, properties.direction == TextDirection::RightToLeft ? HB_DIRECTION_RTL : HB_DIRECTION_LTR);
    hb_buffer_set_script(buffer, static_cast<hb_script_t>(properties.script));
    hb_buffer_set_language(buffer, LanguageOf(properties.script));
    // Every character keeps a cluster of its own, so that a mark (Arabic tashkeel, a combining
    // accent) keeps its own glyph over its letter and a ligature's later characters are known.
    hb_buffer_set_cluster_level(buffer, HB_BUFFER_CLUSTER_LEVEL_CHARACTERS);
    if (properties.script == Unicode::ARABIC_SCRIPT)
        hb_shape(face.hbFont, buffer, nullptr, 0);
    else
        hb_shape(face.hbFont, buffer, SHAPING_FEATURES, SHAPING_FEATURE_COUNT);
    unsigned count = 0;
    hb_glyph_info_t* infos = hb_buffer_get_glyph_infos(buffer, &count);
    hb_glyph_position_t* positions = hb_buffer_get_glyph_positions(buffer, &count);
    glyphs.resize(count);
    float toEm = 1.0f / face.unitsPerEm;
    for (unsigned i = 0; i < count; ++i) {
        glyphs[i].glyph = infos[i].codepoint;
        glyphs[i].cluster = infos[i].cluster;
        glyphs[i].advance = static_cast<float>(positions[i].x_advance) * toEm;
        glyphs[i].offset = { static_cast<float>(positions[i].x_offset) * toEm, static_cast<float>(positions[i].y_offset) * toEm };
    }
    face.runs.Add(run, properties, glyphs);
}

const AtlasGlyph* FreeTypeFont::Glyph(std::uint32_t glyph, FontStyle style, int pixelSize)
{
    pixelSize = std::clamp(pixelSize, 1, MAX_PIXEL_SIZE);
    {
        const Strike& strike = StrikeFor(style, pixelSize);
        if (glyph < strike.glyphs.size() && strike.glyphs[glyph])
            return strike.glyphs[glyph];
    }

    Face& face = FaceFor(style);
    AtlasGlyph result;
    if (!face.SetPixelSize(pixelSize))
        return nullptr;
    FT_Matrix slant { 0x10000, 0, 0, 0x10000 };
    if (IsItalic(style))
        slant.xy = static_cast<FT_Fixed>(ITALIC_SLANT * 0x10000);
    FT_Set_Transform(face.face, &slant, nullptr);
    FT_Error error = FT_Load_Glyph(face.face, glyph, FT_LOAD_DEFAULT | FT_LOAD_TARGET_LIGHT);
    if (error == 0 && IsBold(style) && !_bold && face.face->glyph->format == FT_GLYPH_FORMAT_OUTLINE)
        FT_GlyphSlot_Embolden(face.face->glyph);
    if (error == 0)
        error = FT_Render_Glyph(face.face->glyph, FT_RENDER_MODE_NORMAL);
    FT_Set_Transform(face.face, nullptr, nullptr);
    if (error != 0)
        return nullptr;

    FT_GlyphSlot slot = face.face->glyph;
    const FT_Bitmap& bitmap = slot->bitmap;
    float toEm = 1.0f / static_cast<float>(pixelSize);
    if (bitmap.width > 0 && bitmap.rows > 0) {
        auto region = atlas().Allocate(static_cast<int>(bitmap.width), static_cast<int>(bitmap.rows));
        if (!region) {
            // A full atlas starts over; texts made before see the new layout version and rebuild.
            atlas().Clear();
            ForgetGlyphs();
            region = atlas().Allocate(static_cast<int>(bitmap.width), static_cast<int>(bitmap.rows));
            if (!region)
                return nullptr;
        }
        atlas().Write(*region, bitmap.buffer, bitmap.pitch);
        result.region = *region;
        result.offset = { static_cast<float>(slot->bitmap_left) * toEm, static_cast<float>(slot->bitmap_top) * toEm };
        result.extent = { static_cast<float>(bitmap.width) * toEm, static_cast<float>(bitmap.rows) * toEm };
        result.empty = false;
    }
    const AtlasGlyph* stored = &_pictures.emplace_back(result);
    Strike& strike = StrikeFor(style, pixelSize);
    if (glyph >= strike.glyphs.size())
        strike.glyphs.resize(static_cast<std::size_t>(glyph) + 1, nullptr);
    strike.glyphs[glyph] = stored;
    return stored;
}

FreeTypeFont::Strike& FreeTypeFont::StrikeFor(FontStyle style, int pixelSize)
{
    if (_lastStrike < _strikes.size()) {
        Strike& last = _strikes[_lastStrike];
        if (last.style == style && last.pixelSize == pixelSize)
            return last;
    }
    // Texts mix a few styles and sizes: a short scan finds them before a hash would.
    constexpr std::size_t SCANNED = 8;
    for (std::size_t i = 0; i < std::min(_strikes.size(), SCANNED); ++i) {
        if (_strikes[i].style == style && _strikes[i].pixelSize == pixelSize) {
            _lastStrike = i;
            return _strikes[i];
        }
    }
    auto [found, added] = _strikeIndex.try_emplace(StrikeKey(style, pixelSize), _strikes.size());
    if (added)
        _strikes.push_back(Strike { style, pixelSize, {} });
    _lastStrike = found->second;
    return _strikes[_lastStrike];
}

void FreeTypeFont::ForgetGlyphs()
{
    _strikes.clear();
    _strikeIndex.clear();
    _lastStrike = 0;
    _pictures.clear();
}

} // namespace engine::ui
