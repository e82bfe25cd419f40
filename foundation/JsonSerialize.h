#pragma once

#include "foundation/EnumUtils.h"

#include <glm/glm.hpp>

#include <algorithm>
#include <cstdint>
#include <limits>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

// The one way the save, the settings and the poop masks become JSON and back.
//
// A record lists its saved fields once, in save order, in
//   template<typename Visitor> void Fields(Visitor& visitor) { visitor.Field("_name", _name); ... }
// which serves this writer, this reader and the engine's FieldVisitor alike. Records are written as
// objects keyed by field name, lists as arrays, enumerations as their integers, two-component vectors
// as {"x","y"}. Reading overwrites only the fields the text names: a missing key keeps the default,
// an unknown key is skipped, a list replaces the default list whole. A field holding the wrong kind of
// value keeps its default and is logged; numbers are clamped into the field's range, never wrapped.
// Broken syntax (a truncated text, garbage) throws JsonError. Enumerations keep values their table
// lacks, except closed ones (ClosedEnum), whose unknown values keep the field's default.
namespace JsonSerialize {

class JsonError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// What a read of outside text changed to make it fit the records: fields that kept their default,
// numbers clamped into range, texts cut to their limit, unknown values of closed enumerations, and
// the repairs of the records' own after-read checks. Empty when the text was taken as it stands.
struct ReadReport {
    std::vector<std::string> repairs;
    // Keys no record field reads (a later version's fields), to be written back with the record.
    std::vector<struct UnknownField> unknownFields;
};

// One key of the text that no field of its record reads, with its value as the text holds it; its
// place is the keys and list positions that lead to it ("_currentDevicesData", "_devices", "0", ...).
struct UnknownField {
    std::vector<std::string> place;
    std::string key;
    std::string json;
};

// The longest texts a read takes; a longer one is cut at a character boundary and reported.
struct TextLimits {
    // How a field holds its text: as it reads, or form-encoded ("a%20b"), when its characters are
    // those it decodes to.
    enum class Form { Plain, FormEncoded };
    struct Characters {
        std::string_view key;
        std::size_t most;
        Form form = Form::Plain;
    };

    std::size_t maxBytes = std::numeric_limits<std::size_t>::max();
    // Fields, by key, held to a number of characters instead (names).
    std::vector<Characters> maxCharacters;

    // The limit in characters of the field `key`; null when it is held to maxBytes.
    const Characters* CharactersOf(std::string_view key) const;
    // How many bytes of `value`, the text of the field `key`, a read keeps: all of them when it is
    // within its limit, else the longest start within it that ends between two characters (and, in a
    // form-encoded field, outside an escape).
    std::size_t Kept(std::string_view key, std::string_view value) const;
};

// Logs a repair of read data as a warning and, while a reported read runs (its OnDeserialize
// included), adds it to that read's report.
void NoteRepair(std::string message);

// Whether a reported read is running (NoteRepair then adds to its report).
bool IsReporting();

// Makes `report` the one NoteRepair adds to for as long as it lives.
class ReportScope {
public:
    explicit ReportScope(ReadReport& report);
    ~ReportScope();
    ReportScope(const ReportScope&) = delete;
    ReportScope& operator=(const ReportScope&) = delete;

private:
    ReadReport* _previous;
};

// An enumeration whose saved values are states the game acts on declares, next to its name table,
//   constexpr bool EnumIsClosed(CreatureFailState) { return true; }
// A value outside its table then reads as the field's default, with a repair noted.
template<typename T>
concept ClosedEnum = NamedEnum<T> && requires { EnumIsClosed(T {}); };

namespace Detail {

struct FieldProbe {
    template<typename T> void Field(std::string_view, T&) { }
};

// Lists the fields of a record that a read did not name.
struct MissingFieldProbe {
    const std::vector<const void*>& named;
    std::vector<std::string_view> missing;

    template<typename T> void Field(std::string_view name, T& value)
    {
        if (std::find(named.begin(), named.end(), static_cast<const void*>(&value)) == named.end())
            missing.push_back(name);
    }
    template<typename T> void Alias(std::string_view, T&) { }
};

template<typename T> struct IsVector : std::false_type { };
template<typename T, typename Allocator> struct IsVector<std::vector<T, Allocator>> : std::true_type { };

} // namespace Detail

template<typename T>
concept Record = requires(T& value, Detail::FieldProbe& probe) { value.Fields(probe); };

// Reading also accepts `name` for a field that older saves stored under another key.
template<typename Visitor, typename T> void ReadAlias(Visitor& visitor, std::string_view name, T& value)
{
    if constexpr (requires { visitor.Alias(name, value); })
        visitor.Alias(name, value);
}

class JsonWriter {
public:
    // `unknown`: fields a read kept that no record reads, written back where they were.
    explicit JsonWriter(std::string& out, bool indented = false, const std::vector<UnknownField>* unknown = nullptr)
        : _out(out)
        , _indented(indented)
        , _unknown(unknown && !unknown->empty() ? unknown : nullptr)
    {
    }

    template<typename T> void Field(std::string_view name, T& value)
    {
        Key(name);
        if (_unknown)
            _place.emplace_back(name);
        Value(value);
        if (_unknown)
            _place.pop_back();
    }

    template<typename T> void Alias(std::string_view, T&) { }

    template<typename T> void Value(const T& value)
    {
        if constexpr (std::is_same_v<T, bool>) {
            _out += value ? "true" : "false";
        } else if constexpr (std::is_enum_v<T>) {
            WriteInteger(static_cast<std::int64_t>(value));
        } else if constexpr (std::is_integral_v<T> && std::is_signed_v<T>) {
            WriteInteger(static_cast<std::int64_t>(value));
        } else if constexpr (std::is_integral_v<T>) {
            WriteUnsigned(static_cast<std::uint64_t>(value));
        } else if constexpr (std::is_same_v<T, float>) {
            WriteFloat(value);
        } else if constexpr (std::is_same_v<T, double>) {
            WriteDouble(value);
        } else if constexpr (std::is_same_v<T, std::string>) {
            WriteString(value);
        } else if constexpr (std::is_same_v<T, glm::vec2>) {
            WriteVector(&value.x, "xy", 2);
        } else if constexpr (std::is_same_v<T, glm::vec3>) {
            WriteVector(&value.x, "xyz", 3);
        } else if constexpr (std::is_same_v<T, glm::vec4>) {
            WriteVector(&value.x, "rgba", 4);
        } else if constexpr (Detail::IsVector<T>::value) {
            BeginArray();
            std::size_t index = 0;
            for (const auto& element : value) {
                Element();
                if (_unknown)
                    _place.push_back(std::to_string(index++));
                Value(element);
                if (_unknown)
                    _place.pop_back();
            }
            EndArray();
        } else if constexpr (Record<T>) {
            BeginObject();
            const_cast<T&>(value).Fields(*this);
            if (_unknown)
                WriteUnknownFields();
            EndObject();
        } else {
            static_assert(sizeof(T) == 0, "JsonWriter cannot write this type");
        }
    }

private:
    void Key(std::string_view name);
    void Element();
    void BeginObject();
    void EndObject();
    void BeginArray();
    void EndArray();
    void NewLine();
    void WriteInteger(std::int64_t value);
    void WriteUnsigned(std::uint64_t value);
    void WriteFloat(float value);
    void WriteDouble(double value);
    void WriteString(std::string_view value);
    void WriteVector(const float* components, const char* names, int count);
    void WriteUnknownFields();

    std::string& _out;
    bool _indented;
    const std::vector<UnknownField>* _unknown;
    std::vector<std::string> _place;
    bool _first = true;
    int _depth = 0;
};

class JsonReader;

// Routes one key of an object to the field of that name.
class KeyMatcher {
public:
    // `named` collects the fields read, when the caller checks for missing ones.
    KeyMatcher(JsonReader& reader, std::string_view key, std::vector<const void*>* named = nullptr)
        : _reader(reader)
        , _key(key)
        , _named(named)
    {
    }

    template<typename T> void Field(std::string_view name, T& value);
    template<typename T> void Alias(std::string_view name, T& value) { Field(name, value); }

    bool Matched() const { return _matched; }

private:
    JsonReader& _reader;
    std::string_view _key;
    std::vector<const void*>* _named;
    bool _matched = false;
};

class JsonReader {
public:
    // Without limits texts are taken whole.
    explicit JsonReader(std::string_view text, const TextLimits* limits = nullptr);

    // Reads a whole text holding one object into the record.
    template<typename T> void ReadRoot(T& record)
    {
        SkipSpace();
        if (AtEnd())
            Fail("the text is empty");
        if (Peek() != '{')
            Fail("the text is not a JSON object");
        ReadObject(record);
        SkipSpace();
        if (!AtEnd())
            Fail("unexpected text after the object");
    }

    // Reads one value into `value`; false when the text holds another kind of value, which is then
    // skipped with a warning and leaves `value` as it was.
    template<typename T> bool Read(T& value)
    {
        SkipSpace();
        if constexpr (std::is_same_v<T, bool>) {
            return ReadBool(value);
        } else if constexpr (std::is_enum_v<T>) {
            using Underlying = std::underlying_type_t<T>;
            std::int64_t number = 0;
            if (!ReadInteger(number, std::numeric_limits<Underlying>::min(), std::numeric_limits<Underlying>::max()))
                return false;
            if constexpr (ClosedEnum<T>) {
                if (!EnumUtils<T>::IsDefined(static_cast<T>(static_cast<Underlying>(number))))
                    return UnknownValue(number);
            }
            value = static_cast<T>(static_cast<Underlying>(number));
            return true;
        } else if constexpr (std::is_integral_v<T>) {
            std::int64_t number = 0;
            constexpr auto low = static_cast<std::int64_t>(std::numeric_limits<T>::min());
            constexpr auto high = std::numeric_limits<T>::max() > static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max())
                ? std::numeric_limits<std::int64_t>::max()
                : static_cast<std::int64_t>(std::numeric_limits<T>::max());
            if (!ReadInteger(number, low, high))
                return false;
            value = static_cast<T>(number);
            return true;
        } else if constexpr (std::is_floating_point_v<T>) {
            double number = 0;
            if (!ReadNumber(number, std::numeric_limits<T>::max()))
                return false;
            value = static_cast<T>(number);
            return true;
        } else if constexpr (std::is_same_v<T, std::string>) {
            if (Peek() != '"')
                return Mismatch("a string");
            ParseString(value);
            LimitText(value);
            return true;
        } else if constexpr (std::is_same_v<T, glm::vec2>) {
            return ReadVector(&value.x, "xy", 2);
        } else if constexpr (std::is_same_v<T, glm::vec3>) {
            return ReadVector(&value.x, "xyz", 3);
        } else if constexpr (std::is_same_v<T, glm::vec4>) {
            return ReadVector(&value.x, "rgba", 4);
        } else if constexpr (Detail::IsVector<T>::value) {
            if (Peek() != '[')
                return Mismatch("a list");
            T elements;
            BeginArray();
            while (NextElement()) {
                typename T::value_type element {};
                if (Read(element))
                    elements.push_back(std::move(element));
            }
            value = std::move(elements);
            return true;
        } else if constexpr (Record<T>) {
            if (Peek() != '{')
                return Mismatch("an object");
            ReadObject(value);
            return true;
        } else {
            static_assert(sizeof(T) == 0, "JsonReader cannot read this type");
        }
    }

private:
    template<typename T> void ReadObject(T& record)
    {
        BeginObject();
        // In a reported read a field the text does not name is a repair too: it took its default.
        const bool checkMissing = IsReporting();
        std::vector<const void*> named;
        std::string escapedKey;
        std::string_view key;
        while (NextKey(key, escapedKey)) {
            KeyMatcher matcher(*this, key, checkMissing ? &named : nullptr);
            record.Fields(matcher);
            if (!matcher.Matched())
                KeepUnknown(key);
            _path.pop_back();
        }
        if (checkMissing) {
            Detail::MissingFieldProbe probe { named, {} };
            record.Fields(probe);
            for (std::string_view field : probe.missing)
                Missing(field);
        }
    }

    bool AtEnd() const { return _cursor >= _end; }
    char Peek() const { return AtEnd() ? '\0' : *_cursor; }
    void SkipSpace();
    [[noreturn]] void Fail(std::string_view what) const;

    void BeginObject();
    // Advances to the next key of the current object and pushes it on the path; false at its end.
    bool NextKey(std::string_view& key, std::string& escapedKey);
    void BeginArray();
    // Advances to the next element of the current list; false at its end.
    bool NextElement();

    bool ReadBool(bool& value);
    bool ReadInteger(std::int64_t& value, std::int64_t low, std::int64_t high);
    bool ReadNumber(double& value, double limit);
    bool ReadVector(float* components, const char* names, int count);
    void ParseString(std::string& out);
    bool Mismatch(std::string_view expected);
    void Missing(std::string_view field);
    // Skips the value of a key no field reads; in a reported read it is kept for writing back.
    void KeepUnknown(std::string_view key);
    bool UnknownValue(std::int64_t number);
    void Clamped(std::string_view token, std::string_view kept);
    void LimitText(std::string& value);
    void SkipValue();
    std::string_view NumberToken();
    std::string Path() const;

    const char* _begin;
    const char* _cursor;
    const char* _end;
    const TextLimits* _limits;
    int _depth = 0;
    // Where the reader is, for the warnings: keys of the enclosing objects.
    std::vector<std::string_view> _path;
    // Whether each open container has read an element yet (for the separators).
    std::vector<bool> _started;
    // Each open list: the depth of _path where it opened, and the position of its current element.
    std::vector<std::pair<std::size_t, int>> _lists;
};

template<typename T> void KeyMatcher::Field(std::string_view name, T& value)
{
    if (_matched || name != _key)
        return;
    _matched = true;
    if (_named)
        _named->push_back(&value);
    _reader.Read(value);
}

class Json {
public:
    // Runs the record's OnSerialize hook when it has one, then writes it compact (or indented).
    template<typename T> static std::string Serialize(T& record, bool niceifyJson = false)
    {
        std::string text;
        SerializeInto(record, text, niceifyJson);
        return text;
    }

    // As Serialize, into a buffer the caller keeps (its capacity is reused).
    template<typename T>
    static void SerializeInto(T& record, std::string& text, bool niceifyJson = false, const std::vector<UnknownField>* unknown = nullptr)
    {
        if constexpr (requires { record.OnSerialize(); })
            record.OnSerialize();
        text.clear();
        JsonWriter writer(text, niceifyJson, unknown);
        writer.Value(record);
    }

    // A newly made record overwritten by the text, then its OnDeserialize hook. Throws JsonError.
    template<typename T> static T Deserialize(std::string_view json)
    {
        T record {};
        Overwrite(json, record);
        return record;
    }

    // As Overwrite, for outside text: its texts held to `limits`, and every repair of the read and of
    // the record's OnDeserialize listed in `report`.
    template<typename T> static void Overwrite(std::string_view json, T& record, ReadReport& report, const TextLimits& limits = {})
    {
        ReportScope scope(report);
        JsonReader reader(json, &limits);
        reader.ReadRoot(record);
        if constexpr (requires { record.OnDeserialize(); })
            record.OnDeserialize();
    }

    // Sets the fields the text names on an existing record, then runs its OnDeserialize hook.
    template<typename T> static void Overwrite(std::string_view json, T& objectToOverwrite)
    {
        JsonReader reader(json);
        reader.ReadRoot(objectToOverwrite);
        if constexpr (requires { objectToOverwrite.OnDeserialize(); })
            objectToOverwrite.OnDeserialize();
    }
};

} // namespace JsonSerialize
