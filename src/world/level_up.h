// Experience from a kill and the level-ups it brings.
#pragma once

#include <cstdint>

namespace kz {

constexpr int32_t kTopLevel = 99;

// The experience a level-up from `level` costs: level * level * 10.
int32_t LevelUpExperience(int32_t level);

// Adds a kill's experience; none at level 99.
void AddExperience(int32_t ex);

// Raises the level as long as the experience covers it and the hero lives (see below),
// then ShowStats. Returns the levels gained.
int32_t CheckLevelUp();

// Adds a kill's experience (none at level 99), then raises the level as long as the
// experience covers it and the hero lives: points, weight, HP and MP, every third and
// fifteenth level their extras, the level-up picture, "恭喜您升级了！" and a save each.
// Ends with ShowStats. Returns the levels gained.
int32_t GainExperience(int32_t ex);

}  // namespace kz
