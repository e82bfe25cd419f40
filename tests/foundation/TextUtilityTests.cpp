/*
 * Checks the text and list helpers against exact results: capitalisation, rich-text tags,
 * key/value parsing, an assembler that indents lines, and picking, shuffling and moving in
 * vectors. Where bad input should be reported, a LogCapture reads the message. The picking and
 * shuffling tests install a random source that counts its draws, so they can check how often
 * chance was used without depending on the numbers drawn.
 */
#include "engine/core/Log.h"
#include "engine/core/RunContext.h"
#include "foundation/color/MoreColors.h"
#include "foundation/utils/ClassStringAssembler.h"
#include "foundation/utils/IListExtensions.h"
#include "foundation/utils/KeyValue.h"
#include "foundation/utils/ListExtensions.h"
#include "foundation/utils/StringExtensions.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

TEST(StringExtensions, Capitalisation)
{
    // The underscore, the slash and the space each start a new word and stay in the text.
    EXPECT_EQ(StringExtensions::UppercaseWords("egg_select/home screen"), "Egg_Select/Home Screen");
    EXPECT_EQ(StringExtensions::UppercaseWords("a  b"), "A  B");
    EXPECT_EQ(StringExtensions::UpperFirst(""), "");
    EXPECT_EQ(StringExtensions::UpperFirst("zof"), "Zof");
    EXPECT_EQ(StringExtensions::LowerFirst("Zof Zof"), "zof Zof");
}

TEST(StringExtensions, RichTextTags)
{
    // A named colour is written by its name, a colour value as six hex digits, and a string goes
    // into the tag unchanged, so "#123" is not expanded.
    EXPECT_EQ(StringExtensions::Colored("hi", StringColor::darkblue), "<color=darkblue>hi</color>");
    EXPECT_EQ(StringExtensions::Colored("hi", MoreColors::Red), "<color=#FF0000>hi</color>");
    EXPECT_EQ(StringExtensions::Colored("hi", std::string_view("#123")), "<color=#123>hi</color>");
    EXPECT_EQ(StringExtensions::Sized("hi", 12), "<size=12>hi</size>");
    EXPECT_EQ(StringExtensions::Bold("hi"), "<b>hi</b>");
    EXPECT_EQ(StringExtensions::Italics("hi"), "<i>hi</i>");
}

TEST(KeyValue, ParsesPairsAndLogsTheMalformed)
{
    engine::LogCapture log;
    // The second argument lists the characters that are kept. The '!' is not among them, so "2!"
    // reads as 2, and ":3" has no key, so it is logged and left out.
    auto pairs = KeyValue::ListFromString("a:1, b:2!, :3", "abcdefghijklmnopqrstuvwxyz0123456789");
    ASSERT_EQ(pairs.size(), 2u);
    EXPECT_EQ(pairs[0].key, "a");
    EXPECT_EQ(pairs[0].value, 1.f);
    EXPECT_EQ(pairs[1].key, "b");
    EXPECT_EQ(pairs[1].value, 2.f);
    EXPECT_TRUE(log.ContainsExactly(engine::LogLevel::Info, "KeyValue pair: :3 not properly formatted"));
}

TEST(KeyValue, SkipsPartsWithoutOneSeparatorAndBadNumbers)
{
    engine::LogCapture log;
    // "x:1:2" has two separators and "y" has none, so both are skipped. "z:q" has one, but q is no
    // number, and the message shows it as z:0. The dot is among the kept characters here, without
    // which 2.5 would lose its fraction.
    auto pairs = KeyValue::ListFromString("x:1:2,y,z:q,w:2.5", "abcdefghijklmnopqrstuvwxyz0123456789.");
    ASSERT_EQ(pairs.size(), 1u);
    EXPECT_EQ(pairs[0].key, "w");
    EXPECT_EQ(pairs[0].value, 2.5f);
    EXPECT_TRUE(log.ContainsExactly(engine::LogLevel::Info, "KeyValue pair: z:0 not properly formatted"));
}

TEST(ClassStringAssembler, IndentsByBrackets)
{
    ClassStringAssembler assembler;
    assembler.AddLine("class A {");
    assembler.AddLine("int x;");
    assembler.AddLine("}");
    assembler.AddLine("done");
    // An opening bracket indents the lines after it, and a closing one lowers the indent before
    // its own line is written, so "}" stands at the margin. Newlines go between the lines, with
    // none after the last.
    EXPECT_EQ(assembler.value, "class A {\n\tint x;\n}\ndone");
    EXPECT_EQ(assembler.indents, 0);
}

TEST(ClassStringAssembler, HeaderLines)
{
    ClassStringAssembler assembler;
    assembler.AddHeader("tool", "include it");
    EXPECT_EQ(assembler.value,
        "/*\n * GENERATED FILE - DO NOT CHANGE\n * ------------------------------\n * Generated using tool\n"
        " * To use: include it\n *\n */\n");
}

// A random source that counts its draws.
class CountingRandom : public engine::Random {
public:
    using engine::Random::Range;
    int draws = 0;
    // Counts draws through this overload alone. The using declaration keeps other Range overloads
    // of the base visible, which this declaration would otherwise hide, but draws through them are
    // not counted.
    int Range(int minInclusive, int maxExclusive) override
    {
        ++draws;
        return engine::Random::Range(minInclusive, maxExclusive);
    }
};

class ListExtensionsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        auto random = std::make_unique<CountingRandom>();
        // The plain pointer has to be taken before the move, which leaves the unique_ptr empty and
        // hands ownership to the run context.
        _random = random.get();
        engine::RunContext::Current().UseRandom(std::move(random));
    }

    // Not owned: it may be used as long as the run context keeps the source installed by SetUp.
    CountingRandom* _random = nullptr;
};

TEST_F(ListExtensionsTest, PickRandomOfAnEmptyListIsTheDefault)
{
    std::vector<int> empty;
    // An empty list gives a default-constructed element, 0 or "", and returns before asking for a
    // random number.
    EXPECT_EQ(IListExtensions::PickRandom(empty), 0);
    std::vector<std::string> none;
    EXPECT_EQ(IListExtensions::PickRandom(none), "");
    EXPECT_EQ(_random->draws, 0);
}

TEST_F(ListExtensionsTest, SortRandomKeepsTheElements)
{
    std::vector<int> one { 7 };
    IListExtensions::SortRandom(one);
    EXPECT_EQ(_random->draws, 0);

    std::vector<int> values { 1, 2, 3, 4, 5, 6 };
    IListExtensions::SortRandom(values);
    // Shuffling n elements takes n - 1 draws, since the last one left has no choice of place: five
    // for six elements and none for a single one. The resulting order is random, so a sorted copy
    // is compared to show that nothing was lost or doubled.
    EXPECT_EQ(_random->draws, 5);
    std::vector<int> sorted = values;
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(sorted, (std::vector<int> { 1, 2, 3, 4, 5, 6 }));
}

TEST(ListExtensions, MoveStopsAtTheEnds)
{
    std::vector<int> values { 1, 2, 3 };
    // The first two moves would leave the list at either end and the third has no distance, so the
    // order stays as it was.
    ListExtensions::Move(values, 0, -1);
    ListExtensions::Move(values, 2, +1);
    ListExtensions::Move(values, 1, 0);
    EXPECT_EQ(values, (std::vector<int> { 1, 2, 3 }));
    ListExtensions::Move(values, 1, +1);
    EXPECT_EQ(values, (std::vector<int> { 1, 3, 2 }));
    // Index 1 now holds the 3 that the previous move put there, so it is the 3 that goes to the
    // front.
    ListExtensions::Move(values, 1, -1);
    EXPECT_EQ(values, (std::vector<int> { 3, 1, 2 }));
}

TEST(ListExtensions, MoveToReinsertsAndRefusesBadIndices)
{
    std::vector<int> values { 1, 2, 3, 4 };
    // The target index counts after the removal: taking out the 1 leaves 2, 3, 4, and inserting at
    // 3 puts it at the end.
    ListExtensions::MoveTo(values, 0, 3);
    EXPECT_EQ(values, (std::vector<int> { 2, 3, 4, 1 }));
    engine::LogCapture log;
    ListExtensions::MoveTo(values, 5, 0);
    EXPECT_EQ(values, (std::vector<int> { 2, 3, 4, 1 }));
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 1);
}

} // namespace
