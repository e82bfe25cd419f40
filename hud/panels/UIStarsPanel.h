#pragma once

#include "foundation/time/AbstractBehaviour.h"

#include "engine/core/Ref.h"

class UIStarsPanelStar;

// Sends a star flying into the star counter for every UI_CreateStar, cloned from a hidden template.
class UIStarsPanel : public AbstractBehaviour {
public:
    void Fields(engine::FieldVisitor& visitor) override;

protected:
    void OnCreated() override;
    void OnDestroyed() override;

private:
    void OnCreateStar();

    engine::Ref<UIStarsPanelStar> _starTemplate;
};
