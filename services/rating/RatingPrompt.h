#pragma once

#include "engine/core/RunLocal.h"

#include <functional>

// The rate-the-game prompt behind the device screens' RatingManager front: after a won minigame,
// once the player has won enough minigames and played long enough, the rate window opens until the
// player answers it either way; agreeing opens the game's store page.
class RatingPrompt {
public:
    static constexpr int MIN_GAMES_WON = 3;
    static constexpr double MIN_PLAY_TIME = 900; // seconds of total play time

    // The HUD's rate window (UIRateGamePanel.ShowModal): opens with the two answers; false when the
    // scene has no window. Installed by the HUD for the run.
    using RateWindow = std::function<bool(std::function<void()> rateNow, std::function<void()> decline)>;
    static inline engine::RunLocal<RateWindow> Window;

    // RatingManager.TryShow.
    static void TryShow();
    // The store page: the settings' prefix followed by the application identifier.
    static std::string StorePageUrl();
};

// The platform's in-app review request; nothing asks for it.
class NativeReviewRequest {
public:
    static void RequestReview() { }
};
