#include "effects/transform.h"

#include "world/attribute_panel.h"
#include "world/hooks.h"
#include "world/item_slots.h"
#include "world/state.h"

namespace kz {

namespace {

// The seven shapes, by the effect's `Extra` 1..7.
constexpr TransformShape kShapes[kShapeCount] = {
    {10, 20, 5, 10, 5, 10, 8, 10, 0, 101},  {5, 10, 1, 5, 1, 5, 4, 0, 0, 102},
    {10, 25, 3, 8, 3, 8, 2, 0, 0, 103},     {25, 50, 5, 10, 5, 10, 1, 0, 0, 104},
    {25, 65, 5, 15, 5, 10, 2, 0, 0, 105},   {30, 70, 15, 20, 10, 15, 2, 0, 3, 106},
    {40, 90, 15, 25, 10, 25, 2, 1, 3, 107},
};

constexpr int32_t kShapeAcc = 10, kShapeDcSpeed = 5;

}  // namespace

const TransformShape& ShapeOf(int32_t shape) {
    return kShapes[(shape >= 1 && shape <= kShapeCount ? shape : 1) - 1];
}

bool TransformStep(int32_t shape) {
    // Whether he is transformed is told by his look alone, the rule the save uses too: a
    // script that gives a shape magic must not make the end copy the shape's attributes.
    if (IsTransformed()) {
        RestoreBaseStats();
        ShowStats();
        LoadLookOffsets();
        return true;
    }
    const TransformShape& s = ShapeOf(shape);
    BackupBaseStats();
    Hero.Dc = s.Dc;
    Hero.DcMax = s.DcMax;
    Hero.Df = s.Df;
    Hero.DfMax = s.DfMax;
    Hero.Mf = s.Mf;
    Hero.MfMax = s.MfMax;
    Hero.Nb = s.Nb;
    Hero.XiHP = s.XiHP;
    Hero.MaBi = s.MaBi;
    Hero.Acc = kShapeAcc;
    Hero.zd = 0;
    Hero.DcSpeed = kShapeDcSpeed;
    ShowStats();
    BodyLook = s.BodyLook;
    CallHook(hooks().LoadBodyLook, BodyLook);
    return false;
}

}  // namespace kz
