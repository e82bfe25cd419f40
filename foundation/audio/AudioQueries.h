#pragma once

#include "engine/core/RunLocal.h"

#include <functional>

// What the sound hub asks of the subsystems built on top of the foundation. Each answer is installed
// for the current run by the subsystem that knows it; until then the question answers false.
class AudioQueries {
public:
    // The phone exists and is showing (Phone.Instance and Phone.IsShowing).
    static inline engine::RunLocal<std::function<bool()>> IsPhoneShowing;
    // The text-message service exists and a dialogue runs (TextMessageManager.IsRunning).
    static inline engine::RunLocal<std::function<bool()>> IsTextMessageRunning;
    // A title scene is registered (TitleScene.Instance).
    static inline engine::RunLocal<std::function<bool()>> IsTitleSceneLoaded;
    // The device manager has a current device whose creature sleeps (CreatureDataContainer.IsSleeping).
    static inline engine::RunLocal<std::function<bool()>> IsFocusedCreatureSleeping;

    static bool Ask(const engine::RunLocal<std::function<bool()>>& question)
    {
        const auto& answer = *question;
        return answer && answer();
    }
};
