#pragma once

#include "engine/core/RunEvent.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Brackle::Localisation {
class LocalizerData;
}

// The game's term lookups: every user-visible text and language-dependent asset comes from the term
// table through these static operations, in the language the player chose.
class Localizer {
public:
    // The kind of a term's value; every kind but Text names a packaged resource. Saved as integers.
    enum class FieldType : int {
        Text = 0,
        Font = 1,
        Texture = 2,
        Sprite = 3,
        Material = 4,
        Mesh = 5,
        Audio = 6,
        Video = 7,
        Template = 8,
    };
    static constexpr int ANY_FIELD_TYPE = -1;

    enum class MissingTermMode : int {
        DefaultString = 0,
        CustomString = 10,
    };

    enum class Direction : int {
        LeftToRight = 0,
        LTR = 0,
        RightToLeft = 1,
        RTL = 1,
    };

    static constexpr std::string_view DEFAULT_MISSING_TERM_STRING = "! MISSING KEY !";

    // The packaged term table, loaded on first access; null while the resource cannot be read (every
    // access then tries again).
    static Brackle::Localisation::LocalizerData* Data();

    // The key's value in the current language, or the missing-term text. Keys match in lower case.
    static std::string GetTerm(std::string_view key);
    // The value of the first term with the key that has a non-empty value at `languageIndex`.
    static std::string GetTermWithLanguageIndex(std::string_view key, int languageIndex);
    static bool DoesTermExist(std::string_view key);
    // True for an empty path, false for one that begins with '/', else whether any key contains the
    // path followed by '/'.
    static bool DoesGroupExist(std::string_view path);
    static std::vector<std::string> GetAllTermKeys();
    // Type and metadata of the first term with the key; Text and empty when none has it.
    static FieldType GetTermType(std::string_view key);
    static std::string GetTermMetadata(std::string_view key);

    // The current language's value of a resource term (a font, sprite, sound...) as the path of a
    // packaged resource. None when the term has no value there, or when the value would leave the
    // packaged resources (an absolute path, "..", a backslash), which is logged.
    static std::optional<std::string> GetResourcePath(std::string_view key);

    // Expands term references ("{key}") and the enabled global replacements.
    static std::string GetReplacementText(std::string_view text);
    static std::string GetReplacementText(std::string_view text, int languageIndex);

    static std::string CurrentLanguageName();
    static int CurrentLanguageIndex();
    // Index of the first table language equal to `name` ignoring case; 0 when none is.
    static int GetLanguageIndex(std::string_view name);
    static std::vector<std::string> GetLanguageNames();
    // Each language's own name for itself, in table order.
    static std::vector<std::string> GetNativeLanguageNames();
    static Direction GetLanguageDirection();
    static Direction GetLanguageDirection(int languageIndex);

    static void SetLanguage(int languageIndex);
    // Makes the language current, saves the choice, then raises the internal and the public
    // notification. An index outside the table's languages is logged and changes nothing (false).
    static bool TrySetLanguage(int languageIndex);
    // Picks the table language that matches the device language; false when none matches.
    static bool TrySetLanguageToSystemLanguage();

    // Raised first on a language change; every Localizer component re-applies its terms.
    static inline engine::RunEvent<> OnLanguageChangedInternalEvent;
    // Raised second on a language change; for game code.
    static inline engine::RunEvent<> OnLanguageChangedEvent;

    // Replaces the loaded table (tests and tools); null drops it so the next access loads the resource.
    static void SetData(std::unique_ptr<Brackle::Localisation::LocalizerData> data);
};
