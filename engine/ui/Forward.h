#pragma once

// The UI components that headers pass by reference, pointer or Ref.

namespace engine::ui {
class BaseRaycaster;
class Button;
class Canvas;
class CanvasGroup;
class CanvasScaler;
class Dropdown;
class Font;
class Graphic;
class GridLayoutGroup;
class Image;
class InputField;
class LayoutController;
class LayoutElement;
class LayoutElementSource;
class PhysicsRaycaster;
class PointerEventData;
class RawImage;
struct Rect;
class RectTransform;
class ScrollRect;
class Shadow;
class Slider;
class Text;
class Toggle;
} // namespace engine::ui
