#pragma once

namespace engine {
class Component;
class GameObject;
class Transform;
} // namespace engine
namespace engine::ui {
class RectTransform;
}

namespace RektTransform {

// The UI rectangle of an object, a transform or a component; null when there is none.
struct Cast {
    static engine::ui::RectTransform* RT(const engine::GameObject* object);
    static engine::ui::RectTransform* RT(const engine::Transform* transform);
    static engine::ui::RectTransform* RT(const engine::Component* component);
};

} // namespace RektTransform
