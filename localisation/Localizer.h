#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/RunEvent.h"
#include "engine/ui/text/TextDirection.h"
#include "localisation/Forward.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Brackle::Localisation {
class LocalizerProcessor;
class LocalizerTextProcessor;
class LocalizerFontProcessor;
class LocalizerTextureProcessor;
class LocalizerSpriteProcessor;
class LocalizerMaterialProcessor;
class LocalizerMeshProcessor;
class LocalizerAudioProcessor;
class LocalizerVideoProcessor;
class LocalizerListProcessor;
class LocalizerAlignmentProcessor;
class LocalizerTemplateProcessor;
} // namespace Brackle::Localisation

// Applies terms to the other components of its scene object: one processor per kind of content
// (texts, fonts, pictures, materials, meshes, sounds, videos, a dropdown list, text alignment), each
// with its own term key, re-applied on every language change. Game code switches a text with
// `Text().SetKey(...)` and fills its placeholder with `Text().AddReplacement("{X}", value)`.
//
// The class also holds the game's static term lookups: every user-visible text and
// language-dependent asset comes from the term table through them, in the language the player chose.
class Localizer : public engine::Component {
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

    // The kinds of processor; also their order of execution.
    enum class ProcessorType : int {
        Text = 0,
        Font = 1,
        Texture = 2,
        Sprite = 3,
        Material = 4,
        Mesh = 5,
        Audio = 6,
        Video = 7,
        List = 1000,
        Alignment = 1001,
        Template = 100000,
    };

    enum class TextCase : int {
        Original = 0,
        UpperCase = 10,
        LowerCase = 11,
        UpperCaseFirst = 20,
        TitleCase = 30,
    };

    // What a dropdown's list processor fills it with.
    enum class ListMode : int {
        CustomValues = 0,
        LanguageNames = 10,
        LanguageNamesEnglish = 11,
    };

    Localizer();
    ~Localizer() override;

    // The text processor: the game's main entry.
    Brackle::Localisation::LocalizerTextProcessor& Text() const { return *_text; }
    Brackle::Localisation::LocalizerFontProcessor& Font() const { return *_font; }
    Brackle::Localisation::LocalizerTextureProcessor& Texture() const { return *_texture; }
    Brackle::Localisation::LocalizerSpriteProcessor& Sprite() const { return *_sprite; }
    Brackle::Localisation::LocalizerMaterialProcessor& Material() const { return *_material; }
    Brackle::Localisation::LocalizerMeshProcessor& Mesh() const { return *_mesh; }
    Brackle::Localisation::LocalizerAudioProcessor& Audio() const { return *_audio; }
    Brackle::Localisation::LocalizerVideoProcessor& Video() const { return *_video; }
    Brackle::Localisation::LocalizerListProcessor& List() const { return *_list; }
    Brackle::Localisation::LocalizerAlignmentProcessor& Alignment() const { return *_alignment; }
    Brackle::Localisation::LocalizerTemplateProcessor& Template() const { return *_template; }

    // Every processor in execution order (disabled ones included), built on first use.
    const std::vector<Brackle::Localisation::LocalizerProcessor*>& Processors();
    // The processor of a kind; null (logged) for a kind without one.
    Brackle::Localisation::LocalizerProcessor* GetProcessor(ProcessorType type) const;

    // Every live component of the object, in the object's order, as of the last refill.
    const std::vector<engine::Ref<engine::Component>>& ComponentsCache() const { return _componentsCache; }
    void GenerateComponentsCache();
    // Hands every processor its owner and runs its init handlers on the cached components.
    void InitProcessors();
    // Refills the cache and executes every processor in order.
    void UpdateLocalisation();
    // Runs every processor's destroy handlers on the cached components.
    void DestroyProcessors();
    void OnLanguageChanged();

    void Fields(engine::FieldVisitor& visitor) override;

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
    // The direction a localised text of the language reads in (the rule of TextDirection.h): the one
    // test of whether a language reads right to left.
    static engine::ui::TextDirection GetTextDirection();
    static engine::ui::TextDirection GetTextDirection(int languageIndex);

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

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    std::unique_ptr<Brackle::Localisation::LocalizerTextProcessor> _text;
    std::unique_ptr<Brackle::Localisation::LocalizerFontProcessor> _font;
    std::unique_ptr<Brackle::Localisation::LocalizerTextureProcessor> _texture;
    std::unique_ptr<Brackle::Localisation::LocalizerSpriteProcessor> _sprite;
    std::unique_ptr<Brackle::Localisation::LocalizerMaterialProcessor> _material;
    std::unique_ptr<Brackle::Localisation::LocalizerMeshProcessor> _mesh;
    std::unique_ptr<Brackle::Localisation::LocalizerAudioProcessor> _audio;
    std::unique_ptr<Brackle::Localisation::LocalizerVideoProcessor> _video;
    std::unique_ptr<Brackle::Localisation::LocalizerListProcessor> _list;
    std::unique_ptr<Brackle::Localisation::LocalizerAlignmentProcessor> _alignment;
    std::unique_ptr<Brackle::Localisation::LocalizerTemplateProcessor> _template;
    std::vector<Brackle::Localisation::LocalizerProcessor*> _processors;
    bool _processorsBuilt = false;
    std::vector<engine::Ref<engine::Component>> _componentsCache;
    bool _listening = false;
};
