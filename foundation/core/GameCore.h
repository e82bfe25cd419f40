#pragma once

#include "engine/core/Component.h"
#include "engine/core/RunEvent.h"

#include <string_view>

// The persistent core object's component: found or created before the first scene loads and kept
// across every scene change. At most one is registered; a second copy destroys itself.
class GameCore : public engine::Component {
public:
    static constexpr std::string_view PATH = "Core/GameCore";

    // Raised by the registered core every frame, after every frame and at every fixed step.
    static inline engine::RunEvent<> OnUpdateEvent;
    static inline engine::RunEvent<> OnLateUpdateEvent;
    static inline engine::RunEvent<> OnFixedUpdateEvent;

    // The start-up hook: registers the core found in the loaded scenes, else a copy of the packaged
    // "Core/GameCore", else a new empty object "GameCore". Does nothing when a core is registered.
    static void Load();
    // The registered core, or null.
    static GameCore* Instance();

protected:
    void Awake() override;
    void Update() override;
    void LateUpdate() override;
    void FixedUpdate() override;
    void OnDestroy() override;
};
