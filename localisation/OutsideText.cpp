#include "localisation/OutsideText.h"

#include "engine/core/Utf8.h"
#include "engine/ui/core/RectTransform.h"
#include "engine/ui/text/Text.h"
#include "engine/ui/text/TextDirection.h"

#include <algorithm>

namespace Brackle::Localisation {

namespace {

constexpr std::string_view WORD_JOINER = "\xE2\x81\xA0"; // U+2060
constexpr std::string_view ELLIPSIS = "\xE2\x80\xA6"; // U+2026
constexpr std::string_view FIRST_STRONG_ISOLATE = "\xE2\x81\xA8"; // U+2068
constexpr std::string_view POP_ISOLATE = "\xE2\x81\xA9"; // U+2069

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

} // namespace

bool OutsideText::IsNumber(std::string_view text)
{
    std::size_t i = 0;
    if (i < text.size() && (text[i] == '-' || text[i] == '+'))
        ++i;
    bool digits = false;
    bool afterSeparator = false;
    for (; i < text.size(); ++i) {
        if (IsDigit(text[i])) {
            digits = true;
            afterSeparator = false;
        } else if ((text[i] == '.' || text[i] == ',') && digits && !afterSeparator) {
            afterSeparator = true;
        } else {
            return false;
        }
    }
    return digits && !afterSeparator;
}

std::string OutsideText::Escape(std::string_view text)
{
    std::string escaped;
    escaped.reserve(text.size());
    for (char c : text) {
        escaped += c;
        if (c == '{' || c == '<')
            escaped += WORD_JOINER;
    }
    return escaped;
}

std::string OutsideText::Isolated(std::string_view text)
{
    // By character, so that no mark can form from broken bytes around one that is taken out. The
    // isolates are the left to right, right to left and first strong ones and the pop that ends one.
    std::u32string own = engine::Utf8::Decode(text);
    std::erase_if(own, [](char32_t c) { return c >= 0x2066 && c <= 0x2069; });
    std::string isolated(FIRST_STRONG_ISOLATE);
    isolated += Escape(engine::Utf8::Encode(own));
    isolated += POP_ISOLATE;
    return isolated;
}

void OutsideText::Show(engine::ui::Text& shown, std::string text)
{
    shown.SetSupportRichText(false);
    shown.SetDirection(engine::ui::OutsideTextDirection(text));
    shown.SetText(std::move(text));
}

void OutsideText::ShowFitted(engine::ui::Text& shown, std::string text, int fontSize, int minimumFontSize)
{
    Show(shown, text);
    Fit(shown, text, fontSize, minimumFontSize, [&shown](const std::string& part) { shown.SetText(part); });
}

void OutsideText::Fit(
    engine::ui::Text& shown, std::string_view part, int fontSize, int minimumFontSize, const std::function<void(const std::string&)>& show)
{
    // The size is set after every change of the text, since what puts the part in may set its own.
    show(std::string(part));
    const float width = shown.rectTransform().rect().width;
    int size = fontSize;
    shown.SetFontSize(size);
    while (size > minimumFontSize && shown.preferredWidth() > width)
        shown.SetFontSize(--size);
    if (shown.preferredWidth() <= width)
        return;
    // Cut from the end of the reading order, so that the ellipsis stands where the name reads on (at
    // the left of an Arabic name); a mark never outlives its letter, since it follows it.
    std::u32string codes = engine::Utf8::Decode(part);
    while (!codes.empty()) {
        codes.pop_back();
        while (!codes.empty() && (codes.back() == U' ' || codes.back() == U'\t'))
            codes.pop_back();
        show(engine::Utf8::Encode(codes) + std::string(ELLIPSIS));
        shown.SetFontSize(size);
        if (shown.preferredWidth() <= width)
            return;
    }
}

} // namespace Brackle::Localisation
