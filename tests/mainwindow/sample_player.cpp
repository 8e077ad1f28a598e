#include "sample_player.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <set>
#include <sstream>

#include "platform/text/numeric.h"
#include "platform/text/text.h"
#include "platform/ui/controls.h"
#include "platform/ui/keys.h"
#include "world/hero_move.h"
#include "world/item_slots.h"
#include "world/monster_step.h"
#include "world/state.h"

namespace kz::test {
namespace {

constexpr int32_t kCellW = 48, kCellH = 32;
constexpr int32_t kHeroView = 7;       // the hero's view column and row
constexpr uint64_t kDrinkGapMs = 700;  // the belt keys take a use every 600 ms
constexpr int32_t kSightCells = 6;     // how far he looks for monsters, as on the screen
// The healing potions he keeps at most, so that his bag has room for what he finds (the
// story's stone above all).
constexpr int32_t kMostPotions = 24;

int32_t HeroX() {
    return HeroCellX();
}
int32_t HeroY() {
    return HeroCellY();
}

// A monster's cell reads M and four digits: M0007 gives 7. Other cells give 0, which Alive()
// rejects.
int32_t MonsterNumber(const std::string& code) {
    return code.starts_with("M") ? ValInt(Right(code, 4)) : 0;
}

// The map cell at the monster's place must carry its own number as well, so a leftover record with
// hit points is not taken for a living monster. Numbers out of range, such as 0 for no target, are
// simply not alive.
bool Alive(int32_t n) {
    if (n < 1 || n > kMonsterCount) return false;
    const MonRec& m = Mons[n];
    return m.Hp > 0 && !(m.State == kMonDying) && MapCells.Get(m.X, m.Y).starts_with("M") &&
           MonsterNumber(MapCells.Get(m.X, m.Y)) == n;
}

// A diagonal step counts as one, so (0,0) to (2,1) is 2 and the eight neighbours are at distance
// 1.
int32_t Chebyshev(int32_t ax, int32_t ay, int32_t bx, int32_t by) {
    return std::max(std::abs(ax - bx), std::abs(ay - by));
}

// Map cells count from 1, and the border is tested before the cell is read. A cell with a monster
// or any other mark is not free.
bool Free(int32_t x, int32_t y) {
    if (x < 1 || y < 1 || x > MapWidth[SubMap] || y > MapHeight[SubMap]) return false;
    return MapCells.Get(x, y).empty();
}

bool IsPortal(int32_t x, int32_t y) {
    return !MapLayers.Get(4, SubMap, x, y).empty();
}

// Needs Hp above 0, so a potion that gives MP alone does not count; DrinkMagic() looks for those
// itself.
bool IsPotion(const ItemRec& item) {
    return !item.Empty() && (item.Type == 1 || item.Type == 2) && item.Hp > 0;
}

// Where an item of a type is worn, and a second place for rings and bracelets.
int32_t WornSlot(int32_t type, bool second) {
    // Only types 13 and 14 have two places. The others return the same slot for both values of
    // second, which WearBetter() uses to tell them apart; 0 means the item is not worn at all.
    switch (type) {
        case 20:
            return 1;
        case 10:
            return 2;
        case 21:
            return 3;
        case 11:
            return 4;
        case 12:
            return 5;
        case 13:
            return second ? 7 : 6;
        case 14:
            return second ? 9 : 8;
        case 15:
            return 10;
        default:
            return 0;
    }
}

// How much an item adds to the fight of his profession: a warrior's blows, a caster's magic
// (a caster who took up a sword for its blows would lose his lightning's strength).
int32_t Worth(const ItemRec& item) {
    if (item.Empty()) return -1;
    const bool caster = Hero.ZhiYe != "战士";
    const int32_t attack = caster ? item.Mc + item.McMax : item.Dc + item.DcMax;
    return attack + item.Df + item.DfMax + item.Mf + item.MfMax +
           2 * (item.Acc + item.Nb + item.Luck);
}

// Hero.DcMax includes what his worn items add, so the answer can change with his equipment.
bool CanWear(const ItemRec& item) {
    return Hero.Level >= item.NdLevel && Hero.DcMax >= item.NdDc && Hero.McMax >= item.NdMc;
}

// What he picks up: gold, potions and packs of them, scrolls, the story's things, and what
// he could wear that is better than what he wears; while there is room for it.
bool Wanted(const ItemRec& item) {
    if (item.Name.starts_with("金币")) return true;
    if (FreeBagSlots() == 0 || FreeWeight() < item.Weight) return false;
    if (IsPotion(item)) return HealingPotionsCarried() < kMostPotions;
    if (item.Type == 99 || item.Type2 == "卷") return true;
    // Packs of healing potions, which he opens when his run out; packs of magic potions would
    // only weigh him down (he buys his magic potions loose).
    if (item.Type2 == "包") return item.Name.find("金创") != std::string::npos;
    if (item.Name == "解毒药") return true;
    const int32_t slot = WornSlot(item.Type, false);
    return slot != 0 && Worth(item) > Worth(Hero.ItemSlots[slot]);
}

// HP at 0 counts at once, before the dying state has begun.
bool Dead() {
    return Hero.HP <= 0 || Hero.ActState == kActDying || Hero.ActState == kActDead;
}

}  // namespace

int32_t HealingPotionsCarried() {
    int32_t potions = 0;
    for (int32_t s = kBeltFirst; s <= kBagLast; ++s) potions += IsPotion(Hero.ItemSlots[s]);
    return potions;
}

// Level and HpMax are the hero's at the time of the call, not stored in the record, so it should
// be called before the world is reset. The seconds are cut, not rounded: 1999 ms reads as 1 s.
std::string PlayRecord::Describe() const {
    std::ostringstream out;
    out << (died ? "died" : "alive") << " after " << ms / 1000 << " s, level " << Hero.Level << ", "
        << kills << " kills, " << potions << " potions, " << casts << " casts, lowest HP "
        << lowest_hp << "/" << Hero.HpMax;
    return out.str();
}

SamplePlayer::SamplePlayer(HeadlessGame& game) : game_(game) {
    const char* trace = std::getenv("KZ_PROBE_TRACE");
    // Only the first character is looked at; an unset variable leaves the trace off.
    trace_ = trace != nullptr && *trace == '1';
}

void SamplePlayer::Tick() {
    const int32_t mp = Hero.Mp;
    std::vector<bool> dying(kMonsterCount + 1);
    for (int32_t n = 1; n <= kMonsterCount; ++n) dying[n] = Mons[n].State == kMonDying;
    const FixedText<3> cast = Hero.ActState;
    // A story's words stop the game until they are read and closed.
    if (GamePause != 0 && game_.Get("Pspt").Visible) game_.ClickControl(game_.Get("Lquit"));
    game_.Frame();
    if (right_held_) {
        game_.MouseUp(2, kHeroView * kCellW, kHeroView * kCellH);
        right_held_ = false;
    }
    record_.ms += HeadlessGame::kFrameMs;
    for (int32_t n = 1; n <= kMonsterCount; ++n) {
        if (!dying[n] && Mons[n].State == kMonDying) ++record_.kills;
    }
    if (Hero.ActState == kActCast && !(cast == Hero.ActState)) ++record_.casts;
    (void)mp;
    if (record_.lowest_hp == 0 || Hero.HP < record_.lowest_hp) record_.lowest_hp = Hero.HP;
    span_lowest_ = std::min(span_lowest_, Hero.HP);
    if (Dead()) record_.died = true;
    if (trace_ && record_.ms % 1000 == 0) Trace();
}

void SamplePlayer::Trace() const {
    std::printf("%6.1f s  HP %3d/%3d MP %3d  L%d Ex %d  (%d,%d) %s", record_.ms / 1000.0, Hero.HP,
                Hero.HpMax, Hero.Mp, Hero.Level, Hero.Ex, HeroX(), HeroY(),
                std::string(Hero.ActState).c_str());
    for (int32_t n = 1; n <= kMonsterCount; ++n) {
        if (!Alive(n) || Chebyshev(Mons[n].X, Mons[n].Y, HeroX(), HeroY()) > 4) continue;
        std::printf("  %s %d (%d,%d) %s", MonKinds[Mons[n].Kind].MonName.c_str(), Mons[n].Hp,
                    Mons[n].X, Mons[n].Y, std::string(Mons[n].State).c_str());
    }
    std::printf("\n");
}

// Points at the centre of a view cell: column 9, row 7 is pixel (456, 240). The aim only chooses
// the button; walking, striking and picking up all use the left one, and what lies under the
// pointer makes the difference.
void SamplePlayer::Step(Aim aim, int32_t view_x, int32_t view_y) {
    const int32_t x = view_x * kCellW + kCellW / 2, y = view_y * kCellH + kCellH / 2;
    if (aim == Aim::kCast) {
        // Held through one frame, so that the hero's step sees it.
        Release();
        game_.MouseDown(2, x, y);
        right_held_ = true;
        return;
    }
    // The left button stays down from step to step, and later steps just move the pointer, so the
    // game sees one long press until Release().
    if (!left_held_) {
        game_.MouseDown(1, x, y);
        left_held_ = true;
    } else {
        game_.MouseMove(x, y);
    }
}

// Does nothing when the button is not held, so it can be called before any action. The button goes
// up over the hero's own cell.
void SamplePlayer::Release() {
    if (!left_held_) return;
    game_.MouseUp(1, kHeroView * kCellW, kHeroView * kCellH);
    left_held_ = false;
}

void SamplePlayer::UseFromBag(int32_t s) {
    // The bag opens on the side panel, the right click uses the item, the panel closes again.
    Release();
    game_.Key('I');
    game_.ClickControl(game_.Get("Iitem", s), 2);
    // The same key opens and closes the panel, so it is pressed again only if the panel is still
    // open; otherwise it would open it.
    if (game_.Get("Psys2").Visible) game_.Key('I');
}

// Shares last_drink_ with the other two drinking methods, so a single gap covers them all. True
// means that an antidote was tried and this turn is spent.
bool SamplePlayer::Cure() {
    if (Hero.Poisoned <= 0 || game_.now() - last_drink_ < kDrinkGapMs) return false;
    for (int32_t s = kBagFirst; s <= kBagLast; ++s) {
        const std::string& name = Hero.ItemSlots[s].Name;
        if (name != "解毒药" && name != "蟾酥") continue;
        last_drink_ = game_.now();
        UseFromBag(s);
        return true;
    }
    return false;
}

bool SamplePlayer::DrinkMagic() {
    if (skill == 0 || Hero.Mp >= 6 || ManaPool > 0 || game_.now() - last_drink_ < kDrinkGapMs)
        return false;
    return TopUpMagic();
}

bool SamplePlayer::TopUpMagic() {
    for (int32_t s = kBagFirst; s <= kBagLast; ++s) {
        const ItemRec& item = Hero.ItemSlots[s];
        if (item.Empty() || (item.Type != 1 && item.Type != 2) || item.Mp <= 0) continue;
        last_drink_ = game_.now();
        UseFromBag(s);
        if (Hero.ItemSlots[s].Empty()) ++record_.potions;
        return true;
    }
    return false;
}

bool SamplePlayer::Drink() {
    if (Cure() || DrinkMagic()) return true;
    if (Hero.HpMax <= 0 || Hero.HP * 100 >= Hero.HpMax * drink_below) return false;
    if (HealPool > 0 || game_.now() - last_drink_ < kDrinkGapMs) return false;
    return DrinkAPotion();
}

bool SamplePlayer::DrinkAPotion() {
    last_drink_ = game_.now();
    for (int32_t s = kBeltFirst; s <= kBeltLast; ++s) {
        if (!IsPotion(Hero.ItemSlots[s])) continue;
        const std::string name = Hero.ItemSlots[s].Name;
        const int32_t before = CountItem(name) + (Hero.ItemSlots[s].Name == name);
        Release();
        game_.Key('0' + (s - kBeltFirst + 1));
        if (CountItem(name) + (Hero.ItemSlots[s].Name == name) < before) ++record_.potions;
        return true;
    }
    // With no potion left, a pack of them is opened (it needs five free places).
    int32_t pack = 0;
    bool any = false;
    for (int32_t s = kBagFirst; s <= kBagLast; ++s) {
        const ItemRec& item = Hero.ItemSlots[s];
        any = any || IsPotion(item);
        if (item.Type2 == "包" && item.Name.find("金创") != std::string::npos) pack = s;
    }
    if (!any && pack != 0 && FreeBagSlots() >= 5) UseFromBag(pack);
    for (int32_t s = kBagFirst; s <= kBagLast; ++s) {
        if (!IsPotion(Hero.ItemSlots[s])) continue;
        UseFromBag(s);
        if (Hero.ItemSlots[s].Empty()) ++record_.potions;
        return true;
    }
    return false;
}

// Returns 0 for nobody. With a null area only monsters that chase, attack or stand within 2 cells
// count.
int32_t SamplePlayer::ChooseTarget(const WorldArea* area) const {
    // Whoever is at him first, then the nearest of the area that he can see.
    int32_t best = 0, best_distance = 1000;
    for (int32_t n = 1; n <= kMonsterCount; ++n) {
        if (!Alive(n) || out_of_reach_.count(n) != 0) continue;
        const MonRec& m = Mons[n];
        const int32_t d = Chebyshev(m.X, m.Y, HeroX(), HeroY());
        const bool coming = m.State == kMonChase || m.State == kMonAttack || d <= 2;
        const bool wanted = area != nullptr && area->Contains(m.X, m.Y);
        if (!coming && !wanted) continue;
        // Those who come for him rank before all others: one attacking from 5 cells scores 5, an
        // idle one 3 cells away scores 103. On equal scores the lower number stays.
        const int32_t score = coming ? d : d + 100;
        if (score < best_distance) {
            best = n;
            best_distance = score;
        }
    }
    return best;
}

// Moves the mouse for the start of a shortest way and keeps nothing of it, so it is called again
// when the hero is next idle. False means that there is no way; true without a mouse move means
// that he is already there.
bool SamplePlayer::StepToward(int32_t tx, int32_t ty, bool to_neighbour, bool through_monsters) {
    // A breadth-first walk over free cells from the hero; teleport cells only as the goal.
    const int32_t w = MapWidth[SubMap], h = MapHeight[SubMap];
    // One spare cell on every side of the map. -1 is a cell not visited yet, any other value the
    // index of the cell it was reached from.
    std::vector<int32_t> from(static_cast<size_t>((w + 2) * (h + 2)), -1);
    auto index = [w](int32_t x, int32_t y) { return static_cast<size_t>(y * (w + 2) + x); };
    auto goal = [&](int32_t x, int32_t y) {
        return to_neighbour ? Chebyshev(x, y, tx, ty) == 1 : (x == tx && y == ty);
    };
    std::deque<std::pair<int32_t, int32_t>> open{{HeroX(), HeroY()}};
    // The start is its own predecessor, which marks it as visited.
    from[index(HeroX(), HeroY())] = static_cast<int32_t>(index(HeroX(), HeroY()));
    int32_t gx = 0, gy = 0;
    while (!open.empty()) {
        auto [x, y] = open.front();
        open.pop_front();
        if (goal(x, y)) {
            gx = x;
            gy = y;
            break;
        }
        for (int32_t d = 0; d < 8; ++d) {
            const int32_t nx = x + kDirDx[d], ny = y + kDirDy[d];
            if (nx < 1 || ny < 1 || nx > w || ny > h || from[index(nx, ny)] >= 0) continue;
            const bool is_goal = goal(nx, ny);
            // With through_monsters a monster's cell counts as open, so a way blocked by monsters
            // is still walked up to them, where WalkTo() fights them.
            const bool passable =
                Free(nx, ny) || (through_monsters && MapCells.Get(nx, ny).starts_with("M"));
            if (!passable || (IsPortal(nx, ny) && !is_goal)) continue;
            from[index(nx, ny)] = static_cast<int32_t>(index(x, y));
            open.emplace_back(nx, ny);
        }
    }
    // Map cells count from 1, so 0 means that the search ran out without a goal.
    if (gx == 0) return false;
    // Leaving here also makes sure that the way below has at least one cell, so path[0] can be
    // read.
    if (gx == HeroX() && gy == HeroY()) return true;
    // Back from the goal to the first two steps.
    std::vector<std::pair<int32_t, int32_t>> path;
    for (int32_t x = gx, y = gy; !(x == HeroX() && y == HeroY());) {
        path.emplace_back(x, y);
        const int32_t i = from[index(x, y)];
        // Undoes index(): on a map 40 wide, 129 gives 129 % 42 = 3 and 129 / 42 = 3, the cell (3,
        // 3).
        x = i % (w + 2);
        y = i / (w + 2);
    }
    std::reverse(path.begin(), path.end());
    const int32_t dx = path[0].first - HeroX(), dy = path[0].second - HeroY();
    // The pointer goes two cells ahead only if the second step keeps the direction and the first
    // cell is no teleport. From (10,10) over (11,10) to (12,10) it points at view column 9, row 7;
    // with a bend it stays on the next cell.
    const bool straight = path.size() >= 2 && path[1].first - path[0].first == dx &&
                          path[1].second - path[0].second == dy &&
                          !IsPortal(path[0].first, path[0].second);
    const int32_t reach = straight ? 2 : 1;
    Step(Aim::kWalk, kHeroView + dx * reach, kHeroView + dy * reach);
    return true;
}

// A cast is preferred, a blow is for neighbours. False means that neither can be done now and the
// caller has to come closer.
bool SamplePlayer::Attack(int32_t n) {
    const MonRec& m = Mons[n];
    const int32_t d = Chebyshev(m.X, m.Y, HeroX(), HeroY());
    // Map cell to view cell: with ViewLeft 10, x 18 is view column 7, the hero's own.
    const int32_t vx = m.X - ViewLeft - 1, vy = m.Y - ViewTop - 1;
    const bool can_cast = skill > 0 && Hero.NowMc == skill && Hero.Mp >= 2 && d <= kSightCells &&
                          game_.now() - Hero.LastCast > 1500;
    if (can_cast) {
        Step(Aim::kCast, vx, vy);
    } else if (d == 1) {
        Step(Aim::kStrike, vx, vy);
    } else {
        return false;
    }
    return true;
}

// The first living neighbour in the order of the direction table, 0 if there is none.
int32_t SamplePlayer::AdjacentFoe() const {
    for (int32_t d = 0; d < 8; ++d) {
        const int32_t n = MonsterNumber(MapCells.Get(HeroX() + kDirDx[d], HeroY() + kDirDy[d]));
        if (Alive(n)) return n;
    }
    return 0;
}

bool SamplePlayer::PickUpNear(int32_t reach) {
    for (int32_t r = 0; r <= reach; ++r) {
        for (int32_t x = HeroX() - r; x <= HeroX() + r; ++x) {
            for (int32_t y = HeroY() - r; y <= HeroY() + r; ++y) {
                // Goes outward ring by ring; cells nearer than r were seen in earlier rounds and
                // are skipped, so the nearest wanted item comes first.
                if (Chebyshev(x, y, HeroX(), HeroY()) != r || GroundItems.Get(x, y) <= 0) continue;
                if (!Wanted(GroundItemList[GroundItems.Get(x, y)])) continue;
                if (r == 0) {
                    Step(Aim::kPickUp, kHeroView, kHeroView);
                    return true;
                }
                // An item that cannot be reached does not end the search; the next one is tried.
                if (StepToward(x, y, false)) return true;
            }
        }
    }
    return false;
}

bool SamplePlayer::WalkTo(int32_t x, int32_t y, uint64_t max_ms) {
    const int32_t main_map = MainMap, sub_map = SubMap;
    for (uint64_t t = 0; t < max_ms && !Dead(); t += HeadlessGame::kFrameMs) {
        // After a change of map the coordinates no longer mean the place he set out for.
        if (MainMap != main_map || SubMap != sub_map) break;
        // He must also be idle, so that a step still under way is finished before the walk counts
        // as done.
        if (HeroX() == x && HeroY() == y && Hero.ActState == kActIdle) {
            Release();
            return true;
        }
        // A drink takes the place of this turn's step. While he is in the middle of an action no
        // new decision is made.
        if (Hero.ActState == kActIdle && !Drink()) {
            // Whatever stands in his way or comes for him is fought first.
            if (const int32_t foe = AdjacentFoe(); foe != 0) {
                if (!Attack(foe)) Release();
            } else if (!StepToward(x, y, false) && !StepToward(x, y, false, true)) {
                Release();
                return false;
            }
        }
        Tick();
    }
    Release();
    return HeroX() == x && HeroY() == y;
}

bool SamplePlayer::TakePortal(int32_t x, int32_t y, uint64_t max_ms) {
    const int32_t main_map = MainMap, sub_map = SubMap;
    // The result is not used, since a teleport that works takes him off the cell; the change of
    // map below tells.
    WalkTo(x, y, max_ms);
    Release();
    // A few frames more, in case the change of map comes after the last step.
    for (int32_t i = 0; i < 3; ++i) Tick();
    return MainMap != main_map || SubMap != sub_map;
}

SamplePlayer::Span SamplePlayer::BeginSpan() {
    const Span span{record_, span_lowest_};
    span_lowest_ = Hero.HP;
    return span;
}

PlayRecord SamplePlayer::EndSpan(const Span& span) {
    PlayRecord r = record_;
    r.kills -= span.start.kills;
    r.potions -= span.start.potions;
    r.casts -= span.start.casts;
    r.ms -= span.start.ms;
    r.lowest_hp = span_lowest_;
    span_lowest_ = std::min(span.outer_lowest, span_lowest_);
    return r;
}

PlayRecord SamplePlayer::Hunt(const WorldArea& area, uint64_t max_ms) {
    const Span span = BeginSpan();
    out_of_reach_.clear();
    for (uint64_t t = 0; t < max_ms && !Dead(); t += HeadlessGame::kFrameMs) {
        if (MonstersLeft(area) == 0 && ChooseTarget(nullptr) == 0) break;
        if (Hero.ActState == kActIdle && !Drink()) {
            if (!Alive(target_) || ChooseTarget(&area) != target_) target_ = ChooseTarget(&area);
            // Out of potions and low, he waits for his strength to come back while nothing
            // comes for him.
            if (Hero.HP * 100 < Hero.HpMax * rest_below) resting_ = true;
            if (Hero.HP * 100 >= Hero.HpMax * rest_until) resting_ = false;
            if (resting_ && ChooseTarget(nullptr) == 0) target_ = 0;
            if (target_ == 0) {
                Release();
            } else {
                const MonRec& m = Mons[target_];
                if (Attack(target_)) {
                } else if (!PickUpNear() && !StepToward(m.X, m.Y, true)) {
                    // No way to it (behind a wall, past a teleport): he leaves it be.
                    Release();
                    out_of_reach_.insert(target_);
                    target_ = 0;
                }
            }
        }
        Tick();
    }
    Release();
    return EndSpan(span);
}

void SamplePlayer::GetReady(uint64_t max_ms) {
    // What a player does before a boss: drinks up to nearly full hit points and magic while
    // nothing comes for him.
    const int32_t skill_before = skill;
    for (uint64_t t = 0; t < max_ms && !Dead(); t += HeadlessGame::kFrameMs) {
        if (ChooseTarget(nullptr) != 0) break;
        const bool low_hp = Hero.HP * 100 < Hero.HpMax * 85;
        const bool low_mp = skill != 0 && Hero.Mp * 100 < Hero.MpMax * 70;
        if (!low_hp && !low_mp && HealPool == 0 && ManaPool == 0) break;
        if (Hero.ActState == kActIdle && game_.now() - last_drink_ >= kDrinkGapMs) {
            if (low_mp && ManaPool == 0 && TopUpMagic()) {
            } else if (low_hp && HealPool == 0 && !DrinkAPotion()) {
                break;
            }
        }
        Tick();
    }
    skill = skill_before;
}

PlayRecord SamplePlayer::Slay(const std::string& kind, uint64_t max_ms, bool* slain) {
    auto find = [&] {
        for (int32_t n = 1; n <= kMonsterCount; ++n) {
            if (Alive(n) && MonKinds[Mons[n].Kind].MonName == kind) return n;
        }
        return 0;
    };
    const int32_t n = find();
    *slain = false;
    if (n == 0) return PlayRecord{.lowest_hp = Hero.HP};
    const Span span = BeginSpan();
    GetReady(20'000);
    for (uint64_t spent = 0; spent < max_ms && !Dead() && Alive(n);) {
        const WorldArea near{MainMap, SubMap, Mons[n].X, Mons[n].Y, Mons[n].X, Mons[n].Y};
        const PlayRecord part = Hunt(near, std::min<uint64_t>(2000, max_ms - spent));
        spent += part.ms + HeadlessGame::kFrameMs;
        if (part.ms == 0) Tick();
    }
    // The blow leaves it at 0 hit points; its death begins in the monsters' next step.
    for (int32_t i = 0; i < 5 && !(Mons[n].State == kMonDying); ++i) Tick();
    *slain = !Alive(n) && !Dead();
    PlayRecord r = EndSpan(span);
    r.died = Dead();
    return r;
}

void SamplePlayer::WearBetter() {
    Release();
    for (int32_t bag = kBagFirst; bag <= kBagLast; ++bag) {
        const ItemRec& item = Hero.ItemSlots[bag];
        if (item.Empty() || !CanWear(item)) continue;
        int32_t slot = WornSlot(item.Type, false);
        if (slot == 0) continue;
        const int32_t second = WornSlot(item.Type, true);
        // With two places the weaker one is replaced; an empty second place at -1 loses to any
        // ring worn in the first.
        if (second != slot && Worth(Hero.ItemSlots[second]) < Worth(Hero.ItemSlots[slot]))
            slot = second;
        // Equal worth changes nothing, so two items alike are not swapped back and forth.
        if (Worth(item) <= Worth(Hero.ItemSlots[slot])) continue;
        // A click holds the bag's item, a click on its place puts it on.
        game_.Get("Iitem", bag).MouseDown(1, 0, 1, 1);
        game_.Get("Iitem", slot).MouseDown(1, 0, 1, 1);
    }
    // Empty belt places get a potion each, as Drink() looks there first and uses them by a single
    // key.
    for (int32_t belt = kBeltFirst; belt <= kBeltLast; ++belt) {
        if (!Hero.ItemSlots[belt].Empty()) continue;
        for (int32_t bag = kBagFirst; bag <= kBagLast; ++bag) {
            if (!IsPotion(Hero.ItemSlots[bag])) continue;
            game_.Get("Iitem", bag).MouseDown(1, 0, 1, 1);
            game_.Get("Iitem", belt).MouseDown(1, 0, 1, 1);
            break;
        }
    }
    DropHoldIfAny();
}

void SamplePlayer::DropJunk() {
    Release();
    DropHoldIfAny();
    bool opened = false;
    int32_t potions = HealingPotionsCarried();
    for (int32_t bag = kBagFirst; bag <= kBagLast; ++bag) {
        const ItemRec& item = Hero.ItemSlots[bag];
        const bool spare_potion = IsPotion(item) && potions > kMostPotions;
        if (spare_potion) --potions;
        if (item.Empty() || item.Type == 99 || (IsPotion(item) && !spare_potion) ||
            item.Name == "解毒药" || item.Type2 == "卷" ||
            (item.Type2 == "包" && item.Name.find("金创") != std::string::npos)) {
            continue;
        }
        const int32_t slot = WornSlot(item.Type, false);
        if (slot != 0 && Worth(item) > Worth(Hero.ItemSlots[slot])) continue;
        if (!opened) {
            game_.Key('I');
            opened = true;
        }
        // Held, then put down on the ground by a click on the view.
        game_.Get("Iitem", bag).MouseDown(1, 0, 1, 1);
        game_.Click(2 * kCellW + 10, kHeroView * kCellH + 10);
    }
    if (opened && game_.Get("Psys2").Visible) game_.Key('I');
    DropHoldIfAny();
}

void SamplePlayer::DropHoldIfAny() {
    // A right click with something held just ends the hold; the item stays in its slot and is not
    // used.
    if (SelItemNo != 0) game_.Get("Iitem", SelItemNo).MouseDown(2, 0, 1, 1);
}

// Goes out by one teleport and back by another, so that he enters the area again. The second cell
// lies on the map the first one leads to.
bool SamplePlayer::Respawn(const WorldCell& out, const WorldCell& back) {
    if (!TakePortal(out.x, out.y, 60'000)) return false;
    return TakePortal(back.x, back.y, 60'000);
}

void SamplePlayer::Loot(uint64_t max_ms, int32_t reach) {
    // Done first, because a full or heavy bag would make him leave the loot.
    DropJunk();
    auto falling = [] {
        for (int32_t n = 1; n <= kMonsterCount; ++n) {
            const MonRec& m = Mons[n];
            if (m.State == kMonDying && MonsterNumber(MapCells.Get(m.X, m.Y)) == n) return true;
        }
        return false;
    };
    for (uint64_t t = 0; t < max_ms && !Dead(); t += HeadlessGame::kFrameMs) {
        // What a dying monster leaves falls a moment after it is struck down.
        if (Hero.ActState == kActIdle && !PickUpNear(reach) && !falling()) break;
        Tick();
    }
    Release();
}

PlayRecord SamplePlayer::Train(const WorldArea& area, int32_t level, const WorldCell& out,
                               const WorldCell& back, uint64_t max_ms) {
    const Span span = BeginSpan();
    const PlayRecord& start = span.start;
    while (Hero.Level < level && record_.ms - start.ms < max_ms && !Dead()) {
        Hunt(area, max_ms - (record_.ms - start.ms));
        Loot(5000);
        WearBetter();
        DropJunk();
        if (Hero.Level >= level || Dead()) break;
        if (MonstersLeft(area) == 0 && !Respawn(out, back)) break;
    }
    return EndSpan(span);
}

bool SamplePlayer::UseItem(const std::string& name) {
    for (int32_t s = kBagFirst; s <= kBagLast; ++s) {
        if (Hero.ItemSlots[s].Name != name) continue;
        UseFromBag(s);
        // A use counts if the item is gone from its slot. The first slot with that name is the one
        // tried; others are not.
        const bool used = Hero.ItemSlots[s].Name != name;
        for (int32_t i = 0; i < 3; ++i) Tick();
        return used;
    }
    return false;
}

// A hot_key of 0 just spends the point. With a hot key the skill is also put on it and becomes the
// one Attack() casts.
void SamplePlayer::LearnSkill(int32_t n, int32_t hot_key) {
    Release();
    game_.Key('O');
    game_.ClickControl(game_.Get("McI", n));
    if (game_.Get("Psplyn").Visible) game_.ClickControl(game_.Get("Lsply"));
    if (hot_key > 0) {
        game_.ClickControl(game_.Get("McI", n), 2);
        game_.ClickControl(game_.Get("F", hot_key));
    }
    if (game_.Get("Psys2").Visible) game_.Key('O');
    if (hot_key > 0) {
        // Pressed after the panel is closed; the key makes it the hero's current skill, without
        // which Attack() will not cast. Hot key 3 is kF1 + 2.
        game_.Key(vk::kF1 + hot_key - 1);
        skill = n;
    }
}

void SamplePlayer::SpendPoints(const std::vector<int32_t>& skills,
                               const std::vector<const char*>& pluses) {
    for (int32_t n : skills) {
        while (Hero.SpPoint > 0 && SkillLevel(Hero, n) < 3) {
            const int32_t before = SkillLevel(Hero, n);
            LearnSkill(n);
            // A click that raised nothing ends the loop, which would otherwise run forever with
            // points left.
            if (SkillLevel(Hero, n) == before) break;
        }
    }
    if (Hero.LevelPoint > 0 && !pluses.empty()) {
        Release();
        game_.Key('U');
        // Takes the buttons in turn: 5 points on two buttons become 3 and 2. The limit of 100 ends
        // the loop if the clicks spend nothing.
        for (size_t i = 0; Hero.LevelPoint > 0 && i < 100; ++i)
            game_.ClickControl(game_.Get(pluses[i % pluses.size()]));
        if (game_.Get("Psys2").Visible) game_.Key('U');
    }
}

// Needs the shop panel open. Returns how many were bought, which is 0 for a name not on the list.
int32_t SamplePlayer::Buy(const std::string& name, int32_t count) {
    Control& list = game_.Get("BuyList");
    if (!game_.Get("Pbuy").Visible) return 0;
    for (int32_t i = 0; i < list.ListCount(); ++i) {
        if (list.List[static_cast<size_t>(i)] != name) continue;
        list.SetListIndex(i);
        if (list.Click) list.Click();
        int32_t bought = 0;
        for (; bought < count; ++bought) {
            const int32_t money = Hero.Money;
            game_.ClickControl(game_.Get("Command12"));
            // Money that stays the same means that the purchase was refused, so the rest is not
            // tried.
            if (Hero.Money == money) break;
        }
        return bought;
    }
    return 0;
}

void SamplePlayer::TalkTo(int32_t x, int32_t y) {
    Release();
    const int32_t vx = x - ViewLeft - 1, vy = y - ViewTop - 1;
    game_.Click(vx * kCellW + kCellW / 2, vy * kCellH + kCellH / 2);
}

bool SamplePlayer::ClickLink(const std::string& caption) {
    for (int32_t k = 1; k <= 6; ++k) {
        Control* link = game_.window().Find("Lb", k);
        // Hidden labels may still carry an old caption, so only a visible one is clicked.
        if (link != nullptr && link->Visible && link->Caption == caption) {
            game_.ClickControl(*link);
            return true;
        }
    }
    return false;
}

bool SamplePlayer::Talk(const WorldCell& npc, std::initializer_list<const char*> links) {
    if (MainMap != npc.main_map || SubMap != npc.sub_map) return false;
    constexpr uint64_t kWalkMs = 5 * 60'000;
    // Tries places two cells from the person and then a diagonal one, and stops at the first that
    // is free and reached.
    for (const auto& [dx, dy] : {std::pair{0, 2}, {0, -2}, {2, 0}, {-2, 0}, {1, 1}}) {
        if (MapCells.Get(npc.x + dx, npc.y + dy).empty() && WalkTo(npc.x + dx, npc.y + dy, kWalkMs))
            break;
    }
    TalkTo(npc.x, npc.y);
    for (const char* link : links) {
        // The links are followed in order, each on the page the one before has opened; the first
        // that is not shown ends the talk.
        if (!ClickLink(link)) return false;
    }
    return true;
}

bool SamplePlayer::Forge(const std::string& name) {
    for (int32_t s = kBagFirst; s <= kBagLast; ++s) {
        const ItemRec& item = Hero.ItemSlots[s];
        if (item.Name != name) continue;
        // Copied before the forging, because item refers to the slot itself and would show the new
        // level.
        const int32_t level = item.dzlevel;
        game_.Get("Iitem", s).MouseDown(1, 0, 1, 1);
        game_.ClickControl(game_.Get("Command21"));
        // The weapon must still be in its slot and stand higher than before; an unchanged or
        // vanished one counts as not raised.
        const bool raised = Hero.ItemSlots[s].Name == name && Hero.ItemSlots[s].dzlevel > level;
        DropHoldIfAny();
        return raised;
    }
    return false;
}

// -1 means that he is on another map, which callers comparing with 0 do not take for an emptied
// area. Monsters given up as out of reach are not counted.
int32_t SamplePlayer::MonstersLeft(const WorldArea& area) const {
    if (MainMap != area.main_map || SubMap != area.sub_map) return -1;
    int32_t n = 0;
    for (int32_t x = area.x0; x <= area.x1; ++x) {
        for (int32_t y = area.y0; y <= area.y1; ++y) {
            const int32_t m = MonsterNumber(MapCells.Get(x, y));
            n += Alive(m) && out_of_reach_.count(m) == 0;
        }
    }
    return n;
}

}  // namespace kz::test
