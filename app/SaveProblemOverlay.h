#pragma once

#include "engine/core/Component.h"
#include "engine/core/Forward.h"
#include "engine/core/Ref.h"
#include "engine/ui/Forward.h"

#include <string>

// A banner over the scene with SaveProblem's notice, shown while the game cannot save and hidden
// once it can again. It stands in for the HUD's own message until there is a HUD.
class SaveProblemOverlay final : public engine::Component {
public:
    // The overlay of the run, made once and kept across scene loads.
    static void Create();

    // Whether the banner shows, and its text.
    bool IsShown() const;
    const std::string& ShownText() const { return _shown; }

protected:
    void Awake() override;
    void Update() override;

private:
    engine::Ref<engine::GameObject> _banner;
    engine::Ref<engine::ui::Text> _text;
    std::string _shown;
};
