/*
 * Declares the follow panel for one account together with the table that gives its states their
 * names.
 */
#pragma once

#include "data/vocabulary/TwitterUser.h"
#include "foundation/EnumUtils.h"
#include "foundation/time/AbstractBehaviour.h"
#include "phone/Forward.h"

#include "engine/core/Forward.h"
#include "engine/core/Ref.h"
#include "engine/ui/Forward.h"

namespace PhoneUI::Social {

// One of the makers' accounts, followed for stars: not followed (the follow button), waiting for the
// network, or followed.
class PhoneSocialScreenFollowPanel : public AbstractBehaviour {
public:
    enum class State : int { NotFollowing = 0, WaitingForFollowResult = 1, Following = 2 };

    // Changes the display only; it sends no request and pays no stars.
    void SetState(State state);
    State CurrentState() const { return _state; }
    Twitter::User User() const { return _twitterUser; }
    int Stars() const { return _stars; }

    void OnFollowClicked();

    void Fields(engine::FieldVisitor& visitor) override;

protected:
    void OnFirstFrame() override;

private:
    void OnFollowCallback(bool success);

    Twitter::User _twitterUser = Twitter::User::None;
    // A default that Fields can replace. The same number is shown on the panel and handed over as
    // the payment, so the two agree.
    int _stars = 10;
    engine::Ref<engine::ui::Text> _starsText;
    engine::Ref<AbstractPhoneButton> _followButton;
    engine::Ref<engine::GameObject> _panelFollowing, _panelWaitingForFollowResult, _panelNotFollowing;
    State _state = State::NotFollowing;
};

} // namespace PhoneUI::Social

// The parameter has no name because only its type matters, to choose this overload. A new state
// needs a row here as well as a case and a sub-panel in SetState.
constexpr auto EnumEntries(PhoneUI::Social::PhoneSocialScreenFollowPanel::State)
{
    using enum PhoneUI::Social::PhoneSocialScreenFollowPanel::State;
    return std::to_array<EnumEntry<PhoneUI::Social::PhoneSocialScreenFollowPanel::State>>({
        { NotFollowing, "NotFollowing" },
        { WaitingForFollowResult, "WaitingForFollowResult" },
        { Following, "Following" },
    });
}
