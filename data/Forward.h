#pragma once

// The catalogue entries, records and results that headers pass by reference or pointer.
class AvatarItemProperties;
class BackgroundProperties;
class CreatureProperties;
class DateTime;
class DeviceProperties;
class DeviceSkinProperties;
class EggProperties;
struct GiftResult;
class GoalTimeline;
class ItemReceipt;
class PlayerCreatureData;
class SkinTexture;
