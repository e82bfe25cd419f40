#pragma once

#include "phone/Forward.h"
#include "phone/stack/AbstractPhoneScreen.h"
#include "phone/stack/PhoneScreen.h"

#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/RunLocal.h"
#include "engine/ui/Forward.h"

#include <functional>
#include <string>

namespace PhoneUI::Home {

class PhoneHomeScreenAppButton;
class PhoneHomeScreenIconNumber;
class PhoneHomeScreenNameModal;

// The phone's launcher: the app icons, the player's name (changed through a small window), level and
// experience, and number badges. Its static counters also feed the HUD's phone button.
class PhoneHomeScreen : public AbstractPhoneScreen {
public:
    static constexpr const char* MAX_LEVEL_TEXT = "20";
    // Played once per save as the home screen first shows: at the phone's first opening.
    static constexpr TextMessageID FIRST_OPEN_MESSAGE = TextMessageID::Phone_Home;

    static int GiftCount();
    static int GoalCount();
    static int PhotoShareRewardCount();
    static int NewZofsCount() { return 0; }
    static int NewEggsCount() { return 0; }
    static int NewDeviceSkinsCount() { return 0; }
    static int NewBackgroundCount() { return 0; }
    static int NewHelpCount() { return 0; }
    static int NewMessageCount() { return 0; }
    static int SocialRewardsCount() { return 0; }
    static int NewAvatarItemCount() { return 0; }
    static int TotalNotificationCount() { return GiftCount() + GoalCount() + PhotoShareRewardCount(); }

    // The platform's achievements overlay, installed by whoever offers one; a desktop has none.
    static inline engine::RunLocal<std::function<void()>> OpenAchievements;

    // With the player's name, which the screen fills in.
    void RasteriseGlyphs() override;
    void Fields(engine::FieldVisitor& visitor) override;

protected:
    void OnFirstFrame() override;
    void OnFrame() override;

private:
    engine::Routine PlayFirstOpenMessage();
    void Wire(const engine::Ref<PhoneHomeScreenAppButton>& button, PhoneScreen app);
    void OnCameraClicked();
    void OnAchievementsClicked();
    void OnReturnClicked();
    void OnEditNameClicked();
    void SetBadge(const engine::Ref<PhoneHomeScreenIconNumber>& badge, int count);
    void ShowPlayerName(const std::string& playerName);
    // Puts the level row in the current language's reading order (mirrored in a right-to-left one).
    void FollowLanguageDirection();

    engine::Ref<PhoneHomeScreenAppButton> _buttonZofs, _buttonEggs, _buttonDevices, _buttonRoom, _buttonItems, _buttonGifts, _buttonRewards,
        _buttonSocial, _buttonFriends, _buttonCamera, _buttonPhotos, _buttonCode, _buttonGameCenter;
    engine::Ref<engine::GameObject> _iconGameCenter, _iconGooglePlay;
    engine::Ref<PhoneHomeScreenAppButton> _buttonReturn, _buttonHelp, _buttonSettings, _buttonNotifications, _buttonPlayerAvatarImage,
        _buttonPlayerAvatarButton;
    engine::Ref<BasicPhoneButton> _buttonEditName;
    engine::Ref<PhoneHomeScreenNameModal> _nameChangeModal;
    engine::Ref<engine::ui::Text> _playerNameText;
    int _playerNameFontSize = 0; // as authored
    std::string _shownPlayerName;
    engine::Ref<engine::ui::Image> _experienceBar;
    engine::Ref<engine::ui::Text> _levelTextCurrent, _levelTextMax, _experienceTextCurrent, _experienceTextMax;
    bool _levelRowMirrored = false;
    engine::Ref<PhoneHomeScreenIconNumber> _newZofCount, _newEggCount, _newDeviceCount, _newBackgroundCount, _giftCount, _goalRewardCount,
        _socialRewardsCount, _newHelpTipsCount, _newMessageCount, _sharePhotoForRewardsCount;
};

} // namespace PhoneUI::Home
