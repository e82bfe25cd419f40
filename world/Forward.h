#pragma once

// The background scenes and the avatar that headers pass by reference, pointer or Ref.
class BackgroundScene;
class PlayerAvatar;
