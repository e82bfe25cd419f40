#pragma once

#include "engine/core/Event.h"
#include "services/vantry/VantrySingleton.h"

#include <string>

namespace Vantry {

// The publisher's news service as the game uses it: counts launches, starts the news session after
// the consent answer and again on every resume, asks for a creative after an authored delay, opens
// the more-games page, and relays the creatives' show and dismiss (on which the sound goes quiet and
// back). Switched off on a television.
class VantryNewsManager final : public VantrySingleton<VantryNewsManager> {
public:
    static constexpr const char* TypeName = "VantryNewsManager";
    static constexpr const char* FullTypeName = "Vantry.VantryNewsManager";

    bool m_ShowCreatives = true;
    float m_ShowAfterSeconds = 5;
    std::string m_LaunchesKey = "VantryNewsLaunches";

    void Fields(engine::FieldVisitor& visitor) override;

    static engine::Event<bool>& VantryEventCreativeOpened();
    static engine::Event<bool>& VantryEventCreativeClosed();

    bool IsTV() const { return m_IsTV; }
    void SetIsTV(bool isTV) { m_IsTV = isTV; }
    int NumLaunches() const { return m_NumLaunches; }

    void StartSession(bool isTrackingAllowed);
    void ShowCreative();
    std::string GetSupportID();
    void ShowMoreGames();

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnApplicationPause(bool paused) override;

private:
    void WillShowCreative(bool shouldMute);
    void DidDismissCreative(bool tookPositiveAction);

    bool m_IsTV = false;
    bool m_ShouldRestoreAudioSettings = false;
    bool m_IsTrackingAllowed = false;
    bool m_IsInitialized = false;
    int m_NumLaunches = 0;
};

} // namespace Vantry
