/*
 * Checks note pitches and scale tables. A pitch is a playback ratio, 1 for C in the base octave
 * and doubling with each octave. The scales are checked by their root and by the semitone steps
 * between neighbouring notes, so that one pattern for major and one for minor covers all fourteen
 * tables.
 */
#include "foundation/audio/MusicUtils.h"

#include <gtest/gtest.h>

#include <array>

namespace {

using Note = MusicUtils::MusicNote;

TEST(MusicUtilsTest, PitchesFollowTheEqualTemperedScale)
{
    // The expected ratio is 2^(s / 12) with s = note + 12 * (octave - baseOctave) + transpose. For
    // A alone s is 9, which gives 1.6818; for E one octave down s is 4 - 12 = -8, which gives
    // 0.63.
    struct Case {
        Note note;
        int baseOctave, octave, transpose;
        float pitch;
    };
    const Case cases[] = {
        { Note::C, 0, 0, 0, 1.f }, { Note::A, 0, 0, 0, 1.6817928f },  // nine semitones up
        { Note::C, 0, 1, 0, 2.f },         // an octave up
        { Note::C, 1, 0, 0, 0.5f },        // below the base octave
        { Note::B, 0, 0, 1, 2.f },         // transposed onto the next C
        { Note::Fs, 2, 3, -6, 2.f },       // 6 - 6 + 12 semitones
        { Note::E, 0, -1, 0, 0.6299605f }, // 4 - 12 semitones
    };
    for (const Case& c : cases)
        EXPECT_NEAR(MusicUtils::GetPitch(c.note, c.baseOctave, c.octave, c.transpose), c.pitch, 1e-5f)
            << EnumUtils<Note>::ToString(c.note) << " " << c.baseOctave << " " << c.octave << " " << c.transpose;
    EXPECT_FLOAT_EQ(MusicUtils::GetPitch(MusicUtils::G), MusicUtils::GetPitch(Note::G, 0, 0, 0));
}

// The steps between neighbouring notes of a scale, wrapping past B, and back to the root.
std::array<int, 7> Steps(const MusicUtils::Scale& scale)
{
    std::array<int, 7> steps {};
    // Adding 12 before the remainder keeps the step positive when the notes wrap: from B (11) to C
    // (0) it is (0 - 11 + 12) % 12 = 1. The index wraps as well, so the last step leads back to
    // the root.
    for (std::size_t i = 0; i < scale.size(); ++i)
        steps[i] = (static_cast<int>(scale[(i + 1) % scale.size()]) - static_cast<int>(scale[i]) + 12) % 12;
    return steps;
}

TEST(MusicUtilsTest, ScalesStartAtTheirRootAndStepAsMajorOrMinor)
{
    // Each pattern adds up to 12, so its seven steps end on the root an octave higher.
    constexpr std::array<int, 7> MAJOR { 2, 2, 1, 2, 2, 2, 1 };
    constexpr std::array<int, 7> MINOR { 2, 1, 2, 2, 1, 2, 2 };
    struct Case {
        const MusicUtils::Scale& scale;
        Note root;
        const std::array<int, 7>& steps;
    };
    const Case cases[] = {
        { MusicUtils::SCALE_C_MAJOR, Note::C, MAJOR },
        { MusicUtils::SCALE_C_MINOR, Note::C, MINOR },
        { MusicUtils::SCALE_D_MAJOR, Note::D, MAJOR },
        { MusicUtils::SCALE_D_MINOR, Note::D, MINOR },
        { MusicUtils::SCALE_E_MAJOR, Note::E, MAJOR },
        { MusicUtils::SCALE_E_MINOR, Note::E, MINOR },
        { MusicUtils::SCALE_F_MAJOR, Note::F, MAJOR },
        { MusicUtils::SCALE_F_MINOR, Note::F, MINOR },
        { MusicUtils::SCALE_G_MAJOR, Note::G, MAJOR },
        { MusicUtils::SCALE_G_MINOR, Note::G, MINOR },
        { MusicUtils::SCALE_A_MAJOR, Note::A, MAJOR },
        { MusicUtils::SCALE_A_MINOR, Note::A, MINOR },
        { MusicUtils::SCALE_B_MAJOR, Note::B, MAJOR },
        { MusicUtils::SCALE_B_MINOR, Note::B, MINOR },
    };
    for (const Case& c : cases) {
        // The root needs its own check, because the steps are the same for all major scales and a
        // table in the wrong key would pass on steps alone.
        EXPECT_EQ(c.scale[0], c.root) << EnumUtils<Note>::ToString(c.root);
        EXPECT_EQ(Steps(c.scale), c.steps) << EnumUtils<Note>::ToString(c.root);
    }
    // One scale is also written out in full, so the result does not rest on Steps alone.
    EXPECT_EQ(MusicUtils::SCALE_B_MAJOR, (MusicUtils::Scale { Note::B, Note::Cs, Note::Ds, Note::E, Note::Fs, Note::Gs, Note::As }));
}

} // namespace
