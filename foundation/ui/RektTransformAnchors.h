/*
 * Holds ready-made anchor boxes for placing a UI rectangle against its parent. Each is given as
 * min x, min y, max x, max y in parent fractions, with y = 1 at the top. Equal min and max on an
 * axis pin the element to one line there, while 0 and 1 let it stretch with the parent.
 */
#pragma once

#include "foundation/ui/RektTransformMinMax.h"

namespace RektTransform {

// The anchor presets, min then max.
struct Anchors {
    static inline const MinMax TopLeft { 0, 1, 0, 1 };
    static inline const MinMax TopCenter { 0.5f, 1, 0.5f, 1 };
    static inline const MinMax TopRight { 1, 1, 1, 1 };
    static inline const MinMax TopStretch { 0, 1, 1, 1 };
    static inline const MinMax MiddleLeft { 0, 0.5f, 0, 0.5f };
    static inline const MinMax TrueCenter { 0.5f, 0.5f, 0.5f, 0.5f };
    static inline const MinMax MiddleCenter { 0.5f, 0.5f, 0.5f, 0.5f };
    static inline const MinMax MiddleRight { 1, 0.5f, 1, 0.5f };
    static inline const MinMax MiddleStretch { 0, 0.5f, 1, 0.5f };
    static inline const MinMax BottomLeft { 0, 0, 0, 0 };
    static inline const MinMax BottomCenter { 0.5f, 0, 0.5f, 0 };
    static inline const MinMax BottomRight { 1, 0, 1, 0 };
    static inline const MinMax BottomStretch { 0, 0, 1, 0 };
    // A leading Stretch means the vertical axis: y runs from 0 to 1 while x stays fixed at 0.
    static inline const MinMax StretchLeft { 0, 0, 0, 1 };
    static inline const MinMax StretchCenter { 0.5f, 0, 0.5f, 1 };
    static inline const MinMax StretchRight { 1, 0, 1, 1 };
    static inline const MinMax TrueStretch { 0, 0, 1, 1 };
    static inline const MinMax StretchStretch { 0, 0, 1, 1 };
};

} // namespace RektTransform
