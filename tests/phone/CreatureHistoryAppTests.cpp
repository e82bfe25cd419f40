/*
 * Checks the history app from the saved entry to the row on the page: the order and texts of rows,
 * scrolling, deletion, which photo files a row may touch, and the layout in every language. Tests
 * first write entries into the global PlayerData, and photos into the test's data folder, and only
 * then open the app, since the rows are built from what is saved by then. Open hands back the
 * active rows in display order, which need not be the order of the entries. Row handlers are
 * called directly, and the results are read from the rows, the save and the disk.
 */
#include "phone/apps/creaturehistory/CreatureHistoryScreen.h"
#include "phone/apps/creaturehistory/CreatureHistoryScreenRow.h"
#include "tests/phone/PhoneTest.h"

#include "engine/ui/widgets/ScrollRect.h"

#include "engine/ui/core/RectTransform.h"

#include "engine/ui/core/Canvas.h"

#include "engine/render/Camera.h"
#include "tests/phone/TextFit.h"

#include "data/save/PlayerCreatureData.h"
#include "engine/render/Image.h"
#include "engine/render/PngCodec.h"
#include "engine/ui/text/Text.h"
#include "localisation/Localizer.h"
#include "localisation/LocalizerTextProcessor.h"

#include <filesystem>
#include <string>
#include <vector>

namespace {

using PhoneUI::CreatureHistory::CreatureHistoryScreen;
using PhoneUI::CreatureHistory::CreatureHistoryScreenRow;
using HistoryState = PlayerCreatureHistoryData::HistoryState;

class CreatureHistoryAppTest : public PhoneTest {
protected:
    // Registers a hatched creature with fixed values that the row texts are compared with: 90
    // experience, lineage 3 and an age of two days. `cause` is stored for traded creatures as
    // well, where the default has no bearing on these tests.
    void Add(
        HistoryState state, const std::string& photo, CreatureCauseOfDeath cause = CreatureCauseOfDeath::Neglect, bool favourite = false)
    {
        PlayerCreatureData creature;
        creature.isInitialized = true;
        creature.isHatched = true;
        creature.creatureID = CreatureID::Default;
        creature.experience = 90;
        creature.familyLineageLength = 3;
        creature.failCause = cause;
        // The fail date is taken a moment after this one, so the age is two days and a fraction of
        // a second, which the row shows as "2d ".
        creature.SetHatchDate(DateTime::Now().AddDays(-2));
        creature.SetFailDate(DateTime::Now());
        PlayerData& data = PlayerData::Data();
        data.RegisterCreatureHistory(creature, state, photo);
        // Relies on registration appending: after the third Add the count is 3 and the new entry
        // is at index 2.
        data.GetCreatureHistoryAtIndex(data.CreatureHistoryCount() - 1)->SetFavourite(favourite);
    }

    // Writes a real 4 by 4 PNG, so that a row which accepts the path can decode it. The name is up
    // to the caller because the app judges a photo by it.
    std::filesystem::path Photo(const std::string& name)
    {
        engine::Image picture(4, 4);
        const std::filesystem::path path = dataFolder() / name;
        EXPECT_TRUE(engine::PngCodec::WriteFile(path, picture));
        return path;
    }

    // Opens the app with its slide and sets `screen`, which EmptyMessageShown and several tests
    // depend on. Only active rows are returned, and the pointers belong to the page: a deleted
    // row's pointer must not be used once a frame has run.
    std::vector<CreatureHistoryScreenRow*> Open()
    {
        Phone& phone = MakePhoneOnHome();
        phone.ScreenManager()->GoToScreen(PhoneScreen::CreatureHistory, true);
        Frames(40);
        screen = dynamic_cast<CreatureHistoryScreen*>(phone.ScreenManager()->CurrentScreen());
        EXPECT_NE(screen, nullptr);
        std::vector<CreatureHistoryScreenRow*> rows;
        for (auto* row : screen->gameObject().GetComponentsInChildren<CreatureHistoryScreenRow>(false))
            rows.push_back(row);
        return rows;
    }

    static std::string TextOf(CreatureHistoryScreenRow& row, const std::string& name)
    {
        for (auto* text : row.gameObject().GetComponentsInChildren<engine::ui::Text>(true))
            if (text->gameObject().Name() == name)
                return text->text();
        // Differs from an empty text, so a missing object can't pass for a blank one.
        return "(none)";
    }

    // Reads the localisation key rather than the shown words, so comparisons hold whatever
    // language is set.
    static std::string CauseKey(CreatureHistoryScreenRow& row)
    {
        for (auto* localizer : row.gameObject().GetComponentsInChildren<Localizer>(true))
            if (localizer->gameObject().Name() == "Cause")
                return localizer->Text().Key();
        return "(none)";
    }

    // The text the page shows while the history is empty, when it shows (and is not blank).
    bool EmptyMessageShown() const
    {
        for (auto* localizer : screen->gameObject().GetComponentsInChildren<Localizer>(false))
            if (localizer->Text().Key() == "phone/history/empty")
                return !localizer->gameObject().GetComponent<engine::ui::Text>()->text().empty();
        return false;
    }

    CreatureHistoryScreen* screen = nullptr;
};

TEST_F(CreatureHistoryAppTest, AnEmptyHistoryShowsNoRows)
{
    EXPECT_TRUE(Open().empty());
    EXPECT_TRUE(EmptyMessageShown()) << "a blank page says that nothing is here yet";
}

TEST_F(CreatureHistoryAppTest, RowsShowFavouritesFirstWithTheirNumbersAgesAndRecordedCauses)
{
    Add(HistoryState::TradedIn, "");
    Add(HistoryState::Failed, "", CreatureCauseOfDeath::Stat_Fullness);
    // Entries 0, 1 and 2 are traded, fullness and sick. The favourite moves to the front, so rows
    // 0, 1 and 2 show entries 2, 0 and 1.
    Add(HistoryState::Failed, "", CreatureCauseOfDeath::Sick, true);
    std::vector<CreatureHistoryScreenRow*> rows = Open();
    ASSERT_EQ(rows.size(), 3u);
    // The entry's number is read from the save, not assumed to start at a certain value.
    const int first = PlayerData::Data().GetCreatureHistoryAtIndex(0)->Index();

    EXPECT_EQ(CauseKey(*rows[0]), "phone/screen/zof history/cause of death/sick") << "the favourite comes first";
    EXPECT_EQ(TextOf(*rows[1], "Age"), "2d ");
    EXPECT_EQ(TextOf(*rows[1], "Love"), "90");
    EXPECT_EQ(TextOf(*rows[1], "Generation"), "3");
    char number[16];
    // Padded to three digits: number 7 would read "#007".
    std::snprintf(number, sizeof(number), "#%03d", first);
    EXPECT_EQ(TextOf(*rows[1], "Index"), number);
    EXPECT_EQ(CauseKey(*rows[2]), "phone/screen/zof history/cause of death/stat_fullness") << "not always neglect";

    // A favourite stays in place until the app opens again.
    rows[2]->OnFavouriteClicked();
    // Row 2 shows entry 1, so the click must have reached that entry and not the one at the row's
    // own position.
    EXPECT_TRUE(PlayerData::Data().GetCreatureHistoryAtIndex(1)->IsFavourite());
}

// The mouse wheel over the list scrolls it: turned towards the player it shows the rows further down.
TEST_F(CreatureHistoryAppTest, TheWheelOverTheListScrollsIt)
{
    // Enough rows to overflow the visible part; a list that fits would have nowhere to scroll.
    for (int i = 0; i < 8; ++i)
        Add(HistoryState::TradedIn, "");
    ASSERT_EQ(Open().size(), 8u);
    auto* scroll = screen->gameObject().GetComponentInChildren<engine::ui::ScrollRect>();
    ASSERT_NE(scroll, nullptr);
    engine::ui::RectTransform* content = scroll->content();
    ASSERT_NE(content, nullptr);
    engine::Camera* camera = screen->gameObject().GetComponentInParent<engine::ui::Canvas>(true)->rootCanvas().EventCamera();
    ASSERT_NE(camera, nullptr);
    const auto corners = scroll->GetComponent<engine::ui::RectTransform>()->GetWorldCorners();
    // Corners 0 and 2 lie diagonally opposite, so half their sum is the middle of the list. The
    // wheel needs that point in screen pixels, hence the trip through the canvas's camera.
    const glm::vec2 over(camera->WorldToScreenPoint((corners[0] + corners[2]) * 0.5f));
    const float before = content->anchoredPosition().y;
    keys->Wheel({ 0, -2 }, over);
    Frames(3);
    const float after = content->anchoredPosition().y;
    EXPECT_GT(after, before + 50) << "two notches move the rows up by a good part of a row";
    keys->Wheel({ 0, 2 }, over);
    Frames(3);
    // Asks only for a move back from `after`, not for the exact starting position.
    EXPECT_LT(content->anchoredPosition().y, after) << "and back";
}

TEST_F(CreatureHistoryAppTest, TheAgeTextNamesOnlyTheComponentsAboveZero)
{
    using namespace std::chrono;
    // Whole units are split off from the largest down: 27 h 5 min is 24 + 3 hours, giving "1d 3h
    // 5m ". 48 h leaves no hours to name, 59 s has no full minute and gives an empty text, and
    // each named part brings its own trailing space.
    const struct {
        TimeSpan age;
        const char* text;
    } cases[] = {
        { duration_cast<TimeSpan>(seconds(59)), "" },
        { duration_cast<TimeSpan>(hours(48)), "2d " },
        { duration_cast<TimeSpan>(hours(27) + minutes(5)), "1d 3h 5m " },
        { duration_cast<TimeSpan>(minutes(61)), "1h 1m " },
    };
    for (const auto& c : cases)
        EXPECT_EQ(CreatureHistoryScreenRow::AgeText(c.age), c.text);
    EXPECT_EQ(CreatureHistoryScreenRow::CauseOfDeathKey(CreatureCauseOfDeath::Neglect), "phone/screen/zof history/cause of death/neglect");
}

TEST_F(CreatureHistoryAppTest, DeletingARowDeletesItsEntryAndItsPhoto)
{
    // The name has the form the app accepts for a history photo; the test after this one shows
    // that another name in the same folder is refused.
    const std::filesystem::path photo = Photo("history_2024-06-01_12-00-00.png");
    Add(HistoryState::TradedIn, photo.string());
    std::vector<CreatureHistoryScreenRow*> rows = Open();
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_NE(rows[0]->Photo(), nullptr) << "the history photo was read";
    EXPECT_FALSE(EmptyMessageShown());

    rows[0]->OnDeleteClicked();
    EXPECT_EQ(rows[0]->CurrentState(), CreatureHistoryScreenRow::State::Deleting);
    // Deletion takes two steps, and No must return to viewing with the file untouched before Yes
    // is tried.
    rows[0]->OnDeleteNoClicked();
    EXPECT_EQ(rows[0]->CurrentState(), CreatureHistoryScreenRow::State::Viewing);
    EXPECT_TRUE(std::filesystem::exists(photo));
    rows[0]->OnDeleteClicked();
    rows[0]->OnDeleteYesClicked();
    // The row leaves the hierarchy only with the next frame; from here on rows[0] is not to be
    // touched.
    Frame();
    EXPECT_FALSE(std::filesystem::exists(photo));
    EXPECT_TRUE(screen->gameObject().GetComponentsInChildren<CreatureHistoryScreenRow>(false).empty());
    Frames(2);
    EXPECT_TRUE(EmptyMessageShown()) << "the last row gone, the page says so";
    // Drops the data in memory and reads the save again, which proves that the deletion was
    // written out.
    PlayerData::Reload();
    EXPECT_EQ(PlayerData::Data().CreatureHistoryCount(), 0) << "gone from the save after a restart";
}

TEST_F(CreatureHistoryAppTest, APhotoPathOutsideTheDataFolderIsNeverOpenedNorDeleted)
{
    const std::filesystem::path outside = dataFolder() / "elsewhere";
    std::filesystem::create_directories(outside);
    engine::Image picture(4, 4);
    // The two files fail for different reasons: this one has an accepted name but lies in a
    // subfolder, while secret.png lies in the data folder itself under a name that doesn't fit. A
    // check of only the name or only the folder would let one of them through.
    const std::filesystem::path foreign = outside / "history_2024-06-01_12-00-00.png";
    ASSERT_TRUE(engine::PngCodec::WriteFile(foreign, picture));
    const std::filesystem::path other = Photo("secret.png");
    Add(HistoryState::Failed, foreign.string());
    Add(HistoryState::Failed, other.string());
    std::vector<CreatureHistoryScreenRow*> rows = Open();
    ASSERT_EQ(rows.size(), 2u);
    for (CreatureHistoryScreenRow* row : rows) {
        EXPECT_EQ(row->Photo(), nullptr);
        // Yes is called without the question before it, so the file check can't depend on the row
        // being in its Deleting state. Both rows are handled before the next frame removes them.
        row->OnDeleteYesClicked();
    }
    Frame();
    EXPECT_TRUE(std::filesystem::exists(foreign));
    EXPECT_TRUE(std::filesystem::exists(other));
    EXPECT_EQ(PlayerData::Data().CreatureHistoryCount(), 0) << "the entries go, the files they name stay";
}

// In every language each row's number and state texts, every cause of death among them, stay in
// their boxes and clear of the photo and the row's buttons.
TEST_F(CreatureHistoryAppTest, EveryRowsTextsFitBesideItsPhotoAndButtons)
{
    Add(HistoryState::TradedIn, Photo("history_traded.png").string());
    // One failed row for each value of the enum, so a cause added later is measured without a
    // change here. The "history_" prefix lets each row load its photo.
    for (const auto& [cause, name] : EnumEntries(CreatureCauseOfDeath {}))
        Add(HistoryState::Failed, Photo("history_" + std::string(name) + ".png").string(), cause);
    const auto rows = Open();
    ASSERT_GT(rows.size(), 2u);
    int tradedRows = 0;
    for (int language = 0; language < static_cast<int>(Localizer::GetLanguageNames().size()); ++language) {
        Localizer::SetLanguage(language);
        // The texts need a frame to take on the new language before they are measured.
        Frame();
        for (CreatureHistoryScreenRow* row : rows) {
            const engine::Transform& within = row->transform();
            // A failed row has an empty Age text, which tells the two kinds apart and decides
            // which panel's texts are measured.
            const bool traded = TextOf(*row, "Age") != "";
            tradedRows += traded ? 1 : 0;
            std::vector<std::string> texts { "PanelViewing/Index" };
            if (traded)
                texts.insert(texts.end(),
                    { "PanelViewing/PanelTraded/Age", "PanelViewing/PanelTraded/Love", "PanelViewing/PanelTraded/Generation" });
            else
                texts.push_back("PanelViewing/PanelFailed/Cause");
            for (const std::string& path : texts) {
                const engine::ui::Text* text = TextAt(within, path);
                ASSERT_NE(text, nullptr) << path;
                // An empty string means that nothing spills out; otherwise it goes into the
                // failure message.
                EXPECT_EQ(TextSpill(*text), "") << CauseKey(*row) << " in language " << language;
                for (const char* control : { "PanelViewing/Photo", "PanelViewing/Button_FavouriteOff", "PanelViewing/Button_Delete" }) {
                    ASSERT_NE(BoxAt(within, control), nullptr) << control;
                    EXPECT_FALSE(Overlap(text->rectTransform(), *BoxAt(within, control))) << path << " over " << control;
                }
            }
        }
    }
    // Guards the test by Age above: if failed rows had an age or the traded row had none, the
    // wrong panel would be measured. With five languages the count must be 5.
    EXPECT_EQ(tradedRows, static_cast<int>(Localizer::GetLanguageNames().size())) << "the traded row, once in each language";
}

} // namespace
