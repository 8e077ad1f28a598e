// The sample monsters' pictures (date\Mon\<set>): each kind drawn as what it is, a
// scarecrow on its pole, a pheasant, a deer, a spider, a skeleton, a fire mage, a wolf, a
// scorpion, a crab and the two demon kings among them, in the 208 frames of a monster set
// (idle, walk, attack, flinch and death in eight directions), with the hot spots that stand
// each on its cell.
#pragma once

#include <cstdint>

#include "mkdata/writers/bmp.h"

namespace kz {

// A creature of a monster set in one pose: action 0 idle, 1 walking, 2 striking, 3 flinching
// and dying; its picture of that action from 0, and its direction 0 to 7.
Canvas CreaturePicture(int32_t set, int action, int step, int dir);

// One frame (1 to 208) of a monster set.
Canvas MonsterFrame(int32_t set, int32_t frame);

// The hot spot every frame of a set is drawn with: its picture's top-left corner from the
// cell's corner, so that the feet stand on the cell's bottom and the body in its middle.
void MonsterHotSpot(int32_t set, int32_t& x, int32_t& y);

}  // namespace kz
