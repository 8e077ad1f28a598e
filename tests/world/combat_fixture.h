// A small world for the movement and combat tests: a walled sub-map built straight into the
// state, a hero on a cell, monster kinds and monsters, a manual clock, recorded sounds and
// moves, and a frame runner in the game's step order.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <string>
#include <vector>

#include "platform/core/clock.h"
#include "platform/text/numeric.h"
#include "world/effect_slots.h"
#include "world/hero_step.h"
#include "world/hooks.h"
#include "world/monster_step.h"
#include "world/state.h"

namespace kz::testing {

// A melee kind (ActType 0) with easy numbers, made once; tests change what they need.
inline MonKindRec& EasyKind(int32_t k) {
    MonKindRec& kind = MonKinds[k];
    if (kind.Hp == 0) {
        kind.Hp = 50;
        kind.Dc = kind.DcMax = 5;
        kind.DcSpeed = 5;
        kind.StepSpeed = 2;
        kind.DcSleep = 30;
        kind.Eye = 5;
        kind.Wav = "mon";
        kind.Items[0] = "0";
    }
    return kind;
}

// Monster n of kind k (an easy one) standing idle on (x, y) of the current sub-map.
inline MonRec& PlaceIdleMonster(int32_t n, int32_t x, int32_t y, int32_t k = 1) {
    MonRec& m = Mons[n];
    m = MonRec{};
    m.X = x;
    m.Y = y;
    m.Kind = k;
    m.Hp = EasyKind(k).Hp;
    m.State = "停";
    m.Frame = 1;
    m.AnimStep = 1;
    MapCells.Set(x, y, "M" + ZeroPad(n, 4));
    return m;
}

class CombatWorld : public ::testing::Test {
protected:
    void SetUp() override {
        ResetWorldState();
        ResetEffectSlots();
        hooks() = Hooks{};
        sounds.clear();
        moves.clear();
        std::fill(std::begin(keys), std::end(keys), false);
        hooks().PlayWav = [this](const std::string& s) { sounds.push_back(s); };
        hooks().PlayWavMci = [this](const std::string& s) { sounds.push_back(s); };
        hooks().DoMove = [this](const std::string& line) { moves.push_back(line); };
        hooks().KeyDown = [this](int vk) { return vk >= 0 && vk < 256 && keys[vk]; };
        GameMusic = 1;
        FrameInterval = 25;
        Fps = 33;
        MonKinds.Redim(4);
        MonKindCount = 4;
        BuildSubMap(1, 40, 40);
        PlaceHero(20, 20);
        Hero.HP = Hero.HpMax = 100;
        Hero.Mp = Hero.MpMax = 50;
        Hero.Level = 1;
        Hero.ActState = "停";
        Hero.ActFrame = 0;
        RecoverTime = 8000;
        RecoverTick = DripTick = clock.now();
        ViewColTo = 14;
        ViewRowTo = 13;
    }
    void TearDown() override { hooks() = Hooks{}; }

    // A sub-map of w by h cells whose border cells are blocked; it becomes the current one.
    void BuildSubMap(int32_t sub, int32_t w, int32_t h) {
        MainMap = 1;
        SubMap = sub;
        MapWidth[sub] = w;
        MapHeight[sub] = h;
        MapCells.Clear();
        for (int32_t y = 1; y <= h; ++y) {
            for (int32_t x = 1; x <= w; ++x) {
                bool edge = x == 1 || y == 1 || x == w || y == h;
                if (edge) {
                    MapBlock.Set(sub, x, y, "1");
                    MapCells.Set(x, y, "1");
                }
            }
        }
    }
    void PlaceHero(int32_t x, int32_t y) {
        ViewLeft = x - 8;
        ViewTop = y - 8;
    }
    MonKindRec& Kind(int32_t k) { return EasyKind(k); }
    MonRec& PlaceMonster(int32_t n, int32_t x, int32_t y, int32_t k = 1) {
        return PlaceIdleMonster(n, x, y, k);
    }
    // One frame of the rules, in the game's order, after the clock moved on.
    void Frame(uint64_t ms = 26) {
        clock.Advance(ms);
        MonsterTick();
        PlayerTick();
    }
    int32_t SoundCount(const std::string& stem) const {
        int32_t n = 0;
        for (const std::string& s : sounds) n += s == stem;
        return n;
    }
    int32_t FloatCount(const std::string& text) const {
        int32_t n = 0;
        for (const FloatTextRec& f : FloatTexts) n += f.Rise > 0 && f.Text == text;
        return n;
    }

    ManualClock clock;
    std::vector<std::string> sounds;
    std::vector<std::string> moves;
    bool keys[256] = {};
};

}  // namespace kz::testing
