#pragma once

// The devices, creatures and care results that headers pass by reference, pointer or Ref.
class AbstractScreenManager;
class CameraRegion;
class CreatureDataContainer;
class CreatureHeartsPanel;
class CreatureManager;
class CreatureView;
class Device;
class DeviceCamera;
class DeviceCameraTarget;
class DeviceDataContainer;
class DeviceManager;
class DevicePooper;
class DeviceView;
class DeviceViewButtonManager;
class DeviceViewCameraRegions;
class DeviceViewManager;
class EggView;
class GameResults;
