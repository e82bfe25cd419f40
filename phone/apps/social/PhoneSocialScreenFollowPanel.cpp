/*
 * Shows one account's follow as one of three sub-panels and starts the follow when the button is
 * clicked. A click moves the panel from not following to waiting, and the answer from
 * PhoneSocialFollowReward moves it on to following, or back so that the player can try again.
 * SetState changes _state and the visible sub-panel together.
 */
#include "phone/apps/social/PhoneSocialScreenFollowPanel.h"

#include "phone/apps/social/PhoneSocialFollowReward.h"
#include "phone/buttons/AbstractPhoneButton.h"

#include "data/save/PlayerData.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/ui/text/Text.h"

#include <string>

namespace PhoneUI::Social {

void PhoneSocialScreenFollowPanel::OnFirstFrame()
{
    AbstractBehaviour::OnFirstFrame();
    if (_followButton)
        _followButton->OnClickEvent.Join({ this, &PhoneSocialScreenFollowPanel::OnFollowClicked });
    if (engine::ui::Text* stars = _starsText.Get())
        stars->SetText(std::to_string(_stars));
    // The save decides the opening state, whatever value _state held before.
    SetState(PlayerData::Data().HasTwitterUserBeenFollowed(_twitterUser) ? State::Following : State::NotFollowing);
}

void PhoneSocialScreenFollowPanel::SetState(State state)
{
    _state = state;
    // All three go off before one goes on, so no earlier sub-panel stays visible. A value outside
    // the enum leaves them all off.
    for (const auto* panel : { &_panelFollowing, &_panelWaitingForFollowResult, &_panelNotFollowing })
        if (engine::GameObject* target = panel->Get())
            target->SetActive(false);
    const engine::Ref<engine::GameObject>* shown = nullptr;
    switch (state) {
    case State::NotFollowing: shown = &_panelNotFollowing; break;
    case State::WaitingForFollowResult: shown = &_panelWaitingForFollowResult; break;
    case State::Following: shown = &_panelFollowing; break;
    }
    if (engine::GameObject* target = shown ? shown->Get() : nullptr)
        target->SetActive(true);
}

void PhoneSocialScreenFollowPanel::OnFollowClicked()
{
    // Clicks while waiting or after a follow are ignored, so a panel has at most one request
    // running.
    if (_state != State::NotFollowing)
        return;
    // Must come before Follow, which can answer false within the call. In the other order the
    // waiting state would overwrite that answer and the panel would stay stuck on it.
    SetState(State::WaitingForFollowResult);
    PhoneSocialFollowReward::Follow(
        _twitterUser, _stars, engine::Handler<bool>::Bound(*this, [this](bool success) { OnFollowCallback(success); }));
}

void PhoneSocialScreenFollowPanel::OnFollowCallback(bool success)
{
    // The reward is already paid (or refused) by the follow itself; the panel only shows the outcome.
    SetState(success ? State::Following : State::NotFollowing);
}

void PhoneSocialScreenFollowPanel::Fields(engine::FieldVisitor& visitor)
{
    AbstractBehaviour::Fields(visitor);
    visitor.Field("_twitterUser", _twitterUser);
    visitor.Field("_stars", _stars);
    visitor.Field("_starsText", _starsText);
    visitor.Field("_followButton", _followButton);
    visitor.Field("_panelFollowing", _panelFollowing);
    visitor.Field("_panelWaitingForFollowResult", _panelWaitingForFollowResult);
    visitor.Field("_panelNotFollowing", _panelNotFollowing);
    visitor.Field("_state", _state);
}

} // namespace PhoneUI::Social
