/*
 * Copies the player's level and progress from PlayerData into a text and a fill bar. The message
 * carries no values, so OnUpdateLevel reads both afresh, and the first frame calls it directly to
 * fill the panel before a message comes.
 */
#include "hud/panels/UIPlayerLevelPanel.h"

#include "data/save/PlayerData.h"
#include "engine/core/FieldVisitor.h"
#include "engine/ui/text/Text.h"
#include "engine/ui/widgets/Image.h"
#include "foundation/messaging/Messenger.h"

#include <string>

void UIPlayerLevelPanel::OnFirstFrame()
{
    AbstractBehaviour::OnFirstFrame();
    Messenger::UI_UpdateLevel.Join({ this, &UIPlayerLevelPanel::OnUpdateLevel });
    _joined = true;
    OnUpdateLevel();
}

void UIPlayerLevelPanel::OnDestroyed()
{
    // A panel destroyed before its first frame has not joined, so it has nothing to leave.
    if (_joined)
        Messenger::UI_UpdateLevel.Leave({ this, &UIPlayerLevelPanel::OnUpdateLevel });
    AbstractBehaviour::OnDestroyed();
}

void UIPlayerLevelPanel::OnUpdateLevel()
{
    const PlayerData& data = PlayerData::Data();
    if (_levelText)
        _levelText->SetText(std::to_string(data.PlayerLevel()));
    if (_levelProgressBar)
        _levelProgressBar->SetFillAmount(data.PlayerLevelProgress());
}

void UIPlayerLevelPanel::Fields(engine::FieldVisitor& visitor)
{
    AbstractBehaviour::Fields(visitor);
    visitor.Field("_levelText", _levelText);
    visitor.Field("_levelProgressBar", _levelProgressBar);
}
