/*
 * Plays the short display that closes a minigame round: it resets the slots, fills those already
 * won, turns opaque, then marks the new result with sound before going transparent again. Only the
 * alpha hides the panel, so the sprites of the last show remain and have to be reset at the start
 * of the next. The pixel list sets the number of slots, and the experience list is marked at the
 * same indices.
 */
#include "screens/minigames/GameRoundEndScreenPanel.h"

#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/render/AssetField.h"
#include "engine/render/Sprite.h"
#include "engine/ui/core/CanvasGroup.h"
#include "engine/ui/widgets/Image.h"
#include "foundation/audio/AudioManager.h"

#include <algorithm>

namespace {

void ShowSprite(const std::vector<engine::Ref<engine::ui::Image>>& slots, int index, engine::Sprite* sprite)
{
    // Lets the two lists differ in length: an index beyond the shorter one is ignored.
    if (index < 0 || index >= static_cast<int>(slots.size()))
        return;
    if (engine::ui::Image* image = slots[static_cast<std::size_t>(index)].Get())
        image->SetSprite(sprite);
}

} // namespace

engine::RoutineHandle GameRoundEndScreenPanel::Show(int previousWins, bool success)
{
    return StartRoutine(ShowRoutine(previousWins, success));
}

engine::ui::CanvasGroup* GameRoundEndScreenPanel::CanvasGroup()
{
    // Uses the group set through Fields when there is one; otherwise looks on the panel's own
    // object and keeps what it finds.
    if (!_canvasGroup)
        _canvasGroup = engine::Ref<engine::ui::CanvasGroup>(gameObject().GetComponent<engine::ui::CanvasGroup>());
    return _canvasGroup.Get();
}

engine::Routine GameRoundEndScreenPanel::ShowRoutine(int previousWins, bool success)
{
    const int slots = static_cast<int>(_pixels.size());
    // Keeps the value usable as the index of the next slot; a count equal to the number of slots
    // means none is left.
    previousWins = std::clamp(previousWins, 0, slots);

    for (int i = 0; i < slots; ++i)
        ShowSprite(_pixels, i, _spritePixelEmpty.Get());
    for (int i = 0; i < static_cast<int>(_experiencePoints.size()); ++i)
        ShowSprite(_experiencePoints, i, _spriteExpEmpty.Get());
    for (int i = 0; i < previousWins; ++i) {
        ShowSprite(_pixels, i, _spritePixelFull.Get());
        ShowSprite(_experiencePoints, i, _spriteExpFull.Get());
    }

    if (engine::ui::CanvasGroup* group = CanvasGroup())
        group->SetAlpha(1);
    co_await WaitForSeconds(1);

    if (success) {
        // With every slot already full there is none left to mark.
        if (previousWins < slots) {
            ShowSprite(_pixels, previousWins, _spritePixelFull.Get());
            ShowSprite(_experiencePoints, previousWins, _spriteExpFull.Get());
        }
        AudioManager::PlaySFX("game_round_win");
        co_await WaitForSeconds(1);
    } else {
        // A loss marks the whole remainder, not one slot: with 3 slots and 1 win, slots 1 and 2
        // turn lost half a second apart, each with its sound. That show lasts 1 + 2 * 0.5 + 1 = 3
        // seconds, against 2 for a win.
        for (int i = previousWins; i < slots; ++i) {
            ShowSprite(_pixels, i, _spritePixelLost.Get());
            ShowSprite(_experiencePoints, i, _spriteExpLost.Get());
            AudioManager::PlaySFX("game_round_lose");
            co_await WaitForSeconds(0.5f);
        }
        co_await WaitForSeconds(1);
    }

    // Reached after either result; the caller waiting on Show goes on only once the panel is
    // hidden.
    if (engine::ui::CanvasGroup* group = CanvasGroup())
        group->SetAlpha(0);
}

void GameRoundEndScreenPanel::Fields(engine::FieldVisitor& visitor)
{
    AbstractBehaviour::Fields(visitor);
    engine::VisitAsset(visitor, "_spritePixelFull", _spritePixelFull);
    engine::VisitAsset(visitor, "_spritePixelEmpty", _spritePixelEmpty);
    engine::VisitAsset(visitor, "_spritePixelLost", _spritePixelLost);
    engine::VisitAsset(visitor, "_spriteExpFull", _spriteExpFull);
    engine::VisitAsset(visitor, "_spriteExpEmpty", _spriteExpEmpty);
    engine::VisitAsset(visitor, "_spriteExpLost", _spriteExpLost);
    visitor.Field("_pixels", _pixels);
    visitor.Field("_experiencePoints", _experiencePoints);
    visitor.Field("_canvasGroup", _canvasGroup);
}
