// Every term key that the code and the packaged assets ask for must be in the packaged term table
// with a text in every language.

#include "data/catalogues/AvatarDatabase.h"
#include "data/catalogues/BackgroundDatabase.h"
#include "data/catalogues/CreatureDatabase.h"
#include "data/catalogues/DeviceDatabase.h"
#include "data/catalogues/EggDatabase.h"
#include "data/progression/GoalManager.h"
#include "data/progression/PlayerItemData.h"
#include "data/progression/PlayerReminderData.h"
#include "data/vocabulary/TextMessageID.h"
#include "engine/resources/Resources.h"
#include "localisation/Localizer.h"
#include "localisation/LocalizerData.h"
#include "tests/support/RuntimeTest.h"

#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <regex>
#include <set>

namespace {

// Each key with where it was asked for (the first place).
using KeySources = std::map<std::string, std::string>;

// emplace leaves an existing entry as it is, so the order in which keys are collected decides
// which place a failure names.
void Add(KeySources& keys, std::string key, const std::string& where) { keys.emplace(std::move(key), where); }

// A failed ASSERT leaves only this function, which must return void for it to compile. The calling
// test carries on with the keys gathered up to that point.
void AddCatalogueKeys(KeySources& keys)
{
    for (const auto& [item, name] : EnumEntries(ConsumableItemID {})) {
        if (item == ConsumableItemID::None)
            continue;
        Add(keys, PlayerItemData::GetItemNameLocKey(item), "item " + std::string(name));
        Add(keys, PlayerItemData::GetItemNamePluralLocKey(item), "item " + std::string(name));
        Add(keys, PlayerItemData::GetItemDescriptionLocKey(item), "item " + std::string(name));
    }
    const DeviceDatabase* devices = DeviceDatabase::Instance();
    ASSERT_NE(devices, nullptr);
    for (int i = 0; i < devices->DeviceCount(); ++i) {
        const DeviceProperties* device = devices->GetDeviceFromIndex(i);
        // What the game does not offer needs no text. The same filter is applied to avatar items,
        // eggs, creatures and backgrounds below.
        if (device->IsAvailableInGame())
            Add(keys, device->LocalisationNamePath(), "device " + device->ID());
    }
    // Skins are added without an availability test, unlike the devices above.
    for (const auto& skin : devices->BasicSkins())
        Add(keys, skin.LocalisationNamePath(), "device skin " + skin.ID());
    const AvatarDatabase* avatar = AvatarDatabase::Instance();
    ASSERT_NE(avatar, nullptr);
    for (int i = 0; i < avatar->ItemCount(); ++i) {
        const AvatarItemProperties* item = avatar->GetItemWithIndex(i);
        if (item->IsAvailableInGame())
            Add(keys, item->LocalisationNamePath(), "avatar item " + item->ID());
    }
    const EggDatabase* eggs = EggDatabase::Instance();
    ASSERT_NE(eggs, nullptr);
    for (const auto& egg : eggs->Eggs()) {
        if (!egg.IsAvailableInGame())
            continue;
        const std::string where = "egg " + std::string(EnumName(egg.ID()));
        Add(keys, egg.LocalisationNamePath(), where);
        Add(keys, egg.LocalisationDescriptionPath(), where);
        for (const std::string& hint : egg.LocalisationHintPaths())
            Add(keys, hint, where);
    }
    // The creatures app shows every species that the game offers.
    const CreatureDatabase* creatures = CreatureDatabase::Instance();
    ASSERT_NE(creatures, nullptr);
    for (const auto& creature : creatures->Creatures()) {
        // None and Unknown are skipped by ID, even if the database marks them as available.
        if (!creature.IsAvailableInGame() || creature.ID() == CreatureID::None || creature.ID() == CreatureID::Unknown)
            continue;
        const std::string where = "species " + std::string(EnumName(creature.ID()));
        Add(keys, creature.LocalisationNamePath(), where);
        Add(keys, creature.LocalisationDescriptionPath(), where);
    }
    const BackgroundDatabase* backgrounds = BackgroundDatabase::Instance();
    ASSERT_NE(backgrounds, nullptr);
    for (int i = 0; i < backgrounds->Count(); ++i) {
        const BackgroundProperties* background = backgrounds->GetBackgroundFromIndex(i);
        if (background->IsAvailableInGame())
            Add(keys, background->LocalisationPath(), "background " + background->ID());
    }
    for (const GoalTimeline& timeline : GoalManager::Timelines()) {
        const std::string where = "goal " + std::string(EnumName(timeline.type));
        Add(keys, timeline.DefaultLocalizationKey(), where);
        for (const GoalTarget& target : timeline.targets) {
            // A target's own description is optional, while the timeline's default key is always
            // added.
            if (target.descriptionLocalizationKey)
                Add(keys, *target.descriptionLocalizationKey, where);
        }
    }
    for (const char* key : { PlayerReminderData::INACTIVE_TITLE, PlayerReminderData::INACTIVE_MESSAGE, PlayerReminderData::OPTIONAL_TITLE,
             PlayerReminderData::OPTIONAL_MESSAGE })
        Add(keys, key, "reminder notifications");
}

// The keys of the Localizer and global-replacement components anywhere in a template or scene.
void AddObjectKeys(const nlohmann::json& node, const std::string& where, KeySources& keys)
{
    if (node.is_array()) {
        for (const auto& child : node)
            AddObjectKeys(child, where, keys);
        return;
    }
    if (!node.is_object())
        return;
    auto type = node.find("type");
    auto fields = node.find("fields");
    // A component is known by its shape, an object with a string type and an object of fields, so
    // it is found at any depth without knowing the layout of the tree.
    if (type != node.end() && type->is_string() && fields != node.end() && fields->is_object()) {
        if (*type == "Localizer") {
            for (const auto& [name, processor] : fields->items()) {
                // When _enabled is absent, only the processor named _text counts as enabled; any
                // other must say so itself.
                if (!processor.is_object() || !processor.value("_enabled", name == "_text"))
                    continue;
                // The list processor holds several keys in _customValues, where the others hold
                // one in _key. Its entries must be strings, or get throws.
                if (name == "_list") {
                    for (const auto& key : processor.value("_customValues", nlohmann::json::array()))
                        Add(keys, key.get<std::string>(), where);
                } else if (auto key = processor.find("_key");
                    key != processor.end() && key->is_string() && !key->get<std::string>().empty()) {
                    Add(keys, key->get<std::string>(), where);
                }
            }
        } else if (*type == "LocalizerGlobalReplacement") {
            // Only mode 0 names a term, and an absent _mode reads as 0.
            if (fields->value("_mode", 0) == 0)
                Add(keys, fields->value("_localizedTermKey", std::string()), where);
        }
    }
    // Goes on into the members of a matched component too, so components nested inside its fields
    // are not lost.
    for (const auto& [name, child] : node.items())
        AddObjectKeys(child, where, keys);
}

void AddAssetKeys(KeySources& keys)
{
    const auto root = engine::Resources::Root();
    for (const auto& entry : std::filesystem::recursive_directory_iterator(root)) {
        const std::string file = entry.path().filename().string();
        // The double endings matter: other .json files in the assets are not object trees and are
        // passed over.
        if (!entry.is_regular_file() || !(file.ends_with(".template.json") || file.ends_with(".scene.json")))
            continue;
        std::ifstream stream(entry.path());
        auto json = nlohmann::json::parse(stream, nullptr, false);
        // The first file that does not parse ends the collecting, and the message gives its path.
        ASSERT_FALSE(json.is_discarded()) << entry.path();
        AddObjectKeys(json, std::filesystem::relative(entry.path(), root).string(), keys);
    }
}

// The keys the game's code names as literals where it shows a term: a text processor's key or a
// direct lookup.
void AddCodeKeys(KeySources& keys)
{
    // The key must be the whole first argument: GetTerm("A/B", x) matches, but GetTerm("A/" +
    // name) does not, because a comma or bracket has to follow the closing quote. \s also covers
    // line breaks, so a key on the next line is found. The raw string needs its own delimiter, re,
    // since the pattern itself contains a bracket followed by a quote.
    static const std::regex call(R"re((?:SetKey|GetTerm|GetTermWithLanguageIndex|TermLookup::Term)\(\s*"([^"]+)"\s*[,)])re");
    const std::filesystem::path source = ZOFZOF_SOURCE_DIR;
    for (const char* folder : { "foundation", "data", "pet", "screens", "hud", "world", "phone", "services", "app" }) {
        // The directory iterator would throw on a folder that does not exist.
        if (!std::filesystem::exists(source / folder))
            continue;
        for (const auto& entry : std::filesystem::recursive_directory_iterator(source / folder)) {
            const auto extension = entry.path().extension();
            if (!entry.is_regular_file() || (extension != ".cpp" && extension != ".h"))
                continue;
            std::ifstream stream(entry.path());
            // Read as one string so that a call spread over lines can match. The brackets around
            // the first iterator keep the line from being parsed as a function declaration.
            std::string code((std::istreambuf_iterator<char>(stream)), std::istreambuf_iterator<char>());
            // The iterator refers to both code and call without copying them, so both must outlive
            // the loop.
            for (std::sregex_iterator match(code.begin(), code.end(), call), end; match != end; ++match)
                Add(keys, (*match)[1].str(), std::filesystem::relative(entry.path(), source).string());
        }
    }
}

// The dialogue groups of the main scene's text-message table: every message the game can ask for
// (device screens, phone apps, tutorials) needs a pair and a group with at least one line. The lines
// join the keys, so each is checked in every language.
void AddTextMessageKeys(KeySources& keys, std::string& missing)
{
    std::ifstream stream(std::filesystem::path(ZOFZOF_ASSETS_DIR) / "Scenes" / "scene_main.scene.json");
    auto scene = nlohmann::json::parse(stream, nullptr, false);
    ASSERT_FALSE(scene.is_discarded());
    std::map<int, std::string> groups;
    // A stack of nodes still to visit, in place of recursion. The pointers lead into scene, so it
    // must not change while the loop runs.
    std::vector<const nlohmann::json*> pending { &scene };
    while (!pending.empty()) {
        const nlohmann::json& node = *pending.back();
        pending.pop_back();
        if (node.is_object() && node.value("type", std::string()) == "TextMessageReference") {
            // The first pair met for a message wins. A pair without a key is filed under -1.
            for (const auto& pair : node.at("fields").value("_dialogues", nlohmann::json::array()))
                groups.emplace(pair.value("key", -1), pair.value("locGroup", std::string()));
        }
        // Both arrays and objects count as structured, and looping over an object gives its
        // values.
        if (node.is_structured()) {
            for (const auto& child : node)
                pending.push_back(&child);
        }
    }
    const auto allKeys = Localizer::GetAllTermKeys();
    for (const auto& [id, name] : EnumEntries(TextMessageID {})) {
        if (id == TextMessageID::None)
            continue;
        auto group = groups.find(static_cast<int>(id));
        // A message with no pair and one whose group is empty are reported alike, then skipped, as
        // neither gives a prefix to search for.
        if (group == groups.end() || group->second.empty()) {
            missing += "\n  TextMessageID." + std::string(name) + " has no dialogue in scene_main";
            continue;
        }
        // The slash keeps the group "Intro" from claiming "Intro2/1". The size test below also
        // turns away a bare "Intro/", which names no line.
        const std::string prefix = group->second + "/";
        bool hasLine = false;
        for (const std::string& key : allKeys) {
            if (key.starts_with(prefix) && key.size() > prefix.size()) {
                Add(keys, key, "text message " + std::string(name));
                hasLine = true;
            }
        }
        if (!hasLine)
            missing += "\n  " + prefix + " has no line (TextMessageID." + std::string(name) + ")";
    }
}

class TermKeys : public RuntimeTest {
protected:
    void SetUp() override
    {
        RuntimeTest::SetUp();
        // The assets folder is set before the localizer is asked for its data.
        run().UseAssets(ZOFZOF_ASSETS_DIR);
        Localizer::SetData(nullptr);
        // Passing nullptr above clears the data, and Data() is then expected to supply a table by
        // itself. A fatal failure in SetUp keeps the test body from running.
        ASSERT_NE(Localizer::Data(), nullptr);
    }
};

TEST_F(TermKeys, EveryKeyTheGameAsksForHasATextInEveryLanguage)
{
    KeySources keys;
    AddCatalogueKeys(keys);
    AddAssetKeys(keys);
    AddCodeKeys(keys);
    // Guards against a pass with nothing checked, should the collectors stop finding keys. It
    // comes before the text messages are added, so those do not help to reach the number.
    ASSERT_GT(keys.size(), 100u);
    std::string missing;
    AddTextMessageKeys(keys, missing);

    const auto languages = Localizer::GetLanguageNames();
    // The count is fixed on purpose of the check: a language added or lost fails here first.
    ASSERT_EQ(languages.size(), 3u);
    for (const auto& [key, where] : keys) {
        if (!Localizer::DoesTermExist(key)) {
            missing += "\n  " + key + " (" + where + ")";
            // An absent key gets one line here and not another for each language.
            continue;
        }
        // The text at index 0 is the yardstick for the others, and the messages below call it
        // English.
        const bool placeholder = Localizer::GetTermWithLanguageIndex(key, 0).find("{X}") != std::string::npos;
        for (int language = 0; language < static_cast<int>(languages.size()); ++language) {
            std::string value = Localizer::GetTermWithLanguageIndex(key, language);
            if (value == Localizer::DEFAULT_MISSING_TERM_STRING)
                missing += "\n  " + key + " in " + languages[static_cast<std::size_t>(language)] + " (" + where + ")";
            else if ((value.find("{X}") != std::string::npos) != placeholder)
                missing += "\n  " + key + " in " + languages[static_cast<std::size_t>(language)] + " has {X} unlike English";
        }
    }
    // Everything was gathered into one string first, so a single run lists all the gaps.
    EXPECT_TRUE(missing.empty()) << "terms missing from assets/Localisation/terms.csv:" << missing;
}

TEST_F(TermKeys, TheTableHasNoKeyTwice)
{
    std::set<std::string> seen;
    std::string repeated;
    for (const auto& key : Localizer::GetAllTermKeys()) {
        // insert reports false for a key already seen, so a key met three times is listed twice.
        if (!seen.insert(key).second)
            repeated += "\n  " + key;
    }
    EXPECT_TRUE(repeated.empty()) << "keys written twice:" << repeated;
}

} // namespace
