#include "hud/panels/UIStarsPanelStar.h"

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Services.h"
#include "engine/ui/core/CanvasScaler.h"
#include "foundation/audio/AudioManager.h"
#include "foundation/messaging/Messenger.h"

void UIStarsPanelStar::Animate() { StartRoutine(Flight()); }

float UIStarsPanelStar::LandingY() const
{
    const engine::ui::CanvasScaler* scaler = gameObject().GetComponentInParent<engine::ui::CanvasScaler>();
    return scaler ? LANDING_HEIGHT * scaler->referenceResolution().y : 0;
}

engine::Routine UIStarsPanelStar::Flight()
{
    engine::Random& random = engine::Services::Rng();
    const float side = random.Range(100.0f, 500.0f) * static_cast<float>(*GLOBAL_DIRECTION);
    const float height = random.Range(-500.0f, 500.0f);
    *GLOBAL_DIRECTION = -*GLOBAL_DIRECTION;

    transform().SetLocalScale(glm::vec3(0));
    TweenValue(0, 1, GROW_TIME, Easing::Type::SineOut, [this](float scale) { transform().SetLocalScale(glm::vec3(scale)); });
    const glm::vec3 burst { side, height, 0 };
    co_await TweenValue(0, 1, BURST_TIME, Easing::Type::SineOut, [this, burst](float t) { transform().SetLocalPosition(burst * t); });

    const glm::vec3 from = transform().localPosition();
    const glm::vec3 to { 0, LandingY(), 0 };
    co_await TweenValue(0, 1, DIVE_TIME, Easing::Type::Linear, [this, from, to](float t) {
        transform().SetLocalPosition(Easing::Vector3Ease(Easing::Type::SineIn, from, to, t));
        transform().SetLocalScale(glm::vec3(Easing::Ease(Easing::Type::SineIn, 1, LANDED_SCALE, t)));
    });

    AudioManager::PlaySFX("star_spawn_complete");
    engine::Destroy(gameObject());
    Messenger::UI_IncrementCurrencyByOne.Raise();
}
