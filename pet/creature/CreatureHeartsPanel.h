#pragma once

#include "foundation/time/AbstractBehaviour.h"

#include "engine/core/Ref.h"

#include <cstdint>
#include <vector>

class CreatureHeartsPanelHeart;

// Sends hearts up a device's screen (for items, idle love and the game end's pixel count). Its heart
// templates are placed in the panel and switched off when it is created.
class CreatureHeartsPanel : public AbstractBehaviour {
public:
    // Copies the first heart template beside it, plays the copy and counts it. Nothing without a
    // template.
    void Spawn();
    // The template for the index-th heart: always the first one (null when there is none).
    CreatureHeartsPanelHeart* GetHeartFromIndex(std::int32_t index) const;

    void Fields(engine::FieldVisitor& visitor) override;

protected:
    void OnCreated() override;

private:
    std::vector<engine::Ref<CreatureHeartsPanelHeart>> _hearts;
    std::int32_t _heartIndex = 0;
};
