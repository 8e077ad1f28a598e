// The death box `PDead`: revival where the hero fell or at his return point, each for a
// share of his experience and gold, or quitting without saving.
#pragma once

namespace kz {

class Form;

// What a revival costs: shares of `Level` x `Level` x 8 experience and of the gold carried.
struct RevivalCost {
    double ex;
    double money;
};
inline constexpr RevivalCost kReviveHereCost{0.15, 0.1};
inline constexpr RevivalCost kReviveInTownCost{0.03, 0.01};

// Creates the death box (hidden) with its three lines and wires them.
void CreateDeathBox(Form& form);

// Brings the dead hero back, idle, with 30% of `HpMax` (at least 1) and the cost taken:
// experience not below 0 (nor below what it was, when that was negative), and no gold from
// a purse that holds none. A revival here also cures poison.
void ReviveHero(const RevivalCost& cost, bool cure_poison);

// "原地复活": revives the hero where he fell.
void ReviveHereClick();
// "回到城镇": revives him and takes him to his return point.
void ReviveInTownClick();
// "放弃存档，退出游戏": the program ends at once.
void QuitFromDeathClick();

}  // namespace kz
