#include "hud/panels/UIStarsPanelStar.h"

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Services.h"
#include "engine/ui/core/CanvasScaler.h"
#include "foundation/audio/AudioManager.h"
#include "foundation/messaging/Messenger.h"

#include <algorithm>

void UIStarsPanelStar::Animate() { StartRoutine(Flight()); }

float UIStarsPanelStar::LandingY() const
{
    const engine::ui::CanvasScaler* scaler = gameObject().GetComponentInParent<engine::ui::CanvasScaler>();
    return scaler ? LANDING_HEIGHT * scaler->referenceResolution().y : 0;
}

engine::Routine UIStarsPanelStar::Flight()
{
    engine::Random& random = engine::Services::Rng();
    const glm::vec3 burst { random.Range(100.0f, 500.0f) * static_cast<float>(*GLOBAL_DIRECTION), random.Range(-500.0f, 500.0f), 0 };
    *GLOBAL_DIRECTION = -*GLOBAL_DIRECTION;
    const glm::vec3 landing { 0, LandingY(), 0 };

    // Both legs and the growth in one routine: fifty stars in flight stay cheap. Each leg ends on the
    // frame its time runs out, at its end exactly: a frame's worth short would leave the star below the
    // counter at the wrong size.
    engine::Transform& star = transform();
    for (float elapsed = 0;; elapsed += LocalDeltaTime()) {
        const float t = std::min(elapsed / BURST_TIME, 1.0f);
        star.SetLocalScale(glm::vec3(Easing::Ease(Easing::Type::SineOut, 0, 1, std::min(elapsed / GROW_TIME, 1.0f))));
        star.SetLocalPosition(burst * Easing::Ease(Easing::Type::SineOut, 0, 1, t));
        if (t >= 1)
            break;
        co_await engine::WaitFrame {};
    }
    star.SetLocalScale(glm::vec3(1));
    star.SetLocalPosition(burst);
    for (float elapsed = 0; elapsed < DIVE_TIME;) {
        co_await engine::WaitFrame {};
        elapsed += LocalDeltaTime();
        const float t = std::min(elapsed / DIVE_TIME, 1.0f);
        star.SetLocalScale(glm::vec3(Easing::Ease(Easing::Type::SineIn, 1, LANDED_SCALE, t)));
        star.SetLocalPosition(Easing::Vector3Ease(Easing::Type::SineIn, burst, landing, t));
    }
    star.SetLocalScale(glm::vec3(LANDED_SCALE));
    star.SetLocalPosition(landing);
    // Seen on the counter for a frame before it lands.
    co_await engine::WaitFrame {};

    AudioManager::PlaySFX("star_spawn_complete");
    engine::Destroy(gameObject());
    Messenger::UI_IncrementCurrencyByOne.Raise();
}
