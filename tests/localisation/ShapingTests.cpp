// Every word the layout draws is drawn as HarfBuzz shapes it alone with the same font: Arabic right to
// left in reading order with the font's own features (joined forms, lam-alef with any mark between,
// each mark on its letter), Latin left to right as it always was (kerning, no optional ligatures).
// The reference is HarfBuzz called here directly, so a layout that shapes display-order runs or
// presentation forms draws other glyphs or puts a mark elsewhere.
#include "LocalizerComponentFixture.h"

#include "engine/core/Utf8.h"
#include "engine/resources/Resources.h"
#include "engine/ui/text/Font.h"
#include "engine/ui/text/TextGenerator.h"

#include <hb.h>

#include <cmath>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

using engine::ui::TextDirection;

namespace {

constexpr int ARABIC = 2;
constexpr float SIZE = 40;

// A glyph HarfBuzz places: its index, the character it stands for in the word, and where its picture's
// origin lies from the word's left edge on the baseline, in pixels.
struct Placed {
    std::uint32_t glyph;
    std::uint32_t cluster;
    glm::vec2 origin;
};

class HarfBuzzReference {
public:
    HarfBuzzReference()
    {
        std::ifstream stream(engine::Resources::Root() / "Fonts" / "DejaVuSans.ttf", std::ios::binary);
        _data.assign(std::istreambuf_iterator<char>(stream), std::istreambuf_iterator<char>());
        hb_blob_t* blob = hb_blob_create(_data.data(), static_cast<unsigned>(_data.size()), HB_MEMORY_MODE_READONLY, nullptr, nullptr);
        hb_face_t* face = hb_face_create(blob, 0);
        _unitsPerEm = static_cast<float>(hb_face_get_upem(face));
        _font = hb_font_create(face);
        hb_font_set_scale(_font, static_cast<int>(_unitsPerEm), static_cast<int>(_unitsPerEm));
        hb_face_destroy(face);
        hb_blob_destroy(blob);
    }
    ~HarfBuzzReference() { hb_font_destroy(_font); }
    HarfBuzzReference(const HarfBuzzReference&) = delete;
    HarfBuzzReference& operator=(const HarfBuzzReference&) = delete;

    bool loaded() const { return !_data.empty(); }

    // The word shaped alone: Arabic right to left with every feature of the font, as hb-view draws it;
    // Latin left to right without the optional ligatures.
    std::vector<Placed> Shape(std::u32string_view word, bool arabic) const
    {
        hb_buffer_t* buffer = hb_buffer_create();
        hb_buffer_add_utf32(
            buffer, reinterpret_cast<const std::uint32_t*>(word.data()), static_cast<int>(word.size()), 0, static_cast<int>(word.size()));
        hb_buffer_set_direction(buffer, arabic ? HB_DIRECTION_RTL : HB_DIRECTION_LTR);
        hb_buffer_set_script(buffer, arabic ? HB_SCRIPT_ARABIC : HB_SCRIPT_LATIN);
        hb_buffer_set_language(buffer, hb_language_from_string(arabic ? "ar" : "en", -1));
        // The clusters only say which character a glyph stands for; the glyphs and places are the same
        // at every cluster level.
        hb_buffer_set_cluster_level(buffer, HB_BUFFER_CLUSTER_LEVEL_CHARACTERS);
        const hb_feature_t noOptionalLigatures[] = {
            { HB_TAG('l', 'i', 'g', 'a'), 0, HB_FEATURE_GLOBAL_START, HB_FEATURE_GLOBAL_END },
            { HB_TAG('c', 'l', 'i', 'g'), 0, HB_FEATURE_GLOBAL_START, HB_FEATURE_GLOBAL_END },
        };
        hb_shape(_font, buffer, arabic ? nullptr : noOptionalLigatures, arabic ? 0 : 2);
        unsigned count = 0;
        const hb_glyph_info_t* infos = hb_buffer_get_glyph_infos(buffer, &count);
        const hb_glyph_position_t* positions = hb_buffer_get_glyph_positions(buffer, &count);
        std::vector<Placed> placed;
        const float toPixels = SIZE / _unitsPerEm;
        float pen = 0;
        for (unsigned i = 0; i < count; ++i) {
            placed.push_back({ infos[i].codepoint, infos[i].cluster,
                { (pen + static_cast<float>(positions[i].x_offset)) * toPixels, static_cast<float>(positions[i].y_offset) * toPixels } });
            pen += static_cast<float>(positions[i].x_advance);
        }
        hb_buffer_destroy(buffer);
        return placed;
    }

private:
    std::vector<char> _data;
    hb_font_t* _font = nullptr;
    float _unitsPerEm = 2048;
};

bool IsArabicLetterOrMark(char32_t code)
{
    const bool digit = (code >= 0x0660 && code <= 0x0669) || (code >= 0x06F0 && code <= 0x06F9);
    return !digit && ((code >= 0x0600 && code <= 0x06FF) || (code >= 0x0750 && code <= 0x077F) || (code >= 0xFB50 && code <= 0xFDFF));
}

bool IsLatinLetterOrMark(char32_t code)
{
    return (code >= U'A' && code <= U'Z') || (code >= U'a' && code <= U'z')
        || (code >= 0x00C0 && code <= 0x024F && code != 0x00D7 && code != 0x00F7) || (code >= 0x0300 && code <= 0x036F)
        || (code >= 0x1E00 && code <= 0x1EFF);
}

// Punctuation that reads with the word it ends or opens.
bool IsWordPunctuation(char32_t code)
{
    return std::u32string_view(U".,:;!?\u061F\u060C\u061B()\u00AB\u00BB\"'").find(code) != std::u32string_view::npos;
}

// A word of one script, punctuation inside it included (the runs a digit or another script would split
// are left to the tests of directions).
struct Word {
    std::size_t start;
    std::u32string codes;
    bool arabic;
};

std::vector<Word> WordsOf(const std::u32string& text)
{
    std::vector<Word> words;
    std::size_t at = 0;
    while (at < text.size()) {
        std::size_t end = at;
        while (end < text.size() && text[end] != U' ' && text[end] != U'\n')
            ++end;
        // Punctuation at a word's ends takes its direction from the sentence, not from the word.
        std::size_t first = at;
        std::size_t last = end;
        while (first < last && IsWordPunctuation(text[first]))
            ++first;
        while (last > first && IsWordPunctuation(text[last - 1]))
            --last;
        const std::u32string codes = text.substr(first, last - first);
        bool arabic = true;
        bool latin = true;
        bool letters = false;
        for (char32_t code : codes) {
            const bool punctuation = IsWordPunctuation(code);
            letters = letters || !punctuation;
            arabic = arabic && (punctuation || IsArabicLetterOrMark(code));
            latin = latin && (punctuation || IsLatinLetterOrMark(code));
        }
        if (letters && (arabic || latin))
            words.push_back({ first, codes, arabic });
        at = end + 1;
    }
    return words;
}

class Shaping : public LocalizerComponentFixture {
protected:
    void SetUp() override
    {
        LocalizerComponentFixture::SetUp();
        _font = engine::ui::Font::Load("Fonts/DejaVuSans");
        ASSERT_NE(_font, nullptr);
        ASSERT_TRUE(_reference.loaded());
    }

    // Lays `text` out on unwrapped lines in `direction`, then holds each word against HarfBuzz: every
    // glyph it places with a picture is the one drawn for its character, at its place from the word's
    // first glyph within a pixel, and no character draws what HarfBuzz does not. Returns the faults.
    std::string Check(const std::string& text, TextDirection direction)
    {
        engine::ui::TextGenerationSettings settings;
        settings.font = _font;
        settings.fontSize = SIZE;
        settings.richText = false;
        settings.direction = direction;
        settings.horizontalOverflow = engine::ui::HorizontalWrapMode::Overflow;
        settings.verticalOverflow = engine::ui::VerticalWrapMode::Overflow;
        settings.extents = { 8000, 2000 };
        if (!_layout.Populate(text, settings))
            return "not laid out";
        const std::u32string codes = engine::Utf8::Decode(text);
        const auto& vertices = _layout.vertices();
        if (vertices.size() != codes.size() * 4)
            return "not four vertices a character";
        engine::ui::FontAtlas& atlas = _font->atlas();
        std::ostringstream faults;
        for (const Word& word : WordsOf(codes)) {
            std::vector<Placed> expected = _reference.Shape(word.codes, word.arabic);
            // The picture each character should draw: the first of its glyphs that has one.
            std::vector<const Placed*> glyphOf(word.codes.size(), nullptr);
            std::vector<const engine::ui::AtlasGlyph*> pictureOf(word.codes.size(), nullptr);
            for (const Placed& placed : expected) {
                if (placed.glyph == 0 || placed.cluster >= word.codes.size() || glyphOf[placed.cluster])
                    continue;
                const engine::ui::AtlasGlyph* picture = _font->Glyph(placed.glyph, engine::ui::FontStyle::Normal, static_cast<int>(SIZE));
                if (picture && !picture->empty) {
                    glyphOf[placed.cluster] = &placed;
                    pictureOf[placed.cluster] = picture;
                }
            }
            bool anchored = false;
            glm::vec2 origin { 0 };
            for (std::size_t i = 0; i < word.codes.size(); ++i) {
                const engine::ui::UIVertex* quad = &vertices[(word.start + i) * 4];
                const bool draws = quad[0].position.x != quad[2].position.x && quad[0].position.y != quad[2].position.y;
                const std::string where = engine::Utf8::Encode(word.codes) + " character " + std::to_string(i) + ": ";
                if (!glyphOf[i]) {
                    if (draws)
                        faults << where << "draws a glyph HarfBuzz does not\n";
                    continue;
                }
                if (!draws) {
                    faults << where << "draws nothing, HarfBuzz draws glyph " << glyphOf[i]->glyph << "\n";
                    continue;
                }
                const engine::ui::FontAtlas::Region& region = pictureOf[i]->region;
                const float u = static_cast<float>(region.x) / static_cast<float>(atlas.width());
                const float v = 1.0f - static_cast<float>(region.y) / static_cast<float>(atlas.height());
                if (std::abs(quad[0].uv0.x - u) > 1e-5f || std::abs(quad[0].uv0.y - v) > 1e-5f) {
                    faults << where << "draws another glyph than HarfBuzz's " << glyphOf[i]->glyph << "\n";
                    continue;
                }
                // The picture's top left corner, and where HarfBuzz's placing puts it from the word's origin.
                const glm::vec2 corner { quad[0].position.x, quad[0].position.y };
                const glm::vec2 placed = glyphOf[i]->origin + pictureOf[i]->offset * SIZE;
                if (!anchored) {
                    origin = corner - placed;
                    anchored = true;
                    continue;
                }
                const glm::vec2 off = corner - (origin + placed);
                if (std::abs(off.x) > 1.0f || std::abs(off.y) > 1.0f)
                    faults << where << "stands " << off.x << ", " << off.y << " px from HarfBuzz's place\n";
            }
        }
        return faults.str();
    }

    engine::ui::Font* _font = nullptr;
    HarfBuzzReference _reference;
    engine::ui::TextGenerator _layout;
};

} // namespace

TEST_F(Shaping, EveryArabicTermDrawsTheGlyphsAndMarkPlacesHarfBuzzGivesItInReadingOrder)
{
    Localizer::SetData(nullptr);
    ASSERT_NE(Localizer::Data(), nullptr);
    ASSERT_TRUE(Localizer::TrySetLanguage(ARABIC));
    std::size_t checked = 0;
    for (const std::string& key : Localizer::GetAllTermKeys()) {
        if (Localizer::GetTermType(key) != Localizer::FieldType::Text || Localizer::GetTermWithLanguageIndex(key, ARABIC).empty())
            continue;
        const std::string reading = Localizer::GetReplacementText(Localizer::GetTerm(key));
        EXPECT_EQ(Check(reading, TextDirection::RightToLeft), "") << key << ": " << reading;
        ++checked;
    }
    EXPECT_GT(checked, 600u);
}

TEST_F(Shaping, MarkedWordsNamesAndAccentedLatinDrawAsHarfBuzzShapesThem)
{
    struct Case {
        const char* what;
        std::u32string text;
        TextDirection direction;
    };
    const Case cases[] = {
        { "lam-alef with a fatha between", U"\u0628\u0644\u064E\u0627", TextDirection::RightToLeft },
        { "lam-alef with a tanween between (ahlan)", U"\u0623\u0647\u0644\u064B\u0627", TextDirection::RightToLeft },
        { "lam-alef with a shadda between (qallab)", U"\u0642\u0644\u0651\u0627\u0628", TextDirection::RightToLeft },
        { "lam-alef with a madda", U"\u0627\u0644\u0622\u0646", TextDirection::RightToLeft },
        { "a shadda with a fatha", U"\u0628\u064E\u0651\u0628", TextDirection::RightToLeft },
        { "a shadda with a fatha on a final lam", U"\u0643\u0644\u0651\u064E", TextDirection::RightToLeft },
        { "a shadda on a lam (takallam)", U"\u062A\u0643\u0644\u0651\u0645", TextDirection::RightToLeft },
        { "a mark at the line's start and end", U"\u064B\u0628\u0627 \u0643\u062A\u0627\u0628\u064C", TextDirection::RightToLeft },
        { "marks either side of a line break", U"\u0628\u064B\n\u064E\u0628\u0644\u064B\u0627", TextDirection::RightToLeft },
        { "names", U"\u0645\u062D\u0645\u0651\u062F \u0639\u0644\u0627\u0621", TextDirection::RightToLeft },
        { "an Arabic name in a left-to-right line", U"Hello \u0645\u062D\u0645\u0651\u062F!", TextDirection::LeftToRight },
        { "accented Latin", U"Jos\u00E9 Nguy\u1EC5n Vi\u1EC7t", TextDirection::LeftToRight },
        { "accents typed as their own characters", U"Jose\u0301 Nguye\u0302\u0303n q\u0303", TextDirection::LeftToRight },
        { "Latin in a right-to-left line", U"\u0645\u0631\u062D\u0628\u0627 Jos\u00E9 office", TextDirection::RightToLeft },
    };
    for (const Case& test : cases) {
        EXPECT_EQ(Check(engine::Utf8::Encode(test.text), test.direction), "") << test.what;
    }
}
