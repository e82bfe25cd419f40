/*
 * Writes records as JSON text and parses such text back into them. The writer appends to one
 * string, with _first deciding the commas and _depth the indentation; the reader moves one cursor
 * through the text. Each true result of NextKey adds a key to _path, which the caller must pop
 * once the value is read, while _started and _lists grow in the Begin calls and shrink when
 * NextKey or NextElement meets the closing bracket. A value that does not fit is noted through
 * NoteRepair and reading goes on; broken syntax goes through Fail, which throws JsonError.
 */
#include "foundation/JsonSerialize.h"

#include "engine/core/Hex.h"
#include "engine/core/Log.h"
#include "engine/core/Utf8.h"
#include "engine/platform/HttpClient.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>

namespace JsonSerialize {

namespace {

// Deeper texts are refused: the save nests five levels, and a hostile text must not exhaust the stack.
constexpr int MAX_DEPTH = 64;

bool IsSpace(char c) { return c == ' ' || c == '\n' || c == '\r' || c == '\t'; }

bool StartsNumber(char c) { return c == '-' || (c >= '0' && c <= '9'); }

bool NeedsEscape(unsigned char c) { return c == '"' || c == '\\' || c < 0x20; }

// Held per thread, so reads on different threads do not mix their repairs. Null outside a
// ReportScope, when repairs are only logged.
thread_local ReadReport* activeReport = nullptr;

} // namespace

void NoteRepair(std::string message)
{
    // Logged first, because the message is moved into the report below.
    engine::Log::Warning(message);
    if (activeReport)
        activeReport->repairs.push_back(std::move(message));
}

bool IsReporting() { return activeReport != nullptr; }

// Scopes nest: the inner report takes over and the destructor hands back the outer one, also when
// a JsonError unwinds the read. The report must outlive its scope, since only its address is held.
ReportScope::ReportScope(ReadReport& report)
    : _previous(activeReport)
{
    activeReport = &report;
}

ReportScope::~ReportScope() { activeReport = _previous; }

void JsonWriter::NewLine()
{
    if (!_indented)
        return;
    _out.push_back('\n');
    _out.append(static_cast<std::size_t>(_depth) * 4, ' ');
}

// The name goes out unescaped, so it must hold no quote, backslash or control character. Keys that
// came from a text are written by WriteUnknownFields, which escapes them.
void JsonWriter::Key(std::string_view name)
{
    if (!_first)
        _out.push_back(',');
    _first = false;
    NewLine();
    _out.push_back('"');
    _out.append(name);
    _out += _indented ? "\": " : "\":";
}

// Runs after the record's own fields and before EndObject, while _place still names the open
// object, so each kept key returns to the object it was read from. The value is copied exactly as
// the text held it, with its old whitespace, even in indented output. Needs _unknown to be set,
// which Value checks.
void JsonWriter::WriteUnknownFields()
{
    for (const UnknownField& field : *_unknown) {
        if (field.place != _place)
            continue;
        if (!_first)
            _out.push_back(',');
        _first = false;
        NewLine();
        WriteString(field.key);
        _out += _indented ? ": " : ":";
        _out += field.json;
    }
}

void JsonWriter::Element()
{
    if (!_first)
        _out.push_back(',');
    _first = false;
    NewLine();
}

void JsonWriter::BeginObject()
{
    _out.push_back('{');
    ++_depth;
    _first = true;
}

void JsonWriter::EndObject()
{
    --_depth;
    // An empty object closes on the same line, as {}.
    if (!_first)
        NewLine();
    _out.push_back('}');
    // The closed object was itself a value of its parent, so the parent's next key or element
    // needs a comma before it.
    _first = false;
}

void JsonWriter::BeginArray()
{
    _out.push_back('[');
    ++_depth;
    _first = true;
}

void JsonWriter::EndArray()
{
    --_depth;
    if (!_first)
        NewLine();
    _out.push_back(']');
    _first = false;
}

void JsonWriter::WriteInteger(std::int64_t value)
{
    // The longest value, -9223372036854775808, takes 20 characters, so the buffer holds every
    // int64. to_chars writes no terminator, which is why the end pointer bounds the append.
    char buffer[24];
    auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    _out.append(buffer, result.ptr);
}

void JsonWriter::WriteUnsigned(std::uint64_t value)
{
    char buffer[24];
    auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    _out.append(buffer, result.ptr);
}

void JsonWriter::WriteFloat(float value)
{
    // JSON has no NaN or infinity; writing them would make the whole save unreadable.
    if (std::isnan(value))
        value = 0;
    else if (std::isinf(value))
        value = value > 0 ? std::numeric_limits<float>::max() : std::numeric_limits<float>::lowest();
    // Without a precision, to_chars picks the shortest text that reads back as the same float, and
    // it ignores the locale, so the decimal point is always a dot.
    char buffer[32];
    auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    _out.append(buffer, result.ptr);
}

void JsonWriter::WriteDouble(double value)
{
    if (std::isnan(value))
        value = 0;
    else if (std::isinf(value))
        value = value > 0 ? std::numeric_limits<double>::max() : std::numeric_limits<double>::lowest();
    char buffer[32];
    auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    _out.append(buffer, result.ptr);
}

void JsonWriter::WriteString(std::string_view value)
{
    _out.push_back('"');
    // Characters that need no escape are copied in runs: runStart marks the first one not yet
    // written, and each escape flushes the run before it. Bytes from 0x80 up pass unchanged, so
    // UTF-8 text stays as it is.
    std::size_t runStart = 0;
    for (std::size_t i = 0; i < value.size(); ++i) {
        auto c = static_cast<unsigned char>(value[i]);
        if (!NeedsEscape(c))
            continue;
        _out.append(value.substr(runStart, i - runStart));
        switch (c) {
        case '"': _out += "\\\""; break;
        case '\\': _out += "\\\\"; break;
        case '\n': _out += "\\n"; break;
        case '\r': _out += "\\r"; break;
        case '\t': _out += "\\t"; break;
        case '\b': _out += "\\b"; break;
        case '\f': _out += "\\f"; break;
        default: {
            static constexpr char HEX[] = "0123456789abcdef";
            _out += "\\u00";
            _out.push_back(HEX[c >> 4]);
            _out.push_back(HEX[c & 0xF]);
        }
        }
        runStart = i + 1;
    }
    _out.append(value.substr(runStart));
    _out.push_back('"');
}

// Components must point at count consecutive floats, and each character of names is one key: 1 and
// 2 under "xy" give {"x":1,"y":2} in compact form.
void JsonWriter::WriteVector(const float* components, const char* names, int count)
{
    BeginObject();
    for (int i = 0; i < count; ++i) {
        Key(std::string_view(names + i, 1));
        WriteFloat(components[i]);
    }
    EndObject();
}

// The reader keeps pointers into the text and to the limits, so both must outlive it. _begin stays
// in front of a byte-order mark, so the offsets in errors count from the true start of the text.
JsonReader::JsonReader(std::string_view text, const TextLimits* limits)
    : _begin(text.data())
    , _cursor(text.data())
    , _end(text.data() + text.size())
    , _limits(limits)
{
    // A byte-order mark some editors put in front of a file.
    if (text.size() >= 3 && std::memcmp(text.data(), "\xEF\xBB\xBF", 3) == 0)
        _cursor += 3;
}

void JsonReader::SkipSpace()
{
    while (_cursor < _end && IsSpace(*_cursor))
        ++_cursor;
}

void JsonReader::Fail(std::string_view what) const
{
    throw JsonError(std::string(what) + " at offset " + std::to_string(_cursor - _begin));
}

// Joins the enclosing keys with dots, as in "a.b"; positions within lists are not part of it.
std::string JsonReader::Path() const
{
    if (_path.empty())
        return "(root)";
    std::string path;
    for (auto key : _path) {
        if (!path.empty())
            path.push_back('.');
        path.append(key);
    }
    return path;
}

// The caller has already seen the brace through Peek, so it is stepped over unchecked. _depth
// counts objects and lists together.
void JsonReader::BeginObject()
{
    if (++_depth > MAX_DEPTH)
        Fail("the text nests too deeply");
    ++_cursor; // '{'
    _started.push_back(false);
}

// The first call in an object expects a key or the closing brace; later calls expect a comma or
// the brace. A trailing comma fails, because a key must follow it. On true the cursor stands at
// the value and the key is on _path. On false the object is closed and nothing was pushed.
bool JsonReader::NextKey(std::string_view& key, std::string& escapedKey)
{
    SkipSpace();
    if (!_started.back()) {
        if (Peek() == '}') {
            ++_cursor;
            --_depth;
            _started.pop_back();
            return false;
        }
        _started.back() = true;
    } else if (Peek() == ',') {
        ++_cursor;
        SkipSpace();
    } else if (Peek() == '}') {
        ++_cursor;
        --_depth;
        _started.pop_back();
        return false;
    } else {
        Fail(AtEnd() ? "the text ends inside an object" : "expected ',' or '}'");
    }

    if (Peek() != '"')
        Fail(AtEnd() ? "the text ends inside an object" : "expected a key");
    // A key without escapes becomes a view into the text, with no copy. Otherwise the cursor is
    // still at the opening quote and ParseString decodes into escapedKey. Both key and _path then
    // point into that string, so every object being read needs its own, unchanged until the key is
    // popped.
    const char* start = _cursor + 1;
    const char* scan = start;
    while (scan < _end && *scan != '"' && *scan != '\\')
        ++scan;
    if (scan < _end && *scan == '"') {
        key = std::string_view(start, static_cast<std::size_t>(scan - start));
        _cursor = scan + 1;
    } else {
        ParseString(escapedKey);
        key = escapedKey;
    }
    SkipSpace();
    if (Peek() != ':')
        Fail(AtEnd() ? "the text ends inside an object" : "expected ':'");
    ++_cursor;
    SkipSpace();
    _path.push_back(key);
    return true;
}

void JsonReader::BeginArray()
{
    if (++_depth > MAX_DEPTH)
        Fail("the text nests too deeply");
    ++_cursor; // '['
    _started.push_back(false);
    // The position starts at -1 because NextElement raises it on each element, making the first
    // one 0.
    _lists.emplace_back(_path.size(), -1);
}

// True means that an element should follow, not that one was seen: for [1,] the second call
// returns true, and reading the value then fails at the bracket.
bool JsonReader::NextElement()
{
    SkipSpace();
    if (!_started.back()) {
        if (Peek() == ']') {
            ++_cursor;
            --_depth;
            _started.pop_back();
            _lists.pop_back();
            return false;
        }
        _started.back() = true;
        ++_lists.back().second;
        return true;
    }
    if (Peek() == ',') {
        ++_cursor;
        SkipSpace();
        ++_lists.back().second;
        return true;
    }
    if (Peek() == ']') {
        ++_cursor;
        --_depth;
        _started.pop_back();
        _lists.pop_back();
        return false;
    }
    Fail(AtEnd() ? "the text ends inside a list" : "expected ',' or ']'");
}

// Skipping the value leaves the cursor behind it, so the caller can go on with the next key or
// element. A text that ends here is broken rather than of the wrong kind, and throws. Returns
// false so that callers can return the result directly.
bool JsonReader::Mismatch(std::string_view expected)
{
    if (AtEnd())
        Fail("the text ends before a value");
    NoteRepair("[JsonSerialize] " + Path() + " is not " + std::string(expected) + "; kept its default");
    SkipValue();
    return false;
}

void JsonReader::KeepUnknown(std::string_view key)
{
    // Without a report there is nowhere to keep the field, so its value is only checked and passed
    // over.
    if (!activeReport) {
        SkipValue();
        return;
    }
    SkipSpace();
    const char* start = _cursor;
    SkipValue();
    UnknownField field;
    field.key = std::string(key);
    field.json.assign(start, _cursor);
    // The keys and list positions above the key (the key itself is the last of _path).
    std::size_t list = 0;
    // Merges the two stacks into one place, putting each list position after the key that holds
    // the list. For zz in {"a":[{"zz":2}]}, _path is a, zz and _lists holds (1, 0): the loop adds
    // "a", then the list opened at depth 1 adds "0". JsonWriter builds _place in the same form,
    // and WriteUnknownFields compares the two for equality.
    for (std::size_t depth = 0; depth + 1 < _path.size(); ++depth) {
        for (; list < _lists.size() && _lists[list].first <= depth; ++list)
            field.place.push_back(std::to_string(_lists[list].second));
        field.place.emplace_back(_path[depth]);
    }
    for (; list < _lists.size() && _lists[list].first < _path.size(); ++list)
        field.place.push_back(std::to_string(_lists[list].second));
    activeReport->unknownFields.push_back(std::move(field));
}

// Called after the record's closing brace, when its own keys are popped, so the path names the
// record and not the field.
void JsonReader::Missing(std::string_view field)
{
    NoteRepair("[JsonSerialize] " + Path() + " has no " + std::string(field) + "; it took its default");
}

// The number has already been consumed by ReadInteger, so unlike Mismatch nothing is left to skip.
bool JsonReader::UnknownValue(std::int64_t number)
{
    NoteRepair("[JsonSerialize] " + Path() + " holds " + std::to_string(number) + ", which is none of its values; kept its default");
    return false;
}

void JsonReader::Clamped(std::string_view token, std::string_view kept)
{
    NoteRepair("[JsonSerialize] " + Path() + " holds " + std::string(token) + ", out of its range; read as " + std::string(kept));
}

const TextLimits::Characters* TextLimits::CharactersOf(std::string_view key) const
{
    for (const Characters& limit : maxCharacters)
        if (limit.key == key)
            return &limit;
    return nullptr;
}

// A key with its own character limit is held to that alone; maxBytes applies only to the other
// keys.
std::size_t TextLimits::Kept(std::string_view key, std::string_view value) const
{
    const Characters* limit = CharactersOf(key);
    if (!limit)
        return engine::Utf8::FitBytes(value, maxBytes);
    if (limit->form == Form::FormEncoded)
        return engine::HttpClient::UrlEncodedPrefix(value, limit->most);
    return engine::Utf8::ByteOffsetOfCharacter(value, limit->most);
}

void JsonReader::LimitText(std::string& value)
{
    if (!_limits)
        return;
    // A string inside a list is judged by the key of that list, since list elements add nothing to
    // _path.
    std::string_view key = _path.empty() ? std::string_view() : _path.back();
    const std::size_t cut = _limits->Kept(key, value);
    if (cut >= value.size())
        return;
    const std::size_t length = value.size();
    value.resize(cut);
    if (const TextLimits::Characters* limit = _limits->CharactersOf(key))
        NoteRepair("[JsonSerialize] " + Path() + " is longer than " + std::to_string(limit->most) + " characters; cut to them");
    else
        NoteRepair("[JsonSerialize] " + Path() + " is " + std::to_string(length) + " bytes long; cut to " + std::to_string(cut));
}

bool JsonReader::ReadBool(bool& value)
{
    auto left = static_cast<std::size_t>(_end - _cursor);
    if (left >= 4 && std::memcmp(_cursor, "true", 4) == 0) {
        value = true;
        _cursor += 4;
        return true;
    }
    if (left >= 5 && std::memcmp(_cursor, "false", 5) == 0) {
        value = false;
        _cursor += 5;
        return true;
    }
    return Mismatch("a boolean");
}

// Gathers every character that can occur in a number without checking their order; the parse that
// follows must use up the whole token, so 1-2 is taken as one token and then refused.
std::string_view JsonReader::NumberToken()
{
    const char* start = _cursor;
    while (_cursor < _end) {
        char c = *_cursor;
        if ((c >= '0' && c <= '9') || c == '-' || c == '+' || c == '.' || c == 'e' || c == 'E')
            ++_cursor;
        else
            break;
    }
    return std::string_view(start, static_cast<std::size_t>(_cursor - start));
}

namespace {

// A number too large for a double becomes the largest one of its sign; one too small becomes 0.
double ParseDouble(std::string_view token, bool& malformed)
{
    double value = 0;
    auto result = std::from_chars(token.data(), token.data() + token.size(), value);
    // An out-of-range number is still well formed, so it is not marked malformed and gets its
    // replacement below.
    malformed = result.ec == std::errc::invalid_argument || result.ptr != token.data() + token.size();
    if (result.ec == std::errc::result_out_of_range) {
        auto exponent = token.find_first_of("eE");
        bool tiny = exponent != std::string_view::npos && exponent + 1 < token.size() && token[exponent + 1] == '-';
        bool negative = !token.empty() && token.front() == '-';
        if (tiny)
            return 0;
        return negative ? std::numeric_limits<double>::lowest() : std::numeric_limits<double>::max();
    }
    return value;
}

} // namespace

// The result lies within low and high, which lets Read narrow it to the field's type: 300 for a
// std::uint8_t field arrives with high 255 and is stored as 255, with a repair noted. Only broken
// syntax throws.
bool JsonReader::ReadInteger(std::int64_t& value, std::int64_t low, std::int64_t high)
{
    if (!StartsNumber(Peek()))
        return Mismatch("a number");
    std::string_view token = NumberToken();
    // Plain integers are parsed exactly first, because a double cannot hold every integer beyond
    // 2^53.
    std::int64_t whole = 0;
    auto result = std::from_chars(token.data(), token.data() + token.size(), whole);
    if (result.ec == std::errc() && result.ptr == token.data() + token.size()) {
        value = std::clamp(whole, low, high);
        if (value != whole)
            Clamped(token, std::to_string(value));
        return true;
    }
    // Reached by fractions, exponents and integers too large for 64 bits: 2.7 gives 2, -2.7 gives
    // -2 and 1e3 gives 1000. The bounds are tested with equality because the largest int64 rounds
    // up to 2^63 as a double, and casting that value back would overflow.
    bool malformed = false;
    double number = ParseDouble(token, malformed);
    if (malformed)
        Fail("malformed number");
    // A fraction is truncated toward zero; a number outside the field's range is clamped, not wrapped.
    if (number <= static_cast<double>(low))
        value = low;
    else if (number >= static_cast<double>(high))
        value = high;
    else
        value = static_cast<std::int64_t>(number);
    if (number < static_cast<double>(low) || number > static_cast<double>(high))
        Clamped(token, std::to_string(value));
    return true;
}

// The limit is the largest finite value of the field's type, so the later narrowing cannot
// overflow: 1e39 for a float is stored as its maximum and noted.
bool JsonReader::ReadNumber(double& value, double limit)
{
    if (!StartsNumber(Peek()))
        return Mismatch("a number");
    bool malformed = false;
    std::string_view token = NumberToken();
    double number = ParseDouble(token, malformed);
    if (malformed)
        Fail("malformed number");
    value = std::clamp(number, -limit, limit);
    if (value != number)
        Clamped(token, std::to_string(value));
    return true;
}

// Accepts a list, [1,2], or an object keyed by names or by x, y, z, w, so a colour may also use x
// for r. Components that are absent or not numbers keep their values; surplus elements and other
// keys are skipped. The caller must supply count consecutive floats, at most four, as ALTERNATIVE
// has no more letters.
bool JsonReader::ReadVector(float* components, const char* names, int count)
{
    if (Peek() == '[') {
        BeginArray();
        int index = 0;
        while (NextElement()) {
            double number = 0;
            if (index < count && ReadNumber(number, std::numeric_limits<float>::max()))
                components[index] = static_cast<float>(number);
            else if (index >= count)
                SkipValue();
            ++index;
        }
        return true;
    }
    if (Peek() != '{')
        return Mismatch("a vector");
    BeginObject();
    std::string escapedKey;
    std::string_view key;
    static constexpr char ALTERNATIVE[] = "xyzw";
    while (NextKey(key, escapedKey)) {
        int index = -1;
        for (int i = 0; key.size() == 1 && i < count; ++i) {
            if (key[0] == names[i] || key[0] == ALTERNATIVE[i])
                index = i;
        }
        double number = 0;
        if (index < 0)
            SkipValue();
        else if (ReadNumber(number, std::numeric_limits<float>::max()))
            components[index] = static_cast<float>(number);
        // Pops the key that NextKey pushed, whichever branch handled the value; otherwise later
        // paths and places would carry it.
        _path.pop_back();
    }
    return true;
}

// Replaces out with the decoded string. Text up to the first escape is copied in one piece, and a
// string without escapes ends there; the loop below decodes the rest character by character.
void JsonReader::ParseString(std::string& out)
{
    ++_cursor; // '"'
    const char* start = _cursor;
    while (_cursor < _end && *_cursor != '"' && *_cursor != '\\')
        ++_cursor;
    if (AtEnd())
        Fail("the text ends inside a string");
    out.assign(start, _cursor);
    if (*_cursor == '"') {
        ++_cursor;
        return;
    }

    auto hex4 = [this]() -> std::uint32_t {
        if (_end - _cursor < 4)
            Fail("the text ends inside an escape");
        auto code = engine::Hex::ParseNumber(std::string_view(_cursor, 4));
        if (!code)
            Fail("bad \\u escape");
        _cursor += 4;
        return static_cast<std::uint32_t>(*code);
    };

    while (true) {
        if (AtEnd())
            Fail("the text ends inside a string");
        char c = *_cursor++;
        if (c == '"')
            return;
        if (c != '\\') {
            out.push_back(c);
            continue;
        }
        if (AtEnd())
            Fail("the text ends inside a string");
        char escape = *_cursor++;
        switch (escape) {
        case '"': out.push_back('"'); break;
        case '\\': out.push_back('\\'); break;
        case '/': out.push_back('/'); break;
        case 'b': out.push_back('\b'); break;
        case 'f': out.push_back('\f'); break;
        case 'n': out.push_back('\n'); break;
        case 'r': out.push_back('\r'); break;
        case 't': out.push_back('\t'); break;
        case 'u': {
            std::uint32_t code = hex4();
            if (code >= 0xD800 && code < 0xDC00 && _end - _cursor >= 6 && _cursor[0] == '\\' && _cursor[1] == 'u') {
                const char* rewind = _cursor;
                _cursor += 2;
                std::uint32_t low = hex4();
                if (low >= 0xDC00 && low < 0xE000) {
                    code = 0x10000 + ((code - 0xD800) << 10) + (low - 0xDC00);
                } else {
                    // The second escape is no low surrogate, so only the first becomes the
                    // replacement character and the second is read again on its own.
                    _cursor = rewind;
                    code = 0xFFFD;
                }
            } else if (code >= 0xD800 && code < 0xE000) {
                code = 0xFFFD; // a lone surrogate has no UTF-8 form
            }
            engine::Utf8::Append(out, static_cast<char32_t>(code));
            break;
        }
        default: Fail("bad escape in a string");
        }
    }
}

// Walks the value with the same parsing steps as a real read, so broken syntax and excessive
// nesting throw even in values that are not used. Nested keys are pushed by NextKey and popped
// here, leaving _path as it was.
void JsonReader::SkipValue()
{
    SkipSpace();
    char c = Peek();
    if (c == '"') {
        std::string ignored;
        ParseString(ignored);
    } else if (c == '{') {
        BeginObject();
        std::string escapedKey;
        std::string_view key;
        while (NextKey(key, escapedKey)) {
            SkipValue();
            _path.pop_back();
        }
    } else if (c == '[') {
        BeginArray();
        while (NextElement())
            SkipValue();
    } else if (StartsNumber(c)) {
        bool malformed = false;
        ParseDouble(NumberToken(), malformed);
        if (malformed)
            Fail("malformed number");
    } else {
        // Only the three literals remain. null is accepted here alone, so a field holding null
        // goes through Mismatch and keeps its default.
        auto left = static_cast<std::size_t>(_end - _cursor);
        for (std::string_view literal : { std::string_view("true"), std::string_view("false"), std::string_view("null") }) {
            if (left >= literal.size() && std::string_view(_cursor, literal.size()) == literal) {
                _cursor += literal.size();
                return;
            }
        }
        Fail(AtEnd() ? "the text ends before a value" : "unexpected character");
    }
}

} // namespace JsonSerialize
