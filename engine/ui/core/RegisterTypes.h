#pragma once

namespace engine::ui {

// Registers the UI components with the type registry under their class names ("Canvas", "Image"...).
void RegisterTypes();

} // namespace engine::ui
