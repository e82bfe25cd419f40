#pragma once

// The term components and table that headers pass by reference, pointer or Ref.
class Localizer;

namespace Brackle::Localisation {
class LocalizerData;
} // namespace Brackle::Localisation
