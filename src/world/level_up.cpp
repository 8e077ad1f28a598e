#include "world/level_up.h"

#include "platform/text/numeric.h"
#include "world/attribute_panel.h"
#include "world/effect_slots.h"
#include "world/messages.h"
#include "world/save_file.h"
#include "world/state.h"

namespace kz {

int32_t LevelUpExperience(int32_t level) {
    // A level from a script or a save may be any 32-bit number: its square times ten
    // would pass 64 bits.
    return SaturateDouble(static_cast<double>(level) * level * 10);
}

namespace {

// One level gained: the new level's points, weight, HP and MP.
void RaiseLevel() {
    Hero.Ex -= LevelUpExperience(Hero.Level);
    ++Hero.Level;
    // The points and attributes may stand at the top of 32 bits (a save, a script).
    auto raise = [](int32_t& field) { field = SatAdd(field, 1); };
    if (Hero.Level % 2 == 0) raise(Hero.LevelPoint);
    raise(Hero.SpPoint);
    raise(Hero.Heavy);
    Hero.HpMax = SatAdd(Hero.HpMax, 2);
    Hero.HP = Hero.HpMax;
    Hero.Mp = Hero.MpMax;
    if (Hero.Level % 15 == 0) {
        raise(Hero.Df);
        raise(Hero.DfMax);
        // A shape's defence comes back from the copy when the transformation ends: the
        // earned point goes into the copy too, so it is kept.
        if (IsTransformed()) {
            raise(BaseHero.Df);
            raise(BaseHero.DfMax);
        }
    }
    if (Hero.Level % 3 == 0) raise(Hero.Heavy);
    AddEffect(kEffectLevelUp, 0, 0, 0);
    AddMessage("恭喜您升级了！", 50, 50, 255);
    SaveGame();
}

}  // namespace

void AddExperience(int32_t ex) {
    if (Hero.Level < kTopLevel) Hero.Ex = SatAdd(Hero.Ex, ex);
}

int32_t GainExperience(int32_t ex) {
    AddExperience(ex);
    return CheckLevelUp();
}

int32_t CheckLevelUp() {
    int32_t gained = 0;
    while (Hero.Level <= kTopLevel - 1 && Hero.Ex >= LevelUpExperience(Hero.Level) &&
           Hero.HP >= 1) {
        RaiseLevel();
        ++gained;
    }
    ShowStats();
    return gained;
}

}  // namespace kz
