#pragma once

// The screens and screen widgets that headers pass by reference, pointer or Ref.
class AbstractScreen;
class MuscleNPC;
class ScreenBar;
class ScreenButtonIcons;
class ScreenCursor;
class ScreenManager;
class ScreenReferences;
class ScreenRenderer;

namespace Invaders {
class Bullet;
class InvadersGame;
} // namespace Invaders
