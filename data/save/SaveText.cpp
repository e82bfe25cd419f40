#include "data/save/SaveText.h"

const JsonSerialize::TextLimits& SaveText::Limits()
{
    // The screen name is kept form-encoded, as the network's reply carries it: its characters are
    // those of the name it spells.
    static const JsonSerialize::TextLimits limits { MAX_TEXT_BYTES,
        { { "_playerName", MAX_NAME_CHARACTERS }, { "_screenName", MAX_NAME_CHARACTERS, JsonSerialize::TextLimits::Form::FormEncoded } } };
    return limits;
}

std::string SaveText::Held(std::string_view key, std::string text)
{
    text.resize(Limits().Kept(key, text));
    return text;
}
