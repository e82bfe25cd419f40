#include "engine/resources/JsonField.h"

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace engine;

namespace {

// Reads `key` of `text` as T, recording what the reader was told was wrong.
template<typename T, typename Json = nlohmann::json> T Read(const char* text, T fallback, std::vector<std::string>* wrong = nullptr)
{
    Json object = Json::parse(text);
    return JsonField<T>(object, "key", std::move(fallback), [&](std::string_view key, const Json& value) {
        if (wrong)
            wrong->push_back(std::string(key) + "=" + value.dump());
    });
}

} // namespace

TEST(JsonFieldTest, AbsentOrNullMembersFallBackQuietly)
{
    for (const char* text : { R"({})", R"({"key": null})", R"({"other": 5})" }) {
        std::vector<std::string> wrong;
        EXPECT_EQ(Read<int>(text, 7, &wrong), 7) << text;
        EXPECT_EQ(Read<std::string>(text, "x", &wrong), "x") << text;
        EXPECT_TRUE(wrong.empty()) << text;
    }
    // An owner that is no object has no members.
    nlohmann::json list = nlohmann::json::parse("[1, 2]");
    EXPECT_EQ(JsonField<int>(list, "key", 3), 3);
}

TEST(JsonFieldTest, ValuesThatDoNotFitFallBackAndAreReported)
{
    struct Case {
        const char* text;
        int expected;
        bool reported;
    };
    const Case cases[] = {
        { R"({"key": 12})", 12, false },
        { R"({"key": -3.75})", -3, false },                  // cut toward zero, as a cast would
        { R"({"key": "12"})", 1, true },                      // a string is no number
        { R"({"key": true})", 1, true },
        { R"({"key": 1e300})", 1, true },                     // past the type's range
        { R"({"key": 18446744073709551615})", 1, true },
        { R"({"key": [12]})", 1, true },
    };
    for (const Case& entry : cases) {
        std::vector<std::string> wrong;
        EXPECT_EQ(Read<int>(entry.text, 1, &wrong), entry.expected) << entry.text;
        EXPECT_EQ(!wrong.empty(), entry.reported) << entry.text;
    }
    std::vector<std::string> wrong;
    EXPECT_EQ(Read<bool>(R"({"key": 1})", false, &wrong), false);
    EXPECT_EQ(Read<float>(R"({"key": 1e39})", 2.f, &wrong), 2.f);
    EXPECT_EQ(wrong, (std::vector<std::string> { "key=1", "key=1e+39" }));
}

TEST(JsonFieldTest, ListsConvertWholeOrNotAtAll)
{
    using Strings = std::vector<std::string>;
    std::vector<std::string> wrong;
    EXPECT_EQ(Read<Strings>(R"({"key": ["a", "b"]})", {}, &wrong), (Strings { "a", "b" }));
    EXPECT_EQ(Read<Strings>(R"({"key": ["a", 2]})", { "kept" }, &wrong), (Strings { "kept" }));
    EXPECT_EQ(wrong.size(), 1u);
    // The ordered flavour of the DOM reads the same way.
    EXPECT_EQ((Read<Strings, nlohmann::ordered_json>(R"({"key": ["z", "a"]})", {})), (Strings { "z", "a" }));
}
