#pragma once

#include "foundation/time/AbstractBehaviour.h"

#include "engine/audio/Forward.h"
#include "engine/core/Forward.h"
#include "engine/core/Ref.h"
#include "engine/physics/Forward.h"
#include "engine/ui/events/PointerHandlers.h"

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <string>
#include <vector>

// The candy shop's jar: a tap while the background is viewed springs its lids open (the egg inside is
// a pickup of its own). Open from the start once the candy egg has been found.
class CandyShopBackgroundSceneJarEgg : public AbstractBehaviour, public engine::ui::PointerClickHandler {
public:
    static constexpr float OPEN_TIME = 1.1f;

    // One lid, found by its object's name.
    class Piece {
    public:
        const std::string& LidModelName() const { return _lidModelName; }
        glm::quat RotationClosed;
        glm::quat RotationOpen { 1, 0, 0, 0 };
        engine::Transform* Transform() const;
        void Bind(engine::Transform& lid);

        void Fields(engine::FieldVisitor& visitor);

    private:
        std::string _lidModelName;
        glm::vec3 _eulerAnglesOpen { 0 };
        engine::Ref<engine::GameObject> _lid;
    };

    bool Activated() const { return _activated; }
    float Value() const { return _value; }
    void OnPointerClick(engine::ui::PointerEventData& eventData) override;

    void Fields(engine::FieldVisitor& visitor) override;

protected:
    void OnCreated() override;
    void OnFrame() override;

private:
    void SetLids();

    std::vector<Piece> _pieces;
    engine::Ref<engine::Collider> _collider;
    engine::Ref<engine::audio::AudioSource> _audio;
    bool _activated = false;
    float _value = 0;
    bool _finished = false;
};
