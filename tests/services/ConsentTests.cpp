#include "ServicesTestEnvironment.h"
#include "StandIns.h"
#include "engine/core/Utf8.h"
#include "engine/platform/NetworkDeadline.h"
#include "engine/platform/Platform.h"
#include "engine/platform/UrlOpener.h"
#include "engine/ui/text/Text.h"
#include "services/RegisterServiceTypes.h"
#include "services/gdpr/Gdpr.h"
#include "services/gdpr/localization/CsvFileReader.h"
#include "services/gdpr/localization/LocalizationSettings.h"
#include "services/gdpr/ui/GdprConsentPopupWindow.h"

#include <algorithm>
#include <sstream>

namespace {

using namespace Vantry::Gdpr;
using Localization::CsvFileReader;
using Localization::EmptyLineBehavior;
using Localization::LocalizationSettings;
using UI::GdprConsentPopupWindow;

// Collects every row in one go. Empty lines are ignored unless the caller names another behaviour,
// so a test about cells need not allow for blank lines in its text.
std::vector<std::vector<std::string>> ReadCsv(const std::string& text, EmptyLineBehavior behavior = EmptyLineBehavior::Ignore)
{
    std::istringstream stream(text);
    CsvFileReader reader(stream, behavior);
    std::vector<std::vector<std::string>> rows;
    reader.ReadAll(rows);
    return rows;
}

// The text is a C string, so a case cannot hold a zero character: the input would end there.
struct CsvCase {
    const char* name;
    const char* text;
    std::vector<std::vector<std::string>> rows;
};

TEST(CsvFileReaderTest, ReadsCellsAsThePopupTableWritesThem)
{
    // The cases pin the reader's rules. Spaces belong to the cell, so "b c " keeps its last one.
    // Inside quotes a doubled quote becomes one quote and a CR LF pair comes back as a single line
    // feed. A comma always separates two cells, so ",," gives three empty ones. A quote still open
    // at the end of the text yields the cell read so far.
    const CsvCase cases[] = {
        { "plain", "a,b c ,d", { { "a", "b c ", "d" } } },
        { "quoted comma", "id,\"x, y\",z", { { "id", "x, y", "z" } } },
        { "doubled quote", "id,\"say \"\"hi\"\"\"", { { "id", "say \"hi\"" } } },
        { "line break in quotes", "id,\"one\r\ntwo\",z\nnext,row", { { "id", "one\ntwo", "z" }, { "next", "row" } } },
        { "text after the closing quote", "id,\"ab\"cd,z", { { "id", "abcd", "z" } } },
        { "trailing comma", "id,a,", { { "id", "a", "" } } },
        { "empty cells", ",,", { { "", "", "" } } },
        { "empty lines skipped", "\n\na,b\r\n\r\nc,d\n", { { "a", "b" }, { "c", "d" } } },
        { "byte-order mark", "\xEF\xBB\xBFid,x", { { "id", "x" } } },
        { "quote never closed", "id,\"open\nstill", { { "id", "open\nstill" } } },
    };
    for (const CsvCase& entry : cases) {
        SCOPED_TRACE(entry.name);
        EXPECT_EQ(ReadCsv(entry.text), entry.rows);
    }
}

TEST(CsvFileReaderTest, EmptyLinesFollowTheirBehaviourAndTheRowListIsReused)
{
    // The blank middle line tells the behaviours apart: NoColumns gives a row without cells,
    // EmptyColumn a row with one empty cell, and EndOfFile stops there, so "b" is not read.
    EXPECT_EQ(ReadCsv("a\n\nb", EmptyLineBehavior::NoColumns), (std::vector<std::vector<std::string>> { { "a" }, {}, { "b" } }));
    EXPECT_EQ(ReadCsv("a\n\nb", EmptyLineBehavior::EmptyColumn), (std::vector<std::vector<std::string>> { { "a" }, { "" }, { "b" } }));
    EXPECT_EQ(ReadCsv("a\n\nb", EmptyLineBehavior::EndOfFile), (std::vector<std::vector<std::string>> { { "a" } }));
    std::istringstream stream("1,2,3\n4");
    CsvFileReader reader(stream);
    // The list starts with four stale cells. A reader that appended, or overwrote without
    // shrinking, would leave some of them behind; exactly three cells must remain after the first
    // row and one after the second.
    std::vector<std::string> row { "x", "y", "z", "w" };
    ASSERT_TRUE(reader.ReadRow(row));
    EXPECT_EQ(row, (std::vector<std::string> { "1", "2", "3" }));
    ASSERT_TRUE(reader.ReadRow(row));
    EXPECT_EQ(row, (std::vector<std::string> { "4" }));
    EXPECT_FALSE(reader.ReadRow(row));
}

class PopupTableTest : public ServicesTestEnvironment {
protected:
    // Each call makes another object with its own component, so the cases of a loop do not see one
    // another's rows.
    LocalizationSettings& Table(const std::string& csv)
    {
        auto& settings = engine::GameObject::Create("Table").AddComponent<LocalizationSettings>();
        settings.ReadCsv(csv);
        return settings;
    }
};

TEST_F(PopupTableTest, ChoosesTheClosestLanguageColumn)
{
    struct Case {
        const char* headers;
        const char* code;
        int column;
        const char* title;
    };
    // The id column has index 0, so English is column 1. "fr_CA" matches the header code "fr-CA"
    // despite the underscore, falls back to "fr" when there is no regional column, and to column 1
    // when the language is missing. "zh_Hant_TW" drops its region to reach "zh-Hant". The title
    // follows from the column: 1 is "a", 2 is "b", 3 is "c".
    const Case cases[] = {
        { "id,English [en],French [fr],Canadian French [fr-CA]", "fr_CA", 3, "c" },
        { "id,English [en],French [fr]", "fr_CA", 2, "b" },
        { "id,English [en],German [de]", "fr_CA", 1, "a" },
        { "id,English [en],Trad [zh-Hant]", "zh_Hant_TW", 2, "b" },
    };
    for (const Case& entry : cases) {
        SCOPED_TRACE(entry.code);
        // The blank line after the headers must not count as a row. With only two languages in the
        // headers, the third translation, "c", has no column of its own and must do no harm.
        auto& table = Table(std::string(entry.headers) + "\n\ngdpr_title,a,b,c\n,orphan,x,y\n");
        EXPECT_EQ(table.FindIndexOfClosestLanguageMatch(entry.code), entry.column);
        table.SetLanguage(entry.code);
        // The requested code is kept as it was given, even when the texts come from another
        // column, as with "fr_CA" shown in English.
        EXPECT_EQ(table.CurrentLanguageCode, entry.code);
        EXPECT_EQ(table.Get("gdpr_title"), entry.title);
        // A row with an empty id is no translation.
        EXPECT_EQ(table.Get(""), "");
        EXPECT_EQ(table.Get("missing"), "");
    }
}

TEST_F(PopupTableTest, AFontOverrideAppliesToTheCodesItLists)
{
    auto& table = Table("id,English [en],Arabic [ar]\ngdpr_title,Hello,Marhaba\n");
    // One entry may list several codes, parted by a comma and a space. Unlike the column search,
    // the font search takes no closest match: "ar_EG" gets no font from the entry for "ar".
    table.FontOverrides = { { "de", "Fonts/A" }, { "ar, fa", "Fonts/DejaVuSans-Bold" } };
    for (auto [code, font] :
        { std::pair { "ar", "Fonts/DejaVuSans-Bold" }, { "fa", "Fonts/DejaVuSans-Bold" }, { "ar_EG", "" }, { "en", "" } }) {
        SCOPED_TRACE(code);
        table.SetLanguage(code);
        const auto* found = table.GetFontOverride();
        // No override comes back as null. Turning that into an empty string lets the rows with and
        // without a font share one comparison.
        EXPECT_EQ(found ? found->Font : std::string(), font);
    }
}

// The consent service against the consent stand-in.
class ConsentTest : public ServicesTestEnvironment {
protected:
    static void SetUpTestSuite() { _standIns = std::make_unique<StandIns>(std::initializer_list<std::string> {}, 8); }
    static void TearDownTestSuite() { _standIns.reset(); }

    void SetUp() override
    {
        ServicesTestEnvironment::SetUp();
        TestRun::Current().UseAssets(ZOFZOF_ASSETS_DIR);
        RegisterServiceTypes();
        ASSERT_TRUE(_standIns->Started());
        ServiceSettings settings = _standIns->Settings();
        UseRealHttp(settings.caFile);
        ServiceSettings::Set(settings);
        auto opener = std::make_unique<engine::RecordingUrlOpener>();
        // The pointer must be taken before the move, which leaves the local one empty. From then
        // on _opener only observes an object that UrlOpener holds.
        _opener = opener.get();
        engine::UrlOpener::Use(std::move(opener));
    }

    // Runs the start-up and the prompt; the answer (none while the popup asks).
    std::optional<bool> Launch()
    {
        std::optional<bool> answer;
        Gdpr::Initialize();
        GdprConsentPopupWindow::ShowIfRequired([&answer](bool allowed) { answer = allowed; });
        // Waits for either outcome, an answer without a question or an open popup. Eight seconds
        // leave room for the five after which a slow service is given up.
        EXPECT_TRUE(RunUntil([&] { return answer.has_value() || GdprConsentPopupWindow::IsOpen(); }, std::chrono::seconds(8)));
        return answer;
    }
    // Finds the popup by its object's name and gives null when there is none, so a caller has to
    // check before using it.
    GdprConsentPopupWindow* Popup() const
    {
        engine::GameObject* found = engine::GameObject::Find("GdprConsentPopupWindow(Clone)");
        return found ? found->GetComponent<GdprConsentPopupWindow>() : nullptr;
    }

    static inline std::unique_ptr<StandIns> _standIns;
    engine::RecordingUrlOpener* _opener = nullptr;
};

TEST_F(ConsentTest, WhereConsentAppliesThePopupAsksAndKeepsTheAnswer)
{
    ASSERT_TRUE(_standIns->SetFault("consent", "applicable"));
    std::optional<bool> answer;
    Gdpr::Initialize();
    // This does not wait for the service's reply. The popup can open only on a later frame, which
    // is why the test runs frames until it does.
    GdprConsentPopupWindow::ShowIfRequired([&answer](bool allowed) { answer = allowed; });
    ASSERT_TRUE(RunUntil([] { return GdprConsentPopupWindow::IsOpen(); }));
    EXPECT_TRUE(Gdpr::IsGdprApplicable());
    EXPECT_TRUE(Gdpr::IsConsentPromptRequired());
    GdprConsentPopupWindow* popup = Popup();
    ASSERT_NE(popup, nullptr);
    EXPECT_FALSE(popup->TitleLabel->text().empty());
    // Reading the policy is not an answer: the page opens, but the popup stays and the callback is
    // not called.
    popup->PrivacyButtonClicked();
    ASSERT_EQ(_opener->opened.size(), 1u);
    EXPECT_EQ(_opener->opened[0], "https://" + ServiceSettings::Current().publisherWebHost + "/privacy-policy");
    EXPECT_TRUE(GdprConsentPopupWindow::IsOpen());
    EXPECT_FALSE(answer);
    popup->NoButtonClicked();
    // Compares with an optional that holds false, so an empty one fails here. The check before the
    // click is the opposite: it tests only that no value has arrived.
    EXPECT_EQ(answer, false);
    // The answer is delivered during the click, but the popup is expected to be gone only after a
    // frame has run.
    Frame();
    EXPECT_FALSE(GdprConsentPopupWindow::IsOpen());
    EXPECT_EQ(engine::Platform::Prefs().GetInt(Gdpr::consentKey), 0);
    EXPECT_FALSE(Gdpr::IsTrackingAllowed());
}

// The packaged popup asks in the player's language: every label from that language's column, an
// Arabic one laid out right to left, the others left to right.
TEST_F(ConsentTest, ThePopupAsksInArabicRightToLeftAndInTheOtherLanguagesLeftToRight)
{
    // The text is decoded first because the range is one of code points, not bytes. One character
    // of the Arabic block is enough, so a label that mixes scripts counts as Arabic.
    auto isArabic = [](const std::string& text) {
        const std::u32string codePoints = engine::Utf8::Decode(text);
        return std::any_of(codePoints.begin(), codePoints.end(), [](char32_t c) { return c >= 0x0600 && c <= 0x06FF; });
    };
    struct Case {
        const char* code;
        bool arabic;
        engine::ui::TextDirection direction;
        const char* title;
    };
    // "ar_EG" expects the same title as "ar", the closest column. The French title is split into
    // two literals because a hex escape takes in every hex digit that follows, and "e" is one.
    const Case cases[] = {
        { "ar", true, engine::ui::TextDirection::RightToLeft, "\xD8\xAE\xD8\xB5\xD9\x88\xD8\xB5\xD9\x8A\xD8\xAA\xD9\x83" },
        { "ar_EG", true, engine::ui::TextDirection::RightToLeft, "\xD8\xAE\xD8\xB5\xD9\x88\xD8\xB5\xD9\x8A\xD8\xAA\xD9\x83" },
        { "fr", false, engine::ui::TextDirection::LeftToRight,
            "Votre vie priv\xC3\xA9"
            "e" },
        { "en", false, engine::ui::TextDirection::LeftToRight, "Your privacy" },
    };
    for (const Case& entry : cases) {
        SCOPED_TRACE(entry.code);
        GdprConsentPopupWindow::Show(entry.code, [](bool) { });
        GdprConsentPopupWindow* popup = Popup();
        ASSERT_NE(popup, nullptr);
        EXPECT_EQ(popup->TitleLabel->text(), entry.title);
        for (engine::ui::Text* label : { popup->TitleLabel.Get(), popup->MessageLabel.Get(), popup->AgeLabel.Get(),
                 popup->PrivacyButtonLabel.Get(), popup->YesButtonLabel.Get(), popup->NoButtonLabel.Get() }) {
            ASSERT_NE(label, nullptr);
            EXPECT_FALSE(label->text().empty()) << label->gameObject().Name();
            // Checked for each label, so a single text left in another language fails the Arabic
            // cases, and a stray Arabic one fails the rest.
            EXPECT_EQ(isArabic(label->text()), entry.arabic) << label->gameObject().Name() << ": " << label->text();
            EXPECT_EQ(label->direction(), entry.direction) << label->gameObject().Name();
        }
        // Closes this popup and lets a frame remove it before the next case, since Popup()
        // searches by name and could otherwise find the old one.
        popup->NoButtonClicked();
        Frame();
    }
}

TEST_F(ConsentTest, AnAnsweredInstallationIsNotAskedAgainNorIsTheServiceAsked)
{
    // Both keys must be stored before Launch, which starts Gdpr: together they say that consent
    // applies and was given.
    engine::Platform::Prefs().SetInt(Gdpr::isApplicableKey, 1);
    engine::Platform::Prefs().SetInt(Gdpr::consentKey, 1);
    ASSERT_TRUE(_standIns->SetFault("consent", "status500"));
    EXPECT_EQ(Launch(), true);
    EXPECT_FALSE(GdprConsentPopupWindow::IsOpen());
    ASSERT_TRUE(_standIns->SetFault("consent", "applicable"));
}

TEST_F(ConsentTest, WhereConsentDoesNotApplyTrackingIsAllowedWithoutAsking)
{
    ASSERT_TRUE(_standIns->SetFault("consent", "not-applicable"));
    EXPECT_EQ(Launch(), true);
    EXPECT_FALSE(Gdpr::IsGdprApplicable());
    // The true answer is not a consent given by the player, so no prompt may be on record.
    EXPECT_FALSE(Gdpr::DidPromptForGdprConsent());
}

// Every failure stores "applicable", so the player is asked.
class FailedConsentCheckTest : public ConsentTest, public ::testing::WithParamInterface<const char*> { };

TEST_P(FailedConsentCheckTest, TakesTheFailurePathAndAsks)
{
    ASSERT_TRUE(_standIns->SetFault("consent", GetParam()));
    // Launch also returns no answer when its wait runs out, so the check that the popup is open is
    // needed beside it.
    EXPECT_EQ(Launch(), std::nullopt);
    EXPECT_TRUE(GdprConsentPopupWindow::IsOpen());
    EXPECT_EQ(engine::Platform::Prefs().GetInt(Gdpr::isApplicableKey), 1);
    ASSERT_TRUE(_standIns->SetFault("consent", "applicable"));
}

INSTANTIATE_TEST_SUITE_P(Consent, FailedConsentCheckTest, ::testing::Values("status500", "no-field", "not-json", "refused"),
    [](const ::testing::TestParamInfo<const char*>& info) {
        // GoogleTest allows only letters, digits and underscores in these names, so "no-field"
        // becomes "nofield". The names must still differ once the hyphens are gone.
        std::string name = info.param;
        std::erase(name, '-');
        return name;
    });

TEST_F(ConsentTest, ASlowServiceIsGivenUpAfterFiveSeconds)
{
    ASSERT_TRUE(_standIns->SetFault("consent", "slow"));
    auto started = std::chrono::steady_clock::now();
    Gdpr::Initialize();
    ASSERT_TRUE(RunUntil([] { return Gdpr::IsInitialized(); }, std::chrono::seconds(7)));
    auto waited = std::chrono::steady_clock::now() - started;
    // The lower bound leaves a tenth of a second for timer inaccuracy around the five seconds. The
    // upper one lies below the seven seconds RunUntil may take.
    EXPECT_GE(waited, std::chrono::milliseconds(4900));
    EXPECT_LT(waited, std::chrono::milliseconds(6500));
    EXPECT_TRUE(Gdpr::IsGdprApplicable());
    ASSERT_TRUE(_standIns->SetFault("consent", "applicable"));
}

// Headless frames outrun the wall clock (five seconds of them in a few milliseconds); with the run's
// wall-clock floor the question still waits for the reply for five seconds of real time.
TEST_F(ConsentTest, FramesThatOutrunTheWallClockStillWaitForTheReply)
{
    engine::NetworkDeadline::SetWallClockFloor(true);
    ASSERT_TRUE(_standIns->SetFault("consent", "slow"));
    Gdpr::Initialize();
    // Six frames of one second each pass the five-second limit in frame time while hardly any real
    // time goes by.
    for (int i = 0; i < 6; ++i)
        Frame(1);
    EXPECT_FALSE(Gdpr::IsInitialized()) << "given up on the frames' time alone";
    // The held reply goes out as "not applicable", which only an answer read can store.
    ASSERT_TRUE(_standIns->SetFault("consent", "not-applicable"));
    ASSERT_TRUE(RunUntil([] { return Gdpr::IsInitialized(); }, std::chrono::seconds(8)));
    EXPECT_FALSE(Gdpr::IsGdprApplicable());
    ASSERT_TRUE(_standIns->SetFault("consent", "applicable"));
}

TEST_F(ConsentTest, BeforeInitialisationTheAnswersAreNotKnown)
{
    EXPECT_FALSE(Gdpr::IsInitialized());
    // Asking for an answer too early throws, while IsConsentPromptRequired just says false.
    // Callers have to check IsInitialized before using the two that throw.
    EXPECT_THROW(Gdpr::IsGdprApplicable(), std::logic_error);
    EXPECT_THROW(Gdpr::IsTrackingAllowed(), std::logic_error);
    EXPECT_FALSE(Gdpr::IsConsentPromptRequired());
}

TEST_F(ConsentTest, WithoutItsTemplateThePopupAnswersFalseInsteadOfNever)
{
    // The run's data folder does not hold the popup's template, so Show cannot build the window.
    // The callback must have been called by the time Show returns, as no frame runs in between.
    TestRun::Current().UseAssets(TestRun::Current().dataFolder());
    std::optional<bool> answer;
    GdprConsentPopupWindow::Show([&answer](bool allowed) { answer = allowed; });
    EXPECT_EQ(answer, false);
    EXPECT_FALSE(GdprConsentPopupWindow::IsOpen());
}

TEST_F(ConsentTest, ACallbackBoundToAGoneCallerIsDropped)
{
    // With "does not apply" stored there is no popup to wait for, so the callbacks depend on the
    // initialization alone.
    engine::Platform::Prefs().SetInt(Gdpr::isApplicableKey, 0);
    int calls = 0;
    engine::GameObject& caller = engine::GameObject::Create("Caller");
    GdprConsentPopupWindow::ShowIfRequired(GdprConsentPopupWindow::Callback::Bound(caller, [&calls](bool) { ++calls; }));
    GdprConsentPopupWindow::ShowIfRequired([&calls](bool) { calls += 10; });
    // The caller has to go while its callback is still waiting, that is, before Initialize. The
    // two callbacks add 1 and 10, so a total of 10 means that only the unbound one ran, and ran
    // once.
    engine::DestroyImmediate(caller);
    Gdpr::Initialize();
    Frame();
    EXPECT_EQ(calls, 10);
}

} // namespace

namespace {

TEST(UrlOpenerTest, OpensHttpsAddressesOnly)
{
    EXPECT_TRUE(engine::UrlOpener::IsOpenable("https://www.orrimark.example/privacy-policy"));
    // Covers other schemes, https without a host, and addresses with a space, a line break or a
    // leading dash.
    for (const char* refused : { "http://example.test/", "file:///etc/passwd", "https://", "javascript:alert(1)",
             "https://a.test/ --new-window", "https://a.test/\nx", "-https://a.test/" }) {
        SCOPED_TRACE(refused);
        EXPECT_FALSE(engine::UrlOpener::IsOpenable(refused));
        // Open has to refuse by itself, without relying on the caller to ask IsOpenable first. The
        // accepted address above is not passed to it.
        EXPECT_FALSE(engine::DesktopUrlOpener().Open(refused));
    }
}

} // namespace
