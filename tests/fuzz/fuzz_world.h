// A small world played by the rules, for the targets whose input changes what the game does
// next (tables, scripts): the sample tables and maps, the script controls, the rule steps.
#pragma once

#include <cstdint>

namespace kz::fuzz {

// The sample world of the game folder: its item, NPC and monster tables, its maps and a
// save template and the hero's save file, written once; the script controls of the main window, the
// script hooks and the rule steps installed; a manual clock; every wait for a key ends at once, and
// the end of the process throws ProgramEnded.
void PrepareWorld();

// A fresh world for one input: the world, script and effect state reset, chance seeded by
// `seed`, a level-5 warrior with gold, the monster kinds of difficulty 1 read from the
// game folder (as an input may have written them), main map 1 loaded and the hero in the
// town on his return point.
void EnterWorld(uint32_t seed);

// Runs `frames` frames of the rules (no drawing), 26 ms of the clock apart.
void PlayFrames(int frames);

// Clicks every dialogue link that shows a caption, as a player would.
void ClickLinks();

// Thrown where the game ends its process (the ending, a save that cannot be loaded): the end
// of the input for the world.
struct ProgramEnded {};

// Runs the work of one input until it is done or the game ends.
template <class Work>
void UntilTheGameEnds(Work work) {
    try {
        work();
    } catch (const ProgramEnded&) {
    }
}

}  // namespace kz::fuzz
