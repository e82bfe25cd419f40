#pragma once

// The common components that headers pass by reference, pointer or Ref.
class ChildSequencer;
class UIGraphicBoil;
