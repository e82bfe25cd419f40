#pragma once

#include "foundation/time/AbstractBehaviour.h"
#include "screens/widgets/IconID.h"

#include "engine/core/Forward.h"
#include "engine/core/Ref.h"
#include "engine/ui/Forward.h"

#include <glm/glm.hpp>

// An icon loaded from its template ("Icons/Icon_" + the IconID's name), with the screens' ten icon
// slots in screen units.
class IconView : public AbstractBehaviour {
public:
    static constexpr const char* PATH = "Icons/Icon_";

    static constexpr glm::vec2 POSITION_OUTER_TOP_LEFT { -24, 24 };
    static constexpr glm::vec2 POSITION_OUTER_TOP_RIGHT { 24, 24 };
    static constexpr glm::vec2 POSITION_OUTER_BOTTOM_LEFT { -24, -24 };
    static constexpr glm::vec2 POSITION_OUTER_BOTTOM_RIGHT { 24, -24 };
    static constexpr glm::vec2 POSITION_INNER_TOP_LEFT { -8, 24 };
    static constexpr glm::vec2 POSITION_INNER_TOP_RIGHT { 8, 24 };
    static constexpr glm::vec2 POSITION_INNER_BOTTOM_LEFT { -8, -24 };
    static constexpr glm::vec2 POSITION_INNER_BOTTOM_RIGHT { 8, -24 };
    static constexpr glm::vec2 POSITION_CENTER_TOP { 0, 24 };
    static constexpr glm::vec2 POSITION_CENTER_BOTTOM { 0, -24 };

    // A copy of the icon's template under `parent`, keeping its local layout; null for None, a missing
    // template or a template without an IconView.
    static IconView* Create(IconID id, engine::Transform* parent);

    // The fade group's alpha; 1 without one.
    float Alpha() const;
    void SetAlpha(float alpha);

protected:
    void OnCreated() override;

private:
    engine::Ref<engine::ui::CanvasGroup> _canvasGroup;
};
