/*
 * Runs the phone's camera app against a recording share service, so no share sheet opens. Tests
 * open the app through the phone, hand it blank textures as finished photos and click on the panel
 * that appears for them. A share takes two steps: a choice begins it, and the tap on the
 * completion page settles it and pays. Currency, gifts, messages and visible objects are compared
 * around those steps. Further tests cover the ways out of the app, a failed capture, and the view
 * and zoom controls.
 */
#include "phone/apps/camera/PhoneCameraScreen.h"
#include "phone/apps/camera/PhoneCameraScreenCapturedPanel.h"
#include "phone/apps/camera/PhotoShareService.h"
#include "phone/apps/home/PhoneHomeScreen.h"
#include "tests/phone/PhoneTest.h"
#include "tests/phone/TextFit.h"
#include "world/photo/ScreenshotRegion.h"
#include "world/photo/ScreenshotRegionManager.h"

#include "data/progression/GoalManager.h"
#include "data/progression/ItemReceipt.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/text/Text.h"
#include "engine/ui/widgets/Image.h"
#include "engine/ui/widgets/RawImage.h"
#include "engine/ui/widgets/Slider.h"
#include "foundation/messaging/Messenger.h"
#include "phone/buttons/BasicPhoneButton.h"
#include "phone/stack/PhoneScreenHeaderBar.h"

#include <algorithm>
#include <cmath>
#include <memory>

namespace {

using PhoneUI::Camera::PhoneCameraScreen;
using PhoneUI::Camera::PhoneCameraScreenCapturedPanel;

// The share sheet as the camera app sees it: records each share and answers it with `succeed`.
class RecordingShareService final : public PhotoShareService {
public:
    // Holds one open share at a time: a new one overwrites the callback and the current id, after
    // which the earlier share can no longer complete. Ids count up from 1, which leaves 0 to mean
    // that none is open.
    std::uint64_t BeginShare(const std::string& message, const engine::Texture*, const std::filesystem::path& path, ShareReward reward,
        ShareCallbackHandler callback) override
    {
        messages.push_back(message);
        paths.push_back(path.string());
        rewards.push_back(reward);
        _callback = std::move(callback);
        return _current = ++_last;
    }
    bool CompleteShare(std::uint64_t shareId) override
    {
        // A replaced or already settled id is refused without touching the open share. After
        // shares 1 and 2 have begun, completing 1 returns false and 2 stays open.
        if (shareId != _current)
            return false;
        // The share is cleared and its callback moved out before the call, so a callback that
        // begins another share does not have the new one wiped afterwards.
        _current = 0;
        ShareCallbackHandler callback = std::move(_callback);
        // The panel that began the share may be gone by now. Its answer is then dropped, but the
        // share still counts as completed.
        if (callback && callback.IsOwnerAlive())
            callback(succeed);
        return true;
    }
    // `kept` applies to the open share alone; for other ids the answer is true.
    bool PhotoKept(std::uint64_t shareId) const override { return shareId != _current || kept; }

    // Read when a share is completed, not when it begins, so a test can still change the answer in
    // between.
    bool succeed = true;
    bool kept = true;
    // The three lists grow together: the same index in each belongs to the same share.
    std::vector<std::string> messages, paths;
    std::vector<ShareReward> rewards;

private:
    ShareCallbackHandler _callback;
    std::uint64_t _current = 0, _last = 0;
};

class CameraAppTest : public PhoneTest {
protected:
    void SetUp() override
    {
        PhoneTest::SetUp();
        // Installed before the phone is made, so that whatever is created with it already finds
        // the recorder.
        PhotoShareService::Install(&shares);
        // Both handlers are kept as members because TearDown needs the same ones to leave the
        // events.
        _gifts = engine::Event<>::HandlerType([this] { ++giftWindows; });
        Messenger::UI_ShowGiftReceived.Join(_gifts);
        // A stars receipt is stored as its count and other kinds as -1, so comparing with a list
        // of star amounts also fails on a receipt of the wrong kind.
        _items = engine::Event<const ItemReceipt&>::HandlerType(
            [this](const ItemReceipt& receipt) { items.push_back(receipt.ItemType() == ItemReceipt::Type::Stars ? receipt.Count() : -1); });
        Messenger::UI_ShowItemInHUD.Join(_items);
        phone = &MakePhone();
        Frame();
    }
    void TearDown() override
    {
        // The handlers capture this fixture, while the messenger's events outlive it; left joined,
        // they would be called on a destroyed object.
        Messenger::UI_ShowGiftReceived.Leave(_gifts);
        Messenger::UI_ShowItemInHUD.Leave(_items);
        PhotoShareService::Remove(&shares);
        PhoneTest::TearDown();
    }

    PhoneCameraScreen& OpenCamera()
    {
        phone->ShowCamera();
        Frames(60);
        PhoneCameraScreen* screen = phone->gameObject().GetComponentInChildren<PhoneCameraScreen>();
        // An ASSERT cannot be used in a function that returns a value, so a missing screen is
        // reported here without stopping the test.
        EXPECT_NE(screen, nullptr);
        return *screen;
    }

    // A photo as the compositor hands it over.
    PhoneCameraScreenCapturedPanel& Photo(PhoneCameraScreen& screen, const std::string& path)
    {
        // Skips the shutter and hands over an 8 by 8 texture directly, so it works in a scene
        // without a photo camera. The counts before and after prove that exactly one panel was
        // added, and the last one in the list is taken as the new one.
        const int before = static_cast<int>(Panels(screen).size());
        screen.OnPictureCaptured(std::make_unique<engine::Texture2D>(8, 8, false), path);
        std::vector<PhoneCameraScreenCapturedPanel*> panels = Panels(screen);
        EXPECT_EQ(static_cast<int>(panels.size()), before + 1);
        return *panels.back();
    }

    static std::vector<PhoneCameraScreenCapturedPanel*> Panels(PhoneCameraScreen& screen)
    {
        return screen.gameObject().GetComponentsInChildren<PhoneCameraScreenCapturedPanel>(false);
    }

    static engine::GameObject* Named(engine::Transform& within, const std::string& name)
    {
        // Searches depth first, testing a child before going below it; the starting object itself
        // is not matched. Where several objects share a name the first found wins, so callers
        // should start as low in the tree as they can, for example at a panel instead of the
        // screen.
        for (int i = 0; i < within.childCount(); ++i) {
            engine::Transform& child = within.GetChild(i);
            if (child.gameObject().Name() == name)
                return &child.gameObject();
            if (engine::GameObject* found = Named(child, name))
                return found;
        }
        return nullptr;
    }

    static bool Shown(engine::Component& within, const std::string& name)
    {
        if (engine::GameObject* found = Named(within.gameObject().transform(), name))
            return found->activeInHierarchy();
        // A missing name fails the test outright. Otherwise a renamed object would return false
        // and quietly satisfy the checks that something is hidden.
        ADD_FAILURE() << "no object " << name;
        return false;
    }

    Phone* phone = nullptr;
    RecordingShareService shares;
    int giftWindows = 0;
    std::vector<int> items;

private:
    engine::Event<>::HandlerType _gifts;
    engine::Event<const ItemReceipt&>::HandlerType _items;
};

TEST_F(CameraAppTest, BackClosesThePhoneFromTheHudAndReturnsHomeFromInside)
{
    PhoneCameraScreen& fromHud = OpenCamera();
    EXPECT_FALSE(PhoneCameraScreen::ReturnIsHome());
    fromHud.OnBackButtonPressed();
    Frames(90);
    EXPECT_FALSE(phone->IsShowing());

    phone->ShowHome();
    Frames(60);
    // The flag is static, so it belongs to no particular screen, and it has to be set before the
    // camera is entered from home. The first half of the test reached the camera from the HUD,
    // where it was false.
    PhoneCameraScreen::SetReturnIsHome(true);
    phone->ScreenManager()->GoToScreen(PhoneScreen::Camera, true);
    Frames(30);
    // Looked up again, since `fromHud` was obtained during the earlier visit.
    PhoneCameraScreen* fromHome = phone->gameObject().GetComponentInChildren<PhoneCameraScreen>();
    ASSERT_NE(fromHome, nullptr);
    fromHome->OnBackButtonPressed();
    Frames(30);
    EXPECT_TRUE(phone->IsShowing());
    AbstractPhoneScreen* current = phone->ScreenManager()->CurrentScreen();
    ASSERT_NE(current, nullptr);
    EXPECT_NE(dynamic_cast<PhoneUI::Home::PhoneHomeScreen*>(current), nullptr) << "back went home";
}

TEST_F(CameraAppTest, AFailedCaptureFreesTheShutterAndTellsThePlayer)
{
    PhoneCameraScreen& screen = OpenCamera();
    // Goal values are compared with this starting count, so the test does not depend on what the
    // save already holds.
    const int taken = GoalManager::GetGoalValue(GoalType::Social_Photos_Taken);
    engine::LogCapture log;
    // This scene has no photo camera: the capture fails at once.
    screen.OnCaptureClicked();
    // No frame has run since the click, so the failure has to be handled inside OnCaptureClicked
    // itself.
    EXPECT_FALSE(screen.IsCapturing()) << "the shutter works again";
    EXPECT_TRUE(Shown(screen, "Status")) << "the player is told";
    // In the language's own direction, as every term the phone shows.
    ASSERT_TRUE(Localizer::TrySetLanguage(Localizer::GetLanguageIndex("Arabic")));
    // The language changes while the status is already showing, so the visible text has to pick up
    // both the new term and its direction.
    Frame();
    const engine::ui::Text* status = TextAt(screen.transform(), "Status");
    ASSERT_NE(status, nullptr);
    EXPECT_EQ(status->direction(), engine::ui::TextDirection::RightToLeft);
    EXPECT_EQ(status->text(), Localizer::GetTerm("phone/camera/capture_failed"));
    EXPECT_EQ(GoalManager::GetGoalValue(GoalType::Social_Photos_Taken), taken + 1) << "the tap counts whatever the result";
    EXPECT_TRUE(Panels(screen).empty());
    screen.OnCaptureClicked();
    EXPECT_EQ(GoalManager::GetGoalValue(GoalType::Social_Photos_Taken), taken + 2) << "and the next tap is taken";
}

TEST_F(CameraAppTest, AGiftShareShowsTheGiftWindowAndTheOtherChoicesStopAfterTheFirst)
{
    PhoneCameraScreen& screen = OpenCamera();
    // The rewarded choices depend on the share cooldown not running, so the test stops here if it
    // is.
    ASSERT_TRUE(PlayerData::Data().IsRewardShareReady());
    EXPECT_TRUE(Shown(screen, "RewardAvailable"));
    PhoneCameraScreenCapturedPanel& panel = Photo(screen, "/photos/share_1.png");
    EXPECT_TRUE(Shown(panel, "ShareForRewards"));
    EXPECT_FALSE(Shown(panel, "ShareForNothing"));
    EXPECT_EQ(Count("camera_flash"), 1);
    const int gifts = PlayerData::Data().GiftsOwned();

    // Three clicks in a row with no frame between them: the gift choice goes through, while the
    // close and the stars choice must be ignored. The list of rewards below, with its single
    // entry, proves it.
    panel.OnShareForGiftClick();
    panel.OnCloseClick();
    panel.OnShareForStarsClick();
    EXPECT_FALSE(panel.IsClosing()) << "back does nothing after a choice";
    ASSERT_EQ(shares.rewards, std::vector<ShareReward> { ShareReward::Gift });
    EXPECT_EQ(shares.paths.front(), "/photos/share_1.png");
    EXPECT_EQ(shares.messages.front(), screen.ShareText());
    // rfind with position 0 can match at the very start and nowhere else, so this checks that the
    // message begins with these words.
    EXPECT_EQ(shares.messages.front().rfind("I'm Playing @", 0), 0u);
    // The completion page appears before the share is settled, and its picture follows the reward
    // that was asked for.
    EXPECT_TRUE(Shown(panel, "ShareComplete"));
    EXPECT_TRUE(Shown(panel, "Gift"));
    EXPECT_FALSE(Shown(panel, "Star"));
    EXPECT_FALSE(Shown(panel, "Checkmark"));

    // The service starts the cooldown on a counted rewarded share; the panel pays.
    PlayerData::Data().RegisterShareRewarded();
    // This tap completes the share with the service, and the gift is granted on the successful
    // answer that comes back through the callback.
    panel.OnShareCompleteClick();
    EXPECT_EQ(PlayerData::Data().GiftsOwned(), gifts + 1);
    // The saved copy has to agree with the live data straight after the tap, so the gift cannot
    // wait for some later save.
    EXPECT_EQ(Saved().GiftsOwned(), gifts + 1);
    EXPECT_EQ(giftWindows, 1);
    EXPECT_TRUE(panel.IsClosing());
    EXPECT_FALSE(Shown(screen, "RewardAvailable")) << "the hint follows the cooldown when the panel closes";
    EXPECT_TRUE(Shown(screen, "RewardUnavailable"));
    Frames(15);
    EXPECT_TRUE(Panels(screen).empty()) << "gone after its fade";

    // Inside the cooldown only the plain share is offered.
    PhoneCameraScreenCapturedPanel& next = Photo(screen, "/photos/share_2.png");
    EXPECT_FALSE(Shown(next, "ShareForRewards"));
    EXPECT_TRUE(Shown(next, "ShareForNothing"));
}

// The contrast of two opaque colours as the web's accessibility guidelines reckon it: 1 (none) to 21.
float Contrast(glm::vec3 first, glm::vec3 second)
{
    // Luminance is a weighted sum of linear light, so each channel is first taken off its gamma
    // curve: a straight line for the darkest values, a power curve above. The weights add up to 1,
    // which puts white at 1 and black at 0.
    auto luminance = [](glm::vec3 colour) {
        auto linear = [](float value) { return value <= 0.04045f ? value / 12.92f : std::pow((value + 0.055f) / 1.055f, 2.4f); };
        return 0.2126f * linear(colour.r) + 0.7152f * linear(colour.g) + 0.0722f * linear(colour.b);
    };
    // The offset avoids dividing by zero for black and sets the top of the scale: white on black
    // gives 1.05 / 0.05 = 21, and equal colours give 1.
    const float a = luminance(first) + 0.05f;
    const float b = luminance(second) + 0.05f;
    // The lighter colour is divided by the darker, so the order of the arguments does not matter.
    return std::max(a, b) / std::min(a, b);
}

// Whether `object` lies under a component of type T (itself included).
template<typename T> bool Under(const engine::GameObject& object)
{
    // Walks from the object itself up through its parents and ends at the root, whose parent is
    // null.
    for (const engine::Transform* at = &object.transform(); at; at = at->parent())
        if (at->gameObject().GetComponent<T>())
            return true;
    return false;
}

// A photo's panel stands where the camera's controls are: while it shows, only the page, the
// viewfinder and the header bar lie under its dim, and the controls come back when it closes. The
// panel's lines (those not on a button) stand out from the dim as the guidelines ask of text.
TEST_F(CameraAppTest, APhotosPanelLiesOverThePageAloneAndItsLinesStandOutFromTheDim)
{
    PhoneCameraScreen& screen = OpenCamera();
    const char* controls[] = { "Button_ViewPrevious", "Button_ViewNext", "ZoomSlider", "Button_ZoomOut", "Button_ZoomIn", "Button_Capture",
        "RewardAvailable" };
    for (const char* name : controls)
        EXPECT_TRUE(Shown(screen, name)) << name;
    PhoneCameraScreenCapturedPanel& panel = Photo(screen, "/photos/a.png");
    Frame();
    for (engine::ui::Graphic* graphic : screen.gameObject().GetComponentsInChildren<engine::ui::Graphic>()) {
        const engine::GameObject& object = graphic->gameObject();
        // The page is recognised by the address of the screen's own object, the viewfinder by its
        // name; renaming the viewfinder would make it count as a stray control.
        const bool page = &object == &screen.gameObject() || object.Name() == "View";
        // Adds a failure instead of stopping, so one run names all the objects that still show.
        if (!page && !Under<PhoneCameraScreenCapturedPanel>(object) && !Under<PhoneScreenHeaderBar>(object))
            ADD_FAILURE() << object.Name() << " shows under the photo's panel";
    }

    const engine::ui::Image* dim = panel.transform().Find("Dim")->gameObject().GetComponent<engine::ui::Image>();
    const engine::ui::Image* pageImage = screen.gameObject().GetComponent<engine::ui::Image>();
    ASSERT_NE(dim, nullptr);
    ASSERT_NE(pageImage, nullptr);
    const engine::Texture2D* dimTexture = dim->sprite() ? dim->sprite()->texture() : nullptr;
    ASSERT_NE(dimTexture, nullptr);
    // The middle texel is taken as the colour of the whole dim, away from whatever the sprite's
    // edges hold.
    const glm::vec4 texel = dimTexture->GetPixel(dimTexture->width() / 2, dimTexture->height() / 2).ToColor();
    const glm::vec4 dimColour = texel * dim->color();
    // Lays the dim over the page by its alpha to get the opaque colour that Contrast needs. At an
    // alpha of 0.75, a quarter of the page's colour would still come through.
    const glm::vec3 underLines = glm::mix(glm::vec3(pageImage->color()), glm::vec3(dimColour), dimColour.a);
    int lines = 0;
    for (const engine::ui::Text* text : panel.gameObject().GetComponentsInChildren<engine::ui::Text>(true)) {
        // A button's text stands on the button's own image, so the colour worked out above is not
        // its background.
        if (Under<BasicPhoneButton>(text->gameObject()))
            continue;
        ++lines;
        // 4.5 is the minimum contrast the guidelines set for text of ordinary size.
        EXPECT_GE(Contrast(glm::vec3(text->color()), underLines), 4.5f)
            << text->gameObject().Name() << " of " << text->transform().parent()->gameObject().Name();
    }
    // Keeps the loop from passing merely because it found no text. A line added to the panel has
    // to be counted here too.
    EXPECT_EQ(lines, 4) << "three titles and the photo's not-kept line";

    // They wait for the last of two panels.
    PhoneCameraScreenCapturedPanel& second = Photo(screen, "/photos/b.png");
    panel.OnCloseClick();
    Frames(15);
    EXPECT_FALSE(Shown(screen, "Button_Capture")) << "the second photo still shows";
    second.OnCloseClick();
    Frames(15);
    for (const char* name : controls)
        EXPECT_TRUE(Shown(screen, name)) << name << " is back";
}

TEST_F(CameraAppTest, StarsAreAddedOnSuccessAndAFailedShareOnlyPlaysItsSound)
{
    PhoneCameraScreen& screen = OpenCamera();
    const int stars = PlayerData::Data().Currency();
    PhoneCameraScreenCapturedPanel& failed = Photo(screen, "/photos/a.png");
    // The failure comes to light at the completion tap; until then the share begins and shows its
    // page like any other.
    shares.succeed = false;
    failed.OnShareForStarsClick();
    failed.OnShareCompleteClick();
    EXPECT_EQ(PlayerData::Data().Currency(), stars);
    EXPECT_EQ(Count("share_fail"), 1);
    EXPECT_TRUE(items.empty());
    EXPECT_TRUE(failed.IsClosing());

    // The same service serves the next photo, so a failed share must leave it free to begin
    // another.
    shares.succeed = true;
    PhoneCameraScreenCapturedPanel& paid = Photo(screen, "/photos/b.png");
    paid.OnShareForStarsClick();
    EXPECT_TRUE(Shown(paid, "Star"));
    paid.OnShareCompleteClick();
    EXPECT_EQ(PlayerData::Data().Currency(), stars + PhoneCameraScreenCapturedPanel::SHARE_STARS);
    // Exactly one receipt, from the paid share; the failed one before it must not have sent any.
    EXPECT_EQ(items, std::vector<int> { PhoneCameraScreenCapturedPanel::SHARE_STARS });
}

// A photo the share could not save where the player finds it is told on the completion page; the
// share itself is decided and paid as any other.
TEST_F(CameraAppTest, AShareWhosePhotoWasNotSavedTellsThePlayerAndStillPays)
{
    PhoneCameraScreen& screen = OpenCamera();
    for (bool kept : { true, false }) {
        shares.kept = kept;
        // Read again in each round, because the round before has already paid its stars.
        const int stars = PlayerData::Data().Currency();
        PhoneCameraScreenCapturedPanel& panel = Photo(screen, "/photos/c.png");
        EXPECT_FALSE(Shown(panel, "PhotoNotKept"));
        panel.OnShareForStarsClick();
        // Checked while the share is still open, because the recorder reports a lost photo for the
        // open share alone.
        Frame();
        EXPECT_EQ(Shown(panel, "PhotoNotKept"), !kept) << (kept ? "saved" : "not saved");
        panel.OnShareCompleteClick();
        EXPECT_EQ(PlayerData::Data().Currency(), stars + PhoneCameraScreenCapturedPanel::SHARE_STARS) << "paid either way";
        // Gives this round's panel time to close before the next photo comes in.
        Frames(30);
    }
}

TEST_F(CameraAppTest, APanelWhoseShareWasReplacedPaysNothingAndCloses)
{
    PhoneCameraScreen& screen = OpenCamera();
    PhoneCameraScreenCapturedPanel& first = Photo(screen, "/photos/a.png");
    PhoneCameraScreenCapturedPanel& second = Photo(screen, "/photos/b.png");
    const int gifts = PlayerData::Data().GiftsOwned();
    const int stars = PlayerData::Data().Currency();
    // The two shares ask for different rewards, so a payment that goes astray shows up in one
    // counter or the other.
    first.OnShareForGiftClick();
    second.OnShareForStarsClick();
    // The second share has taken over the service, so completing the first one's id is refused and
    // its panel closes without being paid.
    first.OnShareCompleteClick();
    EXPECT_TRUE(first.IsClosing());
    EXPECT_EQ(PlayerData::Data().GiftsOwned(), gifts) << "the first panel's tap does not pay the second's share";
    EXPECT_EQ(PlayerData::Data().Currency(), stars);
    EXPECT_FALSE(second.IsClosing());
    // The refused tap left this share open, so it can still be completed and pays its own reward,
    // not the first panel's gift.
    second.OnShareCompleteClick();
    EXPECT_EQ(PlayerData::Data().Currency(), stars + PhoneCameraScreenCapturedPanel::SHARE_STARS);
    EXPECT_EQ(PlayerData::Data().GiftsOwned(), gifts);
}

TEST_F(CameraAppTest, PhotoModeFollowsTheAppAndTheZoomButtonsStepTheSlider)
{
    engine::GameObject& views = engine::GameObject::Create("ScreenshotRegionManager");
    for (const char* name : { "Focus", "Scene", "Side" })
        engine::GameObject::Create(name, views.transform()).AddComponent<ScreenshotRegion>();
    // Added once its three regions exist as children; the count that follows proves that it found
    // them.
    ScreenshotRegionManager& photo = views.AddComponent<ScreenshotRegionManager>();
    ASSERT_EQ(photo.RegionCount(), 3);
    // Moves the view and the zoom off the values the app should start with, so the checks after
    // opening prove a reset and not just untouched defaults.
    photo.IncrementViewIndex(1);
    photo.SetZoomAmount(0.3f);

    PhoneCameraScreen& screen = OpenCamera();
    EXPECT_NE(photo.CurrentState(), ScreenshotRegionManager::State::Waiting) << "photo mode engaged";
    EXPECT_EQ(photo.CurrentRegionIndex(), 0) << "the app starts on the first view";
    EXPECT_FLOAT_EQ(photo.ZoomAmount(), 1);
    engine::ui::Slider* slider = screen.gameObject().GetComponentInChildren<engine::ui::Slider>();
    ASSERT_NE(slider, nullptr);
    EXPECT_FLOAT_EQ(slider->value(), 1);

    screen.OnViewPreviousClicked();
    // With three views, going back from 0 lands on 2, and going forward from 2 lands on 0 again.
    EXPECT_EQ(photo.CurrentRegionIndex(), 2) << "the views wrap round";
    screen.OnViewNextClicked();
    EXPECT_EQ(photo.CurrentRegionIndex(), 0);

    slider->SetValue(0.95f);
    EXPECT_FLOAT_EQ(photo.ZoomAmount(), 0.95f) << "the slider sets the zoom";
    // 0.95 plus the step would exceed 1 and is held there. The step back then starts from 1 and
    // gives 0.9, which shows that the excess is not remembered.
    screen.AddZoom(PhoneCameraScreen::ZOOM_STEP);
    EXPECT_FLOAT_EQ(photo.ZoomAmount(), 1) << "clamped";
    EXPECT_FLOAT_EQ(slider->value(), 1) << "the slider follows";
    screen.AddZoom(-PhoneCameraScreen::ZOOM_STEP);
    EXPECT_NEAR(slider->value(), 0.9f, 1e-6f);

    screen.OnBackButtonPressed();
    Frames(90);
    // After 90 frames the camera may still be flying back or may already have arrived, so both
    // states are accepted.
    EXPECT_TRUE(photo.CurrentState() == ScreenshotRegionManager::State::Disengaging
        || photo.CurrentState() == ScreenshotRegionManager::State::Waiting)
        << "leaving the app flies the camera home";
}

TEST_F(CameraAppTest, AnUnconfiguredRewardIsLoggedAndShowsTheCheckmark)
{
    PhoneCameraScreen& screen = OpenCamera();
    PhoneCameraScreenCapturedPanel& panel = Photo(screen, "/photos/a.png");
    engine::LogCapture log;
    // Called directly with a value that none of the share choices passes. The error names it by
    // its number, and the page falls back to the checkmark so that the player still sees a
    // finished share.
    panel.ShowCompletePanel(static_cast<ShareReward>(9), {});
    EXPECT_TRUE(log.ContainsExactly(engine::LogLevel::Error, "[PhoneCameraScreenCapturedPanel] ShareReward.9 has not been configured"));
    EXPECT_TRUE(Shown(panel, "Checkmark"));
    EXPECT_FALSE(Shown(panel, "Gift"));
}

} // namespace
