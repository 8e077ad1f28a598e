// The hero's walk and run: how a step starts from the keys or the cursor, which cells
// allow it, the view's slide under the hero, footsteps, the minimap and teleport cells.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "platform/core/fixed_text.h"

namespace kz {

// The hero's action words, compared as whole padded texts; the dead hero's is three blanks.
inline const FixedText<3> kActIdle{"停"}, kActWalk{"走"}, kActRun{"跑"}, kActAttack{"攻击"},
    kActCast{"魔法"}, kActHit{"被攻击"}, kActDying{"死亡"}, kActDead{""};

// Windows key codes of the movement keys.
constexpr int kVkShift = 16, kVkW = 'W', kVkA = 'A', kVkS = 'S', kVkD = 'D';

// The unit step of a direction 0..7; (0, 0) for any other value.
int32_t DirDx(int32_t dir);
int32_t DirDy(int32_t dir);

// A cell the hero cannot step on: "1", any monster code, or off the map.
bool HeroBlocked(int32_t x, int32_t y);

// The dialogue box is shown: no step starts and the hero does not turn.
bool DialogueShown();
// Shift is held now.
bool ShiftHeld();

// Starts a run in the direction of the W, A, S, D keys held; nothing without a key.
void MoveByKeys();
// The direction from the hero's view cell (7, 7) to view cell (x, y).
int32_t CursorDirection(int32_t x, int32_t y);
// Turns toward the cursor and, unless Shift is held, starts a walk (cursor next to the hero)
// or a run.
void MoveTowardCursor();
// Cuts a starting run to a walk or to idle by what the cells ahead allow.
void CheckStep();

// The parts of a step's frames.
void StepView();
void ScrollFast();
void ScrollSlow();
void SetDrawRange();
void PlayStepSound();

// One frame of the walk ("走") and of the run ("跑"). True when the step ended on a
// teleport cell and the hero was moved: the hero's step ends at once.
bool WalkState();
bool RunState();

// Places the minimap picture so that the hero's cell lies under the box's centre.
void PlaceMinimap();

// The move command of a teleport target of twelve characters ("0102" or "ME02", then
// column and row of four digits each): "#MOVE 0102 0030 0040". Anything else: none.
std::optional<std::string> TeleportLine(const std::string& target);

}  // namespace kz
