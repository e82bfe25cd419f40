// Every yes-or-no question of the device screens has the cross on the left and the tick on the right,
// so a player's thumb learns one side for each.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <map>
#include <optional>

namespace {

constexpr const char* YES = "Sprites/Screen/Widgets/icon_yes";
constexpr const char* NO = "Sprites/Screen/Widgets/icon_no";

struct Question {
    std::string panel;
    std::optional<float> yesX;
    std::optional<float> noX;
};

std::optional<float> ImageX(const nlohmann::json& node, const char* sprite)
{
    std::optional<float> x;
    bool shows = false;
    for (const auto& component : node.value("components", nlohmann::json::array())) {
        const nlohmann::json& fields = component.value("fields", nlohmann::json::object());
        if (component.value("type", "") == "Image" && fields.value("_sprite", "") == sprite)
            shows = true;
        if (component.value("type", "") == "RectTransform" && fields.contains("_anchoredPosition"))
            x = fields["_anchoredPosition"][0].get<float>();
    }
    return shows ? x.value_or(0.f) : std::optional<float> {};
}

// The panels holding both icons as direct children, by their path in the template.
void Collect(const nlohmann::json& node, const std::string& path, std::vector<Question>& questions)
{
    Question question { path, {}, {} };
    for (const auto& child : node.value("children", nlohmann::json::array())) {
        if (auto x = ImageX(child, YES))
            question.yesX = x;
        if (auto x = ImageX(child, NO))
            question.noX = x;
        Collect(child, path + "/" + child.value("name", ""), questions);
    }
    if (question.yesX && question.noX)
        questions.push_back(question);
}

} // namespace

TEST(YesNoLayout, EveryQuestionHasNoOnTheLeftAndYesOnTheRight)
{
    std::vector<Question> questions;
    const std::filesystem::path screens = std::filesystem::path(ZOFZOF_ASSETS_DIR) / "Devices" / "Screens";
    for (const auto& entry : std::filesystem::recursive_directory_iterator(screens)) {
        if (!entry.path().string().ends_with(".template.json"))
            continue;
        std::ifstream file(entry.path());
        const nlohmann::json root = nlohmann::json::parse(file, nullptr, false);
        ASSERT_FALSE(root.is_discarded()) << entry.path();
        Collect(root, std::filesystem::relative(entry.path(), screens).string(), questions);
    }
    // Care, clean, toilet, sleep, stars (two), hospital and graveyard (two) ask.
    EXPECT_GE(questions.size(), 9u);
    for (const Question& question : questions)
        EXPECT_LT(*question.noX, *question.yesX) << question.panel << ": the cross stands right of the tick";
}
