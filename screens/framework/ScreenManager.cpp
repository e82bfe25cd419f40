#include "screens/framework/ScreenManager.h"

#include "engine/render/Material.h"

void ScreenManager::GoToScreen(Screens screen) { _currentScreenID = screen; }

void ScreenManager::Clear() { _currentScreenID = Screens::None; }

void ScreenManager::SetActive(bool) { }

void ScreenManager::OnDeviceViewSetup(DeviceViewManager&) { }

engine::Material* ScreenManager::Material() const { return _material.Get(); }
