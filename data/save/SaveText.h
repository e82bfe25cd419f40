#pragma once

#include "foundation/JsonSerialize.h"

#include <cstddef>
#include <string>
#include <string_view>

// The longest texts a save keeps. Its load holds every text it reads to them, and every setter that
// takes a text from outside the game (a typed name, a server's reply) holds it the same way before
// it is kept, so that what a session saves is what the next load reads, with nothing to repair.
class SaveText {
public:
    // Names (the player's, the social network's screen name) to this many characters; every other
    // text to MAX_TEXT_BYTES (ids, codes and file paths are far shorter).
    static constexpr std::size_t MAX_NAME_CHARACTERS = 64;
    static constexpr std::size_t MAX_TEXT_BYTES = 4096;

    static const JsonSerialize::TextLimits& Limits();
    // `text`, the value of the save's field `key`, as the load keeps it.
    static std::string Held(std::string_view key, std::string text);
};
