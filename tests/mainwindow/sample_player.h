// A player for the headless game: he walks by holding the left button ahead of the hero,
// strikes the monster beside him, casts his skill at one in view, drinks a potion when his
// hit points or his magic run low, cures his poison and picks up what falls; he sees the map as the
// screen shows it. What he does is told in a record, so that tests can ask whether a new hero wins
// an area.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <set>
#include <string>
#include <vector>

#include "headless_game.h"
#include "mkdata/writers/sample_world.h"

namespace kz::test {

// What happened while the player played.
struct PlayRecord {
    int32_t kills = 0;
    int32_t potions = 0;    // items drunk
    int32_t casts = 0;      // skills started
    int32_t lowest_hp = 0;  // the fewest hit points he had
    bool died = false;
    uint64_t ms = 0;  // game time played
    std::string Describe() const;
};

// The healing potions on his belt and in his bag.
int32_t HealingPotionsCarried();

class SamplePlayer {
public:
    // KZ_PROBE_TRACE=1 prints what he sees every second of game time.
    explicit SamplePlayer(HeadlessGame& game);

    // Below this share of his hit points (in percent) he drinks.
    int32_t drink_below = 45;
    // Below this share he stops hunting (when nothing is after him) until it is back to
    // `rest_until`: what a player does with no potion left.
    int32_t rest_below = 30;
    int32_t rest_until = 70;
    // The skill he casts at monsters (its hot key is pressed first); 0 fights by blows only.
    int32_t skill = 0;

    // Walks to a cell of the current sub-map; true once he stands there.
    bool WalkTo(int32_t x, int32_t y, uint64_t max_ms);
    // Walks onto a teleport cell and waits until he stands on another sub-map.
    bool TakePortal(int32_t x, int32_t y, uint64_t max_ms);
    // Hunts the monsters of an area of the current sub-map (and every monster that comes
    // for him) until none is left there, he dies or the time is up.
    PlayRecord Hunt(const WorldArea& area, uint64_t max_ms);
    // Fights until the monster of kind `kind` is dead (true), he dies or time runs out.
    PlayRecord Slay(const std::string& kind, uint64_t max_ms, bool* slain);
    // Wears what he carries that is better than what he wears, or fills an empty place;
    // puts potions on the empty places of the belt.
    void WearBetter();
    // Drops from the bag what he has no use for (worse gear than he wears, oils, spirits),
    // so that there is room and weight for potions.
    void DropJunk();
    // Steps out through one teleport cell and back through another, so that the sub-map's
    // monsters stand again.
    bool Respawn(const WorldCell& out, const WorldCell& back);
    // Hunts an area, leaving and coming back whenever it is cleared, until he has `level`.
    PlayRecord Train(const WorldArea& area, int32_t level, const WorldCell& out,
                     const WorldCell& back, uint64_t max_ms);
    // Makes room, then picks up what lies within `reach` cells of him.
    void Loot(uint64_t max_ms, int32_t reach = 3);
    // Uses the first item of that name in his bag with a right click; false when he has none
    // or it stays.
    bool UseItem(const std::string& name);
    // Learns a level of skill n on the skills page (with the question's "是"); an active
    // skill also takes hot key F`hot_key`, which is pressed so that it is the current skill.
    void LearnSkill(int32_t n, int32_t hot_key = 0);
    // Spends his skill points on the skills in the order given, as far as they go, and his
    // level points on the attribute page's "+" labels in turn.
    void SpendPoints(const std::vector<int32_t>& skills, const std::vector<const char*>& pluses);
    // In an open shop: picks the ware of that name and presses "购买" up to `count` times
    // while his gold lasts; returns how many he bought.
    int32_t Buy(const std::string& name, int32_t count);
    // Clicks the NPC standing on a cell of the current sub-map.
    void TalkTo(int32_t x, int32_t y);
    // Clicks the dialogue link whose caption is `caption`; false when none shows it.
    bool ClickLink(const std::string& caption);
    // Walks up to the NPC on `npc` (which must be on the current sub-map), talks to him and
    // clicks his links in turn; false when he is elsewhere or a link does not show.
    bool Talk(const WorldCell& npc, std::initializer_list<const char*> links);
    // At the open forge: takes up the first weapon of that name from the bag and presses
    // "武器升级"; true when its forge level rose.
    bool Forge(const std::string& name);

    // Monsters of the area that are still on the map (and within his reach, as far as he
    // knows).
    int32_t MonstersLeft(const WorldArea& area) const;

    // The running record of everything played so far.
    const PlayRecord& record() const { return record_; }

private:
    enum class Aim { kNone, kWalk, kStrike, kCast, kPickUp };

    // A mark of the record where a part of the play begins; its end tells what happened
    // meanwhile, the fewest hit points he had in it included.
    struct Span {
        PlayRecord start;
        int32_t outer_lowest;
    };
    Span BeginSpan();
    PlayRecord EndSpan(const Span& span);

    void Step(Aim aim, int32_t view_x, int32_t view_y);
    void Release();
    // Uses bag slot S by a right click on it, as a player does.
    void UseFromBag(int32_t s);
    bool Drink();
    bool Cure();
    bool DrinkMagic();
    // Drinks the first magic potion of his bag, and the first healing potion of his belt,
    // of a pack or of his bag; false when he has none.
    bool TopUpMagic();
    bool DrinkAPotion();
    // Before a boss: drinks up to nearly full hit points and magic while nothing comes.
    void GetReady(uint64_t max_ms);
    void Tick();
    void DropHoldIfAny();
    void Trace() const;
    int32_t ChooseTarget(const WorldArea* area) const;
    bool StepToward(int32_t x, int32_t y, bool to_neighbour, bool through_monsters = false);
    int32_t AdjacentFoe() const;
    // Casts his skill at the monster, or strikes it when it stands beside him; false when
    // he can do neither now.
    bool Attack(int32_t n);
    bool PickUpNear(int32_t reach = 3);

    HeadlessGame& game_;
    PlayRecord record_;
    bool left_held_ = false;
    bool right_held_ = false;
    uint64_t last_drink_ = 0;
    int32_t target_ = 0;
    int32_t span_lowest_ = 1 << 30;  // the fewest hit points of the part being played
    bool trace_ = false;
    bool resting_ = false;
    std::set<int32_t> out_of_reach_;  // monsters of this hunt he found no way to
};

}  // namespace kz::test
