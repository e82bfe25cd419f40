#include "localisation/OutsideText.h"

#include "engine/ui/text/Text.h"

namespace Brackle::Localisation {

namespace {

constexpr std::string_view WORD_JOINER = "\xE2\x81\xA0"; // U+2060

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

void OutsideText::Show(engine::ui::Text& shown, std::string text)
{
    shown.SetSupportRichText(false);
    shown.SetText(std::move(text));
}

} // namespace Brackle::Localisation
