/*
 * Plays one heart's life: switch on, pick a random column, rise with an eased tween and destroy
 * itself when the tween ends.
 */
#include "pet/creature/CreatureHeartsPanelHeart.h"

#include "engine/core/GameObject.h"
#include "engine/core/Services.h"
#include "engine/ui/core/RectTransform.h"

#include <cmath>

void CreatureHeartsPanelHeart::Play()
{
    gameObject().SetActive(true);
    const float x = static_cast<float>(engine::Services::Rng().Range(MIN_X, MAX_X_EXCLUSIVE));
    // Placed before the tween starts, so the heart does not show at the template's position.
    PlaceAt({ x, START_Y });
    TweenValue(
        START_Y, END_Y, RISE_SECONDS, Easing::Type::SineOut, [this, x](float y) { PlaceAt({ x, y }); },
        [this] { engine::Destroy(gameObject()); });
}

void CreatureHeartsPanelHeart::PlaceAt(glm::vec2 position)
{
    // Keeps the motion on whole pixels: 12.7 becomes 12 and -4.3 becomes -4.
    const glm::vec2 pixel { std::trunc(position.x), std::trunc(position.y) };
    if (auto* rect = gameObject().GetComponent<engine::ui::RectTransform>())
        rect->SetAnchoredPosition(pixel);
    else
        transform().SetLocalPosition({ pixel.x, pixel.y, transform().localPosition().z });
}
