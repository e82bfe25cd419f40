/*
 * Fills the home screen from the player's save and turns its buttons into moves to other screens.
 * OnFirstFrame does the one-time work: it starts the first-open message, joins the buttons and
 * writes the level, experience and badges. After that OnFrame follows only the text direction and
 * the player's name; the other values are not refreshed there. App buttons reach the screen
 * manager through Wire, while camera, achievements, return and name editing have handlers of their
 * own because they do more than, or something other than, a plain move.
 */
#include "phone/apps/home/PhoneHomeScreen.h"

#include "phone/apps/home/PhoneHomeScreenAppButton.h"
#include "phone/apps/home/PhoneHomeScreenIconNumber.h"
#include "phone/apps/home/PhoneHomeScreenNameModal.h"
#include "phone/buttons/BasicPhoneButton.h"
#include "phone/shell/Phone.h"
#include "phone/stack/PhoneCameraReturn.h"
#include "phone/stack/PhoneScreenManager.h"

#include "data/progression/GoalManager.h"
#include "data/progression/PlayerProgressData.h"
#include "data/save/PlayerData.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/ui/core/RectTransform.h"
#include "engine/ui/text/Text.h"
#include "engine/ui/widgets/Image.h"
#include "hud/messages/TextMessageManager.h"
#include "localisation/GlyphWarmup.h"
#include "localisation/Localizer.h"
#include "localisation/OutsideText.h"

#include <algorithm>
#include <string>
#include <vector>

namespace PhoneUI::Home {

int PhoneHomeScreen::GiftCount() { return PlayerData::Data().GiftsOwned(); }

int PhoneHomeScreen::GoalCount() { return GoalManager::GetReadyCount(); }

// Readiness is a yes or no, so the badge shows 1 or 0.
int PhoneHomeScreen::PhotoShareRewardCount() { return PlayerData::Data().IsRewardShareReady() ? 1 : 0; }

namespace {

void SetText(const engine::Ref<engine::ui::Text>& text, const std::string& value)
{
    // A text missing from the layout is skipped, so callers need no check of their own.
    if (engine::ui::Text* target = text.Get())
        target->SetText(value);
}

} // namespace

// Mirrors the level row whenever the text direction changes. Mirroring twice restores the row, so
// the same pass serves both directions, and _levelRowMirrored records which way it stands now.
void PhoneHomeScreen::FollowLanguageDirection()
{
    const bool rightToLeft = Localizer::GetTextDirection() == engine::ui::TextDirection::RightToLeft;
    engine::ui::Text* level = _levelTextCurrent.Get();
    // This runs every frame, so it leaves at once when the row already stands the right way. If
    // the level text or its parent is missing, the flag is left alone and the next frame tries
    // again.
    if (rightToLeft == _levelRowMirrored || !level || !level->transform().parent())
        return;
    _levelRowMirrored = rightToLeft;
    // The row is the level's label, the level, the slash and the maximum, side by side on one line:
    // mirrored within the span they cover, it reads label, level, slash, maximum from the right.
    const float rowY = level->rectTransform().anchoredPosition().y;
    // A sibling belongs to the row when its anchors and height equal those of the level text. The
    // comparison is exact, so an element set even slightly higher or lower is left where it is.
    std::vector<engine::ui::RectTransform*> row;
    for (const auto& child : level->transform().parent()->Children())
        if (auto* element = child->GetComponent<engine::ui::RectTransform>(); element
            && element->anchorMin() == level->rectTransform().anchorMin() && element->anchorMax() == level->rectTransform().anchorMax()
            && element->anchoredPosition().y == rowY)
            row.push_back(element);
    // The left edge, with sizeDelta taken as the width: an element at x 100 with pivot 0.5 and
    // width 40 starts at 80.
    auto leftOf
        = [](const engine::ui::RectTransform& element) { return element.anchoredPosition().x - element.pivot().x * element.sizeDelta().x; };
    // The level text is among its parent's children and matches itself, so the row has a first
    // element. Both ends start at that element's left edge and the loop widens them to cover the
    // whole row.
    float spanLeft = leftOf(*row.front());
    float spanRight = spanLeft;
    for (const engine::ui::RectTransform* element : row) {
        spanLeft = std::min(spanLeft, leftOf(*element));
        spanRight = std::max(spanRight, leftOf(*element) + element->sizeDelta().x);
    }
    for (engine::ui::RectTransform* element : row) {
        // The gap an element had on one side becomes its gap on the other. In a span from 0 to
        // 100, an element from 10 to 30 gets the left edge 0 + 100 - 30 = 70 and so ends at 90.
        // Adding the pivot's share turns that edge back into a position: with pivot 0.5, x becomes
        // 80.
        const float left = spanLeft + spanRight - (leftOf(*element) + element->sizeDelta().x);
        element->SetAnchoredPosition({ left + element->pivot().x * element->sizeDelta().x, rowY });
    }
}

void PhoneHomeScreen::RasteriseGlyphs()
{
    AbstractPhoneScreen::RasteriseGlyphs();
    // The name comes from the save, not from the layout, so its glyphs are prepared separately and
    // in the direction the text uses.
    if (const engine::ui::Text* name = _playerNameText.Get())
        Brackle::Localisation::GlyphWarmup::Text(*name, PlayerData::Data().PlayerName(), name->direction());
}

// A frame in: the message's start writes the save and brings the message box in, more than the frame
// that switches the home screen on can also carry without a hitch.
engine::Routine PhoneHomeScreen::PlayFirstOpenMessage()
{
    co_await engine::WaitFrame {};
    if (TextMessageManager* messages = TextMessageManager::Instance())
        messages->PlayMessageOnce(FIRST_OPEN_MESSAGE);
}

void PhoneHomeScreen::OnFirstFrame()
{
    AbstractPhoneScreen::OnFirstFrame();
    StartRoutine(PlayFirstOpenMessage());

    Wire(_buttonZofs, PhoneScreen::Creatures);
    Wire(_buttonEggs, PhoneScreen::Eggs);
    Wire(_buttonDevices, PhoneScreen::Devices);
    Wire(_buttonRoom, PhoneScreen::Room);
    Wire(_buttonItems, PhoneScreen::Items);
    Wire(_buttonGifts, PhoneScreen::Gifts);
    Wire(_buttonRewards, PhoneScreen::Rewards);
    Wire(_buttonFriends, PhoneScreen::Friends);
    Wire(_buttonSocial, PhoneScreen::Social);
    Wire(_buttonPhotos, PhoneScreen::Photos);
    Wire(_buttonCode, PhoneScreen::Code);
    Wire(_buttonHelp, PhoneScreen::Help);
    Wire(_buttonSettings, PhoneScreen::Settings);
    Wire(_buttonNotifications, PhoneScreen::Notifications);
    Wire(_buttonPlayerAvatarImage, PhoneScreen::Avatar);
    Wire(_buttonPlayerAvatarButton, PhoneScreen::Avatar);
    if (_buttonCamera)
        _buttonCamera->OnClickEvent.Join({ this, &PhoneHomeScreen::OnCameraClicked });
    if (_buttonGameCenter)
        _buttonGameCenter->OnClickEvent.Join({ this, &PhoneHomeScreen::OnAchievementsClicked });
    if (_buttonReturn)
        _buttonReturn->OnClickEvent.Join({ this, &PhoneHomeScreen::OnReturnClicked });
    if (_buttonEditName)
        _buttonEditName->OnClickEvent.Join({ this, &PhoneHomeScreen::OnEditNameClicked });

    FollowLanguageDirection();
    PlayerData& player = PlayerData::Data();
    ShowPlayerName(player.PlayerName());
    if (engine::ui::Image* bar = _experienceBar.Get())
        bar->SetFillAmount(player.PlayerLevelProgress());
    SetText(_levelTextCurrent, std::to_string(player.PlayerLevel()));
    SetText(_levelTextMax, MAX_LEVEL_TEXT);
    SetText(_experienceTextCurrent, std::to_string(player.PlayerLevelExperience()));
    // The maximum is looked up for the next level, not for the one the player has now.
    SetText(_experienceTextMax, std::to_string(PlayerProgressData::GetExperienceNeededForLevel(player.PlayerLevelNext())));

    SetBadge(_giftCount, GiftCount());
    SetBadge(_goalRewardCount, GoalCount());
    SetBadge(_sharePhotoForRewardsCount, PhotoShareRewardCount());
    // These badges have no count worked out here, so zero replaces whatever the layout held. They
    // are listed by address because a braced list of the refs themselves would copy them.
    for (const auto* badge : { &_newZofCount, &_newEggCount, &_newDeviceCount, &_newBackgroundCount, &_newHelpTipsCount, &_newMessageCount,
             &_socialRewardsCount })
        SetBadge(*badge, 0);

    // Both icons are set outright, so the result does not depend on which one the layout had
    // active.
    if (engine::GameObject* icon = _iconGameCenter.Get())
        icon->SetActive(false);
    if (engine::GameObject* icon = _iconGooglePlay.Get())
        icon->SetActive(true);
}

void PhoneHomeScreen::OnFrame()
{
    AbstractPhoneScreen::OnFrame();
    FollowLanguageDirection();
    const std::string& playerName = PlayerData::Data().PlayerName();
    // Comparing with the name last shown picks up a change made anywhere, and skips the fitting
    // while the name stays the same.
    if (playerName != _shownPlayerName)
        ShowPlayerName(playerName);
}

void PhoneHomeScreen::ShowPlayerName(const std::string& playerName)
{
    // Stored before the null check, so a missing text does not bring OnFrame back here on every
    // frame.
    _shownPlayerName = playerName;
    // A long name (the rule allows 24 characters) keeps to its place before the edit button.
    engine::ui::Text* name = _playerNameText.Get();
    if (!name)
        return;
    // Zero means the layout's size has not been read yet. It is read once only, because after a
    // fitted name the text may carry a smaller size, and starting from that would shrink later
    // names further.
    if (_playerNameFontSize == 0)
        _playerNameFontSize = name->fontSize();
    // Passes the layout's size and two thirds of it, for example 30 and 20.
    Brackle::Localisation::OutsideText::ShowFitted(*name, playerName, _playerNameFontSize, _playerNameFontSize * 2 / 3);
}

void PhoneHomeScreen::Wire(const engine::Ref<PhoneHomeScreenAppButton>& button, PhoneScreen app)
{
    // The handler keeps its own copy of app, since the parameter is gone by the time of a click.
    if (PhoneHomeScreenAppButton* target = button.Get())
        target->OnClickEvent.Join(engine::Event<>::HandlerType::Bound(*this, [this, app] {
            // The manager is looked up at the click, not while wiring, so without one the click
            // does nothing.
            if (PhoneScreenManager* manager = ScreenManager.Get())
                manager->GoToScreen(app, true);
        }));
}

void PhoneHomeScreen::OnCameraClicked()
{
    // Set before the move, so the flag is already in place when the camera screen opens.
    PhoneCameraReturn::SetReturnIsHome(true);
    if (PhoneScreenManager* manager = ScreenManager.Get())
        manager->GoToScreen(PhoneScreen::Camera, true);
}

void PhoneHomeScreen::OnAchievementsClicked()
{
    // An empty function would throw if called, so with nothing installed the click has no effect.
    if (const auto& open = *OpenAchievements)
        open();
}

void PhoneHomeScreen::OnReturnClicked()
{
    PhoneScreenManager* manager = ScreenManager.Get();
    // Hides the phone itself instead of moving to another screen. Without a manager there is no
    // way to reach the phone, and the click is ignored.
    if (::Phone* phone = manager ? manager->Phone() : nullptr)
        phone->Hide();
}

void PhoneHomeScreen::OnEditNameClicked()
{
    if (PhoneHomeScreenNameModal* modal = _nameChangeModal.Get())
        modal->Show();
}

void PhoneHomeScreen::SetBadge(const engine::Ref<PhoneHomeScreenIconNumber>& badge, int count)
{
    // A badge the layout leaves out is passed over, so the counts can be set without checks.
    if (PhoneHomeScreenIconNumber* target = badge.Get())
        target->SetCount(count);
}

void PhoneHomeScreen::Fields(engine::FieldVisitor& visitor)
{
    AbstractPhoneScreen::Fields(visitor);
    // The names are plain strings, so renaming a member does not rename the field the visitor
    // sees.
    visitor.Field("_buttonZofs", _buttonZofs);
    visitor.Field("_buttonEggs", _buttonEggs);
    visitor.Field("_buttonDevices", _buttonDevices);
    visitor.Field("_buttonRoom", _buttonRoom);
    visitor.Field("_buttonItems", _buttonItems);
    visitor.Field("_buttonGifts", _buttonGifts);
    visitor.Field("_buttonRewards", _buttonRewards);
    visitor.Field("_buttonSocial", _buttonSocial);
    visitor.Field("_buttonFriends", _buttonFriends);
    visitor.Field("_buttonCamera", _buttonCamera);
    visitor.Field("_buttonPhotos", _buttonPhotos);
    visitor.Field("_buttonCode", _buttonCode);
    visitor.Field("_buttonGameCenter", _buttonGameCenter);
    visitor.Field("_iconGameCenter", _iconGameCenter);
    visitor.Field("_iconGooglePlay", _iconGooglePlay);
    visitor.Field("_buttonReturn", _buttonReturn);
    visitor.Field("_buttonHelp", _buttonHelp);
    visitor.Field("_buttonSettings", _buttonSettings);
    visitor.Field("_buttonNotifications", _buttonNotifications);
    visitor.Field("_buttonPlayerAvatarImage", _buttonPlayerAvatarImage);
    visitor.Field("_buttonPlayerAvatarButton", _buttonPlayerAvatarButton);
    visitor.Field("_buttonEditName", _buttonEditName);
    visitor.Field("_nameChangeModal", _nameChangeModal);
    visitor.Field("_playerNameText", _playerNameText);
    visitor.Field("_experienceBar", _experienceBar);
    visitor.Field("_levelTextCurrent", _levelTextCurrent);
    visitor.Field("_levelTextMax", _levelTextMax);
    visitor.Field("_experienceTextCurrent", _experienceTextCurrent);
    visitor.Field("_experienceTextMax", _experienceTextMax);
    visitor.Field("_newZofCount", _newZofCount);
    visitor.Field("_newEggCount", _newEggCount);
    visitor.Field("_newDeviceCount", _newDeviceCount);
    visitor.Field("_newBackgroundCount", _newBackgroundCount);
    visitor.Field("_giftCount", _giftCount);
    visitor.Field("_goalRewardCount", _goalRewardCount);
    visitor.Field("_socialRewardsCount", _socialRewardsCount);
    visitor.Field("_newHelpTipsCount", _newHelpTipsCount);
    visitor.Field("_newMessageCount", _newMessageCount);
    visitor.Field("_sharePhotoForRewardsCount", _sharePhotoForRewardsCount);
}

} // namespace PhoneUI::Home
