/*
 * Spawns hearts by copying a switched-off template and playing the copy. The templates stay in the
 * panel and are only ever copied, while each copy runs on its own after Play.
 */
#include "pet/creature/CreatureHeartsPanel.h"

#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/scene/Templates.h"
#include "pet/creature/CreatureHeartsPanelHeart.h"

void CreatureHeartsPanel::Fields(engine::FieldVisitor& visitor)
{
    AbstractBehaviour::Fields(visitor);
    visitor.Field("_hearts", _hearts);
}

void CreatureHeartsPanel::OnCreated()
{
    AbstractBehaviour::OnCreated();
    for (const auto& heart : _hearts)
        if (CreatureHeartsPanelHeart* prototype = heart.Get())
            prototype->gameObject().SetActive(false);
}

// The index is ignored, so the growing heart count never runs past the list.
CreatureHeartsPanelHeart* CreatureHeartsPanel::GetHeartFromIndex(std::int32_t) const
{
    return _hearts.empty() ? nullptr : _hearts.front().Get();
}

void CreatureHeartsPanel::Spawn()
{
    CreatureHeartsPanelHeart* prototype = GetHeartFromIndex(_heartIndex);
    if (!prototype)
        return;
    engine::Transform* parent = prototype->transform().parent();
    engine::GameObject& copy = engine::Instantiate(prototype->gameObject(), parent);
    // The copy comes from an inactive template, so it stays hidden until Play switches it on.
    if (auto* heart = copy.GetComponent<CreatureHeartsPanelHeart>())
        heart->Play();
    ++_heartIndex;
}
