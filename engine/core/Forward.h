#pragma once

// The scene objects and components that headers pass by reference, pointer or Ref.

namespace engine {
class Component;
class FieldVisitor;
class GameObject;
class Object;
class Runtime;
class Scene;
class Transform;
} // namespace engine
