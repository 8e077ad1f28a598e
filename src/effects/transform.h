// The transformation into one of seven shapes: its table of attributes, and its start and
// end at the transformation effect's twelfth frame.
#pragma once

#include <cstdint>

namespace kz {

constexpr int kShapeCount = 7;

// One shape's attributes and body look.
struct TransformShape {
    int32_t Dc, DcMax, Df, DfMax, Mf, MfMax, Nb, XiHP, MaBi, BodyLook;
};

// The shape of `Extra` 1..7.
const TransformShape& ShapeOf(int32_t shape);

// At the effect's twelfth frame: a transformed hero (a body look of 100 or more) gets his
// own attributes and looks back (true: the transformation has ended); any other takes on
// `shape`.
bool TransformStep(int32_t shape);

}  // namespace kz
