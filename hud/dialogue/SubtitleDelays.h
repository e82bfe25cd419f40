#pragma once

#include "engine/core/FieldVisitor.h"

// The typewriter's timings: the wait after each revealed character, longer after the end of a
// sentence and after a comma.
struct SubtitleDelays {
    float characterDelay = 0.025f;
    float sentenceDelay = 0.5f;
    float commaDelay = 0.3f;

    static bool EndsSentence(char32_t c) { return c == U'.' || c == U'!' || c == U'?'; }

    // The wait after revealing `revealed` when `next` follows; a run of sentence marks pauses only
    // after its last mark. The bool tells whether the wait is a pause (no talking during it).
    float DelayAfter(char32_t revealed, char32_t next, bool& pause) const
    {
        pause = true;
        if (EndsSentence(revealed) && !EndsSentence(next))
            return sentenceDelay;
        if (revealed == U',')
            return commaDelay;
        pause = false;
        return characterDelay;
    }

    void Fields(engine::FieldVisitor& visitor)
    {
        visitor.Field("characterDelay", characterDelay);
        visitor.Field("sentenceDelay", sentenceDelay);
        visitor.Field("commaDelay", commaDelay);
    }
};
