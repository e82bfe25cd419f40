/*
 * Turns musical notes into playback pitch factors. Notes are numbered in semitones from C, the
 * scale tables list them by degree, and GetPitch combines a note with octave and transposition
 * into a frequency ratio.
 */
#pragma once

#include "foundation/EnumUtils.h"

#include <array>
#include <cmath>

// Note and scale tables for pitching sounds musically.
class MusicUtils {
public:
    enum class MusicNote : int { C = 0, Cs = 1, D = 2, Ds = 3, E = 4, F = 5, Fs = 6, G = 7, Gs = 8, A = 9, As = 10, B = 11 };
    using Scale = std::array<MusicNote, 7>;

    // Short aliases that let the scale tables below use bare note names.
    static constexpr MusicNote C = MusicNote::C;
    static constexpr MusicNote Cs = MusicNote::Cs;
    static constexpr MusicNote D = MusicNote::D;
    static constexpr MusicNote Ds = MusicNote::Ds;
    static constexpr MusicNote E = MusicNote::E;
    static constexpr MusicNote F = MusicNote::F;
    static constexpr MusicNote Fs = MusicNote::Fs;
    static constexpr MusicNote G = MusicNote::G;
    static constexpr MusicNote Gs = MusicNote::Gs;
    static constexpr MusicNote A = MusicNote::A;
    static constexpr MusicNote As = MusicNote::As;
    static constexpr MusicNote B = MusicNote::B;

    // The seven notes of each major and natural minor scale, from the root up.
    static constexpr Scale SCALE_C_MAJOR { C, D, E, F, G, A, B };
    static constexpr Scale SCALE_C_MINOR { C, D, Ds, F, G, Gs, As };
    // Entries carry no octave. The closing Cs has value 1, below the root D at 2, so a caller
    // needs the next octave up for it to sound above the root.
    static constexpr Scale SCALE_D_MAJOR { D, E, Fs, G, A, B, Cs };
    static constexpr Scale SCALE_D_MINOR { D, E, F, G, A, As, C };
    static constexpr Scale SCALE_E_MAJOR { E, Fs, Gs, A, B, Cs, Ds };
    static constexpr Scale SCALE_E_MINOR { E, Fs, G, A, B, C, D };
    static constexpr Scale SCALE_F_MAJOR { F, G, A, As, C, D, E };
    static constexpr Scale SCALE_F_MINOR { F, G, Gs, As, C, Cs, Ds };
    static constexpr Scale SCALE_G_MAJOR { G, A, B, C, D, E, Fs };
    static constexpr Scale SCALE_G_MINOR { G, A, As, C, D, Ds, F };
    static constexpr Scale SCALE_A_MAJOR { A, B, Cs, D, E, Fs, Gs };
    static constexpr Scale SCALE_A_MINOR { A, B, C, D, E, F, G };
    static constexpr Scale SCALE_B_MAJOR { B, Cs, Ds, E, Fs, Gs, As };
    static constexpr Scale SCALE_B_MINOR { B, Cs, D, E, Fs, G, A };

    // The playback pitch factor of the note: 2^((note + transpose + 12 * (octave - baseOctave)) / 12),
    // so 1 for C of the base octave and 2 an octave higher.
    static float GetPitch(MusicNote note, int baseOctave = 0, int octave = 0, int transpose = 0)
    {
        // Working in double keeps the octave difference from overflowing int. A one octave above
        // the base gives 9 + 12 = 21 semitones, a factor of about 3.36, and C with transpose -12
        // gives 0.5.
        const double semitones
            = static_cast<double>(static_cast<int>(note)) + transpose + 12.0 * (static_cast<double>(octave) - baseOctave);
        return static_cast<float>(std::exp2(semitones / 12.0));
    }
};

// Pairs each note with its text name. The array takes its size from the list, so a note added to
// the enum needs an entry here too.
constexpr auto EnumEntries(MusicUtils::MusicNote)
{
    using enum MusicUtils::MusicNote;
    return std::to_array<EnumEntry<MusicUtils::MusicNote>>({ { C, "C" }, { Cs, "Cs" }, { D, "D" }, { Ds, "Ds" }, { E, "E" }, { F, "F" },
        { Fs, "Fs" }, { G, "G" }, { Gs, "Gs" }, { A, "A" }, { As, "As" }, { B, "B" } });
}
