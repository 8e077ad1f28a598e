#!/usr/bin/env bash
# Finds tests that a small change of a rule file slips past. Run by hand from the root of a
# worktree (never in CI), with a configured Ninja build folder:
#
#   scripts/mutants.sh [-l FIRST-LAST,...] [-f FILTER] [-R REGEX] [-t SECONDS] [-s SHARDS] [-n]
#                      BUILD FILE [TEST[=FILTER] ...]
#
# e.g. scripts/mutants.sh -l 28-45 build src/mainwindow/forge_panel.cpp mainwindow_tests=Forge*
#
# One change at a time (an integer n to n+1 and n-1, true/false, < <=, > >=, == !=, + -,
# += -=, ++ --, && ||, two neighbouring entries of a brace list swapped) is written into
# FILE, the TEST binaries are rebuilt (ninja -j 6) and run with their GoogleTest filter (or
# "ctest -R REGEX" with -R), and the file is put back, also on Ctrl-C. Each survivor is
# printed as FILE:LINE:COLUMN: change: original line, then the count of changes killed,
# survived and not built. -n only lists the changes. The options in full: mutants.py.
#
# The rule tables' runs, each from the worktree's root (the line numbers are the tables' code
# as it stands; look them up again when that code moves):
#
#   M="scripts/mutants.sh -s 4"
#   # the forge's level table, bonuses, extras and attempt
#   $M -l 25-44,55-57,67-81,98-100,129-141,152-170 build src/mainwindow/forge_panel.cpp \
#       'mainwindow_tests=*Forge*'
#   # the settings file's reader and writer, and the menu's boxes and clicks
#   S='mainwindow_tests=*Setting*:*ReadConfig*:SystemMenuTest.*'
#   $M -l 17-38,42-53,59-102 build src/world/settings_file.cpp "$S"
#   $M -l 36-69 build src/mainwindow/system_menu.cpp "$S"
#   # the checks before an item's use, by belt key and by right click
#   U='mainwindow_tests=*ItemUse*:KeyHandlerTest.*:*SlotClick*'
#   $M -l 22-23,65-67,142-175,193-204 build src/world/item_use.cpp "$U" world_tests
#   $M -l 28,92-106 build src/mainwindow/key_handler.cpp "$U" world_tests
#   $M -l 22,100-116 build src/mainwindow/item_panel.cpp "$U" world_tests
#   # the panels each script command, dialogue link and close control hides
#   P='mainwindow_tests=*PanelTable*:ShopTest.*:BankTest.*:*Dialogue*:ForgeTest.*'
#   $M -l 73-83,102-105,155-173 build src/script/script_runner.cpp "$P" script_tests
#   $M -l 64-79 build src/script/script_controls.cpp "$P" script_tests
#   $M -l 55-71 build src/mainwindow/dialogue_box.cpp "$P" script_tests
#   # the sounds that the sound setting silences, one run for each file's lines
#   for f in src/effects/skill_runner.cpp:71 src/effects/map_effects.cpp:21 \
#       src/mainwindow/death_box.cpp:55 src/mainwindow/dialogue_box.cpp:74 \
#       src/mainwindow/toolbar.cpp:50 src/mainwindow/item_panel.cpp:162 \
#       src/mainwindow/forge_panel.cpp:51 src/mainwindow/bank_panel.cpp:99 \
#       src/world/item_use.cpp:62 src/world/hero_step.cpp:130,167,185 \
#       src/world/hero_combat.cpp:31 src/world/monster_step.cpp:412 \
#       src/world/hero_move.cpp:208,225 src/world/spirit_step.cpp:26; do
#     $M -l "${f#*:}" build "${f%%:*}" 'mainwindow_tests=*Sound*' world_tests effects_tests
#   done
#   # the window timers, the frame interval and the main loop's wait
#   T='mainwindow_tests=*Timed*:*Timer*'
#   $M -l 10-32 build src/mainwindow/window_timers.cpp "$T" world_tests
#   $M -l 12-13 build src/mainwindow/window_timers.h "$T" world_tests
#   $M -l 23 build src/mainwindow/window_variant.h "$T" world_tests
#   $M -l 11-16,36-37,53-57,61-66 build src/world/game_loop.cpp "$T" world_tests
#   # every skill's damage and heal terms and hit frames, in both builds
#   D="effects_tests variants_tests world_tests"
#   $M -l 40-92,118-128,148-164,175-182,187-198,205-214 build src/effects/area_skills.cpp $D
#   $M -l 42-103,125-178,256-270 build src/effects/skill_runner.cpp $D
#   $M -l 231-273 build src/world/hero_combat.cpp $D
#   $M -l 76-89 build src/variants/kelm_program.cpp $D
#   # the spirit's distances, thresholds, chances and timings
#   $M -l 15-206 build src/world/spirit_step.cpp $D
#   $M -l 12-15 build src/world/spirit_step.h $D
#   $M -l 28-36 build src/variants/kelm_program.cpp $D
#   # what the hero's cast and swing start for each skill
#   $M -l 19-22,40-78,98-127,172-229,275-291 build src/world/hero_combat.cpp $D
#   $M -l 137-146 build src/world/hero_step.cpp $D
exec python3 "$(dirname "$(readlink -f "$0")")/mutants.py" "$@"
