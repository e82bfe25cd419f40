/*
 * Reads and writes the term table as JSON and answers lookups by key and language index. Lookups
 * by a caller's key lower-case it and go through FindValue() for texts or FindFirst() for a term's
 * other data. Where no text is found, the caller gets the missing-term text or nullopt, depending
 * on the method. ProcessReplacements() expands "{key}" references first and then runs the global
 * replacements over the result. Expansion takes a single pass in simple cases and otherwise
 * replaces term by term in table order; both routes must give the same text.
 */
#include "localisation/LocalizerData.h"

#include "engine/core/CheckedNumber.h"
#include "engine/core/Log.h"
#include "engine/resources/JsonField.h"
#include "localisation/InvariantText.h"
#include "localisation/LocalizerEnumNames.h"
#include "localisation/LocalizerGlobalReplacement.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <span>
#include <stdexcept>
#include <string>
#include <type_traits>

namespace Brackle::Localisation {

namespace {

using Json = nlohmann::ordered_json;

// The names must match those TermFromJson() reads. An ordered_json keeps members in the order they
// are added, so the output order is stable.
Json TermToJson(const LocalizerTerm& term)
{
    Json json;
    json["_key"] = term.Key();
    json["_description"] = term.Description();
    json["_type"] = static_cast<int>(term.Type());
    json["_metadata"] = term.Metadata();
    json["_values"] = term.Values();
    return json;
}

// Reads a field that may be absent through the one asset field reader; a present field of the wrong
// kind, or a number the field cannot hold, throws, so the asset is refused.
template<typename T> T Field(const Json& object, const char* name, T fallback)
{
    return engine::JsonField<T>(object, name, std::move(fallback), [](std::string_view key, const Json& value) {
        // Chooses the wording of the error: for an int field, 5000000000 is "out of range" while
        // "abc" is "not a number". A bool field counts as "of its type", though is_arithmetic
        // holds for bool too.
        constexpr bool number = std::is_arithmetic_v<T> && !std::is_same_v<T, bool>;
        if (number && value.is_number())
            throw std::runtime_error("\"" + std::string(key) + "\" is out of range: " + value.dump());
        throw std::runtime_error("\"" + std::string(key) + "\" is not " + (number ? "a number" : "of its type") + ": " + value.dump());
    });
}

LocalizerTerm TermFromJson(const Json& json)
{
    if (!json.is_object())
        throw std::runtime_error("a term is not an object");
    return LocalizerTerm(Field<std::string>(json, "_key", {}), static_cast<Localizer::FieldType>(Field<int>(json, "_type", 0)),
        Field<std::vector<std::string>>(json, "_values", {}), Field<std::string>(json, "_description", {}),
        Field<std::string>(json, "_metadata", {}));
}

} // namespace

bool LocalizerData::IsInitialized() { return Localizer::Data() != nullptr; }

// Everything thrown inside, parse errors included, ends in the catch as nullopt plus the reason.
// The data is built in a local object, so a half-read table never reaches the caller.
std::optional<LocalizerData> LocalizerData::FromJson(std::string_view json, std::string* error)
{
    try {
        Json root = Json::parse(json);
        if (!root.is_object())
            throw std::runtime_error("the root is not an object");
        LocalizerData data;
        data._missingTermMode = static_cast<Localizer::MissingTermMode>(Field<int>(root, "_missingTermMode", 0));
        data._missingTermCustomString
            = Field<std::string>(root, "_missingTermCustomString", std::string(Localizer::DEFAULT_MISSING_TERM_STRING));
        // An absent or null "_table" is accepted and leaves the table empty; any other kind that
        // is not an object refuses the whole asset. "_terms" follows the same rule with a list.
        if (auto table = root.find("_table"); table != root.end() && !table->is_null()) {
            if (!table->is_object())
                throw std::runtime_error("\"_table\" is not an object");
            std::vector<LocalizerTerm> terms;
            if (auto list = table->find("_terms"); list != table->end() && !list->is_null()) {
                if (!list->is_array())
                    throw std::runtime_error("\"_terms\" is not a list");
                terms.reserve(list->size());
                for (const auto& term : *list)
                    terms.push_back(TermFromJson(term));
            }
            data._table = LocalizerTable(std::move(terms), Field<std::vector<std::string>>(*table, "_languages", {}));
        }
        return data;
    } catch (const std::exception& exception) {
        if (error)
            *error = exception.what();
        return std::nullopt;
    }
}

std::string LocalizerData::ToJson() const
{
    Json terms = Json::array();
    for (const auto& term : _table.Terms())
        terms.push_back(TermToJson(term));
    Json table;
    table["_terms"] = std::move(terms);
    table["_languages"] = _table.Languages();
    Json root;
    root["_table"] = std::move(table);
    root["_missingTermMode"] = static_cast<int>(_missingTermMode);
    root["_missingTermCustomString"] = _missingTermCustomString;
    // Indents with one tab per level and keeps non-ASCII text as UTF-8. The replace handler writes
    // U+FFFD for invalid UTF-8, where the default handler would throw.
    return root.dump(1, '\t', false, Json::error_handler_t::replace) + "\n";
}

bool LocalizerData::SetTableDataWithCSV(std::string_view csv)
{
    auto table = LocalizerTable::FromCSV(csv);
    if (!table)
        return false;
    _table = std::move(*table);
    return true;
}

// The mode is cast from a plain number in FromJson(), so it may match neither case; it is then
// logged and handled as the default string.
std::string LocalizerData::GetMissingTermOutput() const
{
    switch (_missingTermMode) {
    case Localizer::MissingTermMode::DefaultString: return std::string(Localizer::DEFAULT_MISSING_TERM_STRING);
    case Localizer::MissingTermMode::CustomString: return _missingTermCustomString;
    }
    engine::Log::Error("[Localizer] MissingTermMode." + LocalizerEnumNames::NameOf(_missingTermMode)
        + " has not been configured. Returning Default String");
    return std::string(Localizer::DEFAULT_MISSING_TERM_STRING);
}

// Expects a key already in its stored, lower-case form. Duplicate keys fill each other's gaps:
// with values {"Hi", ""} and {"Hello", "Salut"} under one key, index 0 gives "Hi" and index 1
// gives "Salut". The pointer leads into the table and is lost when the table is replaced.
const std::string* LocalizerData::FindValue(std::string_view storedKey, int languageIndex) const
{
    if (languageIndex < 0)
        return nullptr;
    const auto& terms = _table.Terms();
    for (std::size_t position : _table.Find(storedKey)) {
        const auto& values = terms[position].Values();
        // A term may hold fewer values than there are languages; the ones it lacks count as empty.
        if (static_cast<std::size_t>(languageIndex) < values.size() && !values[languageIndex].empty())
            return &values[languageIndex];
    }
    return nullptr;
}

// Takes the first term with the key whether or not it has values. With duplicate keys, type and
// metadata therefore come from the first term even when FindValue() takes the text from a later
// one.
const LocalizerTerm* LocalizerData::FindFirst(std::string_view key) const
{
    auto positions = _table.Find(InvariantText::ToLower(key));
    return positions.empty() ? nullptr : &_table.Terms()[positions.front()];
}

std::string LocalizerData::GetTermWithLanguageIndex(std::string_view key, int languageIndex) const
{
    if (const std::string* value = FindValue(InvariantText::ToLower(key), languageIndex))
        return *value;
    return GetMissingTermOutput();
}

std::optional<std::string> LocalizerData::FindTermValue(std::string_view key, int languageIndex) const
{
    if (const std::string* value = FindValue(InvariantText::ToLower(key), languageIndex))
        return *value;
    return std::nullopt;
}

bool LocalizerData::DoesTermExist(std::string_view key) const { return FindFirst(key) != nullptr; }

bool LocalizerData::DoesGroupExist(std::string_view path) const
{
    if (path.empty())
        return true;
    if (path.front() == '/')
        return false;
    std::string group = InvariantText::ToLower(path);
    // The closing slash makes the match end at a whole path segment: "menu" becomes "menu/", which
    // is not in "menubar/play".
    if (group.back() != '/')
        group.push_back('/');
    const auto& terms = _table.Terms();
    return std::any_of(terms.begin(), terms.end(), [&](const LocalizerTerm& term) { return term.Key().find(group) != std::string::npos; });
}

std::vector<std::string> LocalizerData::GetAllTermKeys() const
{
    std::vector<std::string> keys;
    keys.reserve(_table.Terms().size());
    for (const auto& term : _table.Terms())
        keys.push_back(term.Key());
    return keys;
}

Localizer::FieldType LocalizerData::GetTermType(std::string_view key) const
{
    const LocalizerTerm* term = FindFirst(key);
    return term ? term->Type() : Localizer::FieldType::Text;
}

std::string LocalizerData::GetTermMetadata(std::string_view key) const
{
    const LocalizerTerm* term = FindFirst(key);
    return term ? term->Metadata() : std::string();
}

// An unknown name gives 0, the same as the first language, so the result alone does not tell
// whether the name was found.
int LocalizerData::GetLanguageIndex(std::string_view name) const
{
    const auto& languages = _table.Languages();
    for (std::size_t index = 0; index < languages.size(); ++index) {
        if (InvariantText::EqualsIgnoreCase(languages[index], name))
            return static_cast<int>(index);
    }
    return 0;
}

// Gives one entry per language, in the order of the languages, so positions can serve as language
// indices. A language without a name of its own gets the missing-term text instead of being left
// out.
std::vector<std::string> LocalizerData::GetNativeLanguageNames() const
{
    std::vector<std::string> names;
    for (std::size_t index = 0; index < _table.Languages().size(); ++index)
        names.push_back(GetTermWithLanguageIndex(LANGUAGE_NAME_KEY, static_cast<int>(index)));
    return names;
}

Localizer::Direction LocalizerData::GetLanguageDirection(int languageIndex) const
{
    // The constant is already lower-case, so it can go to FindValue() directly. A missing or
    // unreadable value means left to right.
    const std::string* value = FindValue(LANGUAGE_DIRECTION_KEY, languageIndex);
    if (!value)
        return Localizer::Direction::LeftToRight;
    return LocalizerEnumNames::ParseDirection(*value).value_or(Localizer::Direction::LeftToRight);
}

std::string LocalizerData::ExpandReferences(std::string_view original, int languageIndex) const
{
    // The terms whose "{key}" stands in the text passed in, found from the braces of the text rather
    // than by trying every term: the same terms, in table order, without walking the whole table.
    // Left uninitialised until found: the lookup is hot and most of the array stays unused.
    struct Reference {
        std::size_t open;
        std::size_t close;
        const std::size_t* positions; // the terms with the key, in table order
        std::size_t positionCount;
        const char* value;
        std::size_t valueSize;
    };
    // Texts name few terms; more than fit here take the general way below.
    constexpr std::size_t INLINE_REFERENCES = 8;
    Reference inlineReferences[INLINE_REFERENCES];
    std::size_t count = 0;
    // Keys without braces cannot overlap: each '{' has one candidate, up to the next '}'.
    if (_table.HasBracesInKeys())
        return ExpandReferencesInTableOrder(original, languageIndex);
    // The search resumes just after the '{', not after the '}'. In "{a{b}" the first candidate
    // "a{b" is no key, and the second brace then yields "b".
    for (std::size_t open = original.find('{'); open != std::string_view::npos; open = original.find('{', open + 1)) {
        std::size_t close = original.find('}', open + 1);
        if (close == std::string_view::npos)
            break;
        // The name is looked up as written, without lower-casing. One that is not a key is skipped
        // and keeps its braces in the result.
        auto positions = _table.Find(original.substr(open + 1, close - open - 1));
        if (positions.empty())
            continue;
        if (count == INLINE_REFERENCES)
            return ExpandReferencesInTableOrder(original, languageIndex);
        inlineReferences[count++] = { open, close, positions.data(), positions.size(), nullptr, 0 };
    }
    if (count == 0)
        return std::string(original);

    // When no value brings braces of its own, replacing in table order gives what one pass over the
    // text gives, and the pass costs only the referenced terms.
    std::string missing;
    // Adds value sizes to the full original length without taking off the replaced references, so
    // the reserve below is large enough for the whole result.
    std::size_t size = original.size();
    for (std::size_t i = 0; i < count; ++i) {
        Reference& reference = inlineReferences[i];
        std::string_view value;
        // Picks the first non-empty value among terms with the same key, as FindValue() does, so
        // both routes agree.
        for (std::size_t position : std::span(reference.positions, reference.positionCount)) {
            // A value with braces could form a reference of its own: replace in table order instead.
            if (_table.HasBracesInValues(position))
                return ExpandReferencesInTableOrder(original, languageIndex);
            const auto& values = _table.Terms()[position].Values();
            if (languageIndex >= 0 && static_cast<std::size_t>(languageIndex) < values.size() && !values[languageIndex].empty()) {
                value = values[languageIndex];
                break;
            }
        }
        if (value.empty()) {
            // The references keep pointers into this string, so it lives outside the loop and is
            // not assigned again once it holds text.
            if (missing.empty())
                missing = GetMissingTermOutput();
            if (missing.find_first_of("{}") != std::string::npos)
                return ExpandReferencesInTableOrder(original, languageIndex);
            value = missing;
        }
        reference.value = value.data();
        reference.valueSize = value.size();
        size += value.size();
    }
    std::string result;
    result.reserve(size);
    std::size_t start = 0;
    // Copies the text between references and puts the values in their place. For "Hi {name}!" open
    // is 3 and close is 8: "Hi " is copied, the value follows, start becomes 9, and the "!" is
    // added after the loop.
    for (std::size_t i = 0; i < count; ++i) {
        result.append(original, start, inlineReferences[i].open - start);
        result.append(inlineReferences[i].value, inlineReferences[i].valueSize);
        start = inlineReferences[i].close + 1;
    }
    result.append(original, start, std::string_view::npos);
    return result;
}

// Decides from the original text which terms take part, then replaces them one after another. If a
// is "{b}" and b is "x", with a first in the table, "{a} {b}" becomes "{b} {b}" and then "x x".
// The text "{a}" alone stops at "{b}", because b was not named in the original.
std::string LocalizerData::ExpandReferencesInTableOrder(std::string_view original, int languageIndex) const
{
    std::vector<std::size_t> referenced;
    std::size_t longest = _table.LongestKeyLength();
    for (std::size_t open = original.find('{'); open != std::string_view::npos; open = original.find('{', open + 1)) {
        // No key is longer than the longest one, so its '}' stands at open + 1 + longest at the
        // latest. With a longest key of 4 and open at 3, the last useful close is 8 and the limit
        // is 9.
        std::size_t limit = std::min(original.size(), open + 2 + longest);
        // Tries every '}' within reach, not just the nearest, since a key may itself contain
        // braces.
        for (std::size_t close = original.find('}', open + 1); close != std::string_view::npos && close < limit;
            close = original.find('}', close + 1)) {
            auto positions = _table.Find(original.substr(open + 1, close - open - 1));
            referenced.insert(referenced.end(), positions.begin(), positions.end());
        }
    }
    // Sorting positions restores table order, which decides the result when values hold
    // references; removing repeats leaves each term to be handled once.
    std::sort(referenced.begin(), referenced.end());
    referenced.erase(std::unique(referenced.begin(), referenced.end()), referenced.end());
    std::string text(original);
    for (std::size_t position : referenced) {
        const std::string& key = _table.Terms()[position].Key();
        std::string reference = "{" + key + "}";
        // Asks by key instead of reading this term's own values, so duplicates share the first
        // non-empty value.
        const std::string* value = FindValue(key, languageIndex);
        InvariantText::ReplaceAll(text, reference, value ? *value : GetMissingTermOutput());
    }
    return text;
}

// Text lacking either brace cannot hold a reference and skips the expansion.
std::string LocalizerData::ProcessReplacements(std::string_view text, int languageIndex) const
{
    std::string result = text.find('{') != std::string_view::npos && text.find('}') != std::string_view::npos
        ? ExpandReferences(text, languageIndex)
        : std::string(text);
    // Each replacement works on the output of those before it, so their order counts. Term
    // references they bring in are not expanded, as that step is over. A registration whose Get()
    // gives null is passed over.
    for (const auto& registration : LocalizerGlobalReplacement::Replacers()) {
        if (const auto* replacement = registration.replacement.Get())
            replacement->Apply(result, *this, languageIndex);
    }
    return result;
}

} // namespace Brackle::Localisation
