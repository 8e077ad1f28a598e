#include "mkdata/writers/pictures.h"

#include <array>

#include "mkdata/writers/folder.h"
#include "mkdata/writers/monsters.h"
#include "mkdata/writers/npc_looks.h"
#include "mkdata/writers/packs.h"
#include "mkdata/writers/skill_pictures.h"
#include "platform/files/binary.h"

namespace kz {
namespace {

namespace fs = std::filesystem;

constexpr int kDx[8] = {0, 1, 1, 1, 0, -1, -1, -1};
constexpr int kDy[8] = {-1, -1, 0, 1, 1, 1, 0, -1};
constexpr CanvasColor kWhite = MakeRgb(250, 250, 250);

// Hero sets: 280 frames; the action blocks start at 0, 32, 80, 128, 176, 224, 248.
struct Block {
    int first, per_dir;
};
constexpr Block kHeroBlocks[] = {{0, 4}, {32, 6}, {80, 6}, {128, 6}, {176, 6}, {224, 3}, {248, 4}};
constexpr Block kMonBlocks[] = {{0, 4}, {32, 6}, {80, 6}, {128, 10}};

// The action and direction of a frame of a set laid out in blocks.
template <size_t N>
void FramePose(const Block (&blocks)[N], int frame, int& action, int& dir, int& step) {
    action = 0;
    for (size_t a = 0; a < N; ++a) {
        if (frame > blocks[a].first) action = static_cast<int>(a);
    }
    const int rel = frame - blocks[action].first - 1;
    dir = (rel / blocks[action].per_dir) & 7;
    step = rel % blocks[action].per_dir;
}

// A mark that shows which way the figure faces: a bright dot beside its centre.
void FacingMark(Canvas& c, int cx, int cy, int dir, int reach, CanvasColor color) {
    DrawCircle(c, cx + kDx[dir] * reach, cy + kDy[dir] * reach, 3, color, true);
}

CanvasColor LookColor(int32_t look) {
    static constexpr std::array<CanvasColor, 5> kLooks = {
        MakeRgb(120, 130, 150), MakeRgb(60, 90, 200), MakeRgb(200, 60, 60), MakeRgb(150, 70, 190),
        MakeRgb(210, 170, 50)};
    if (look >= 0 && look < 5) return kLooks[static_cast<size_t>(look)];
    return MakeRgb(90 + 20 * (look % 7), 160, 80 + 15 * (look % 5));  // transformation shapes
}

CanvasColor SetColor(int32_t set) {
    static constexpr std::array<CanvasColor, 8> kSets = {
        MakeRgb(200, 180, 90), MakeRgb(220, 120, 60),  MakeRgb(170, 110, 60),
        MakeRgb(120, 200, 90), MakeRgb(230, 230, 210), MakeRgb(240, 90, 40),
        MakeRgb(180, 60, 200), MakeRgb(90, 200, 220)};
    return kSets[static_cast<size_t>(set) % kSets.size()];
}

Canvas HeadFrame(int32_t frame) {
    int action, dir, step;
    FramePose(kHeroBlocks, frame, action, dir, step);
    Canvas c(16, 16);
    DrawCircle(c, 8, 8, 6, MakeRgb(240, 200, 160), true);
    FillRect(c, 3, 2, 10, 3, MakeRgb(120, 80, 50));  // hair
    FacingMark(c, 8, 9, dir, 4, MakeRgb(60, 60, 220));
    return c;
}

Canvas WeaponFrame(int32_t look, int32_t frame) {
    int action, dir, step;
    FramePose(kHeroBlocks, frame, action, dir, step);
    Canvas c(10, 40);
    const int swing = action == 3 ? step * 2 : 0;
    DrawLine(c, 5, 2 + swing, 5, 32, MakeRgb(200, 210, 230));
    DrawLine(c, 4, 2 + swing, 4, 32, MakeRgb(160, 170, 190));
    FillRect(c, 1, 30, 8, 3, LookColor(look));
    FillRect(c, 3, 33, 4, 6, MakeRgb(150, 100, 60));
    return c;
}

}  // namespace

Canvas DeathFrame(int32_t set, int32_t frame) {
    Canvas c(48, 40);
    const CanvasColor color = MakeRgb(200 - 10 * frame, 60 + 20 * set, 60);
    DrawCircle(c, 24, 30 - frame, 4 + frame * 2, color, false);
    DrawCircle(c, 24, 30 - frame, 2 + frame, MakeRgb(230, 200, 120), false);
    return c;
}

Canvas SparkFrame(int32_t kind, int32_t frame, int size) {
    Canvas c(size, size);
    const CanvasColor color = MakeRgb(100 + 15 * kind, 240 - 10 * frame, 120 + 12 * (kind % 10));
    const int r = 4 + frame * (size / 2 - 6) / 12;
    DrawCircle(c, size / 2, size / 2, r, color, false);
    DrawCircle(c, size / 2, size / 2, r / 2 + 1, kWhite, true);
    for (int d = 0; d < 8; ++d) {
        DrawLine(c, size / 2, size / 2, size / 2 + kDx[d] * (r + 3), size / 2 + kDy[d] * (r + 3),
                 color);
    }
    return c;
}

namespace {

Canvas ObjectPicture(int sheet, int n) {
    Canvas c(48, 32);
    const CanvasColor tint = MakeRgb(40 * sheet, 20 * sheet, 10 * sheet);
    switch (n) {
        case objects::kWall:
            FillRect(c, 0, 0, 48, 32, MakeRgb(150, 90, 60) + tint);
            for (int y = 0; y < 32; y += 8) {
                DrawLine(c, 0, y, 47, y, MakeRgb(210, 190, 160));
                for (int x = (y / 8) % 2 * 12; x < 48; x += 24)
                    DrawLine(c, x, y, x, y + 7, MakeRgb(210, 190, 160));
            }
            break;
        case objects::kTree:
            FillRect(c, 21, 18, 6, 14, MakeRgb(130, 90, 50));
            DrawCircle(c, 24, 12, 11, MakeRgb(40, 150, 60), true);
            DrawCircle(c, 20, 9, 3, MakeRgb(90, 200, 100), true);
            break;
        case objects::kFlowers:
            for (int i = 0; i < 6; ++i)
                DrawCircle(c, 6 + 7 * i, 10 + (i % 3) * 7, 2, MakeRgb(240, 90 + 25 * i, 160), true);
            break;
        case objects::kRock:
            DrawCircle(c, 24, 18, 12, MakeRgb(150, 150, 160), true);
            DrawCircle(c, 20, 14, 4, MakeRgb(200, 200, 210), true);
            break;
        case objects::kRoof:
            for (int y = 0; y < 16; ++y) DrawLine(c, 0, y, 47, y, MakeRgb(180, 60 + 3 * y, 50));
            break;
        case objects::kPortal:
            DrawCircle(c, 24, 16, 13, MakeRgb(120, 200, 255), false);
            DrawCircle(c, 24, 16, 9, MakeRgb(200, 240, 255), false);
            break;
        default:
            OutlineRect(c, 4, 4, 40, 24, MakeRgb(200, 200, 90) + tint);
            DrawDigits(c, 14, 10, std::to_string(n), MakeRgb(230, 230, 120), 2);
            break;
    }
    return c;
}

Canvas DigitPicture(int d) {
    Canvas c(d == 10 ? 28 : 8, 12);
    if (d == 10) {  // the word MISS as four strokes of a cross
        for (int i = 0; i < 4; ++i) {
            DrawLine(c, 7 * i, 0, 7 * i + 5, 11, MakeRgb(255, 80, 80));
            DrawLine(c, 7 * i + 5, 0, 7 * i, 11, MakeRgb(255, 80, 80));
        }
    } else {
        DrawDigits(c, 1, 1, std::to_string(d), MakeRgb(255, 220, 60), 2);
    }
    return c;
}

bool WriteText(const fs::path& path, const std::string& text) {
    return MakeFolders(path.parent_path()) && WriteFileAtomic(path, text);
}

bool WriteSetPack(const fs::path& base, int frames, Canvas (*draw)(int32_t, int32_t), int32_t set) {
    std::vector<std::string> images;
    for (int f = 1; f <= frames; ++f) images.push_back(EncodeBmpPalette(draw(set, f), 8));
    return WritePack(base, images);
}

bool WriteLoose(const fs::path& path, const Canvas& c) {
    return WriteBmpPalette(path, c, 8);
}

// Looks of the sample bodies and weapons: none, the four looks the items give, and the body
// shapes of the transformations.
constexpr int32_t kItemLooks = 4;
constexpr int32_t kShapes[] = {101, 102, 103, 104, 105, 106, 107};
constexpr int32_t kSpiritSet = 83;  // the summoned spirit's pictures

}  // namespace

Canvas HeroBodyFrame(int32_t look, int32_t frame) {
    int action, dir, step;
    FramePose(kHeroBlocks, frame, action, dir, step);
    Canvas c(40, 56);
    const CanvasColor body = LookColor(look);
    if (look >= 100) {  // a transformation: a four-legged shape
        DrawCircle(c, 20, 34, 14, body, true);
        for (int i = 0; i < 4; ++i) FillRect(c, 8 + 7 * i, 44, 4, 10, body);
        FacingMark(c, 20, 30, dir, 10, kWhite);
        return c;
    }
    const int lean = action == 6 ? step * 3 : 0;  // dying: sinks down
    FillRect(c, 10, 14 + lean, 20, 26, body);
    OutlineRect(c, 10, 14 + lean, 20, 26, MakeRgb(230, 230, 240));
    const int stride = (action == 1 || action == 2) ? (step % 2 ? 4 : -4) : 0;
    FillRect(c, 12 + stride, 40, 6, 15, MakeRgb(100, 80, 60));
    FillRect(c, 22 - stride, 40, 6, 15, MakeRgb(100, 80, 60));
    if (action == 4) DrawCircle(c, 20, 8, 6, MakeRgb(120, 220, 255), false);  // casting glow
    if (action == 5) FillRect(c, 14, 20, 12, 4, MakeRgb(255, 80, 80));        // struck
    FacingMark(c, 20, 27 + lean, dir, 7, kWhite);
    return c;
}

Canvas MonsterFrame(int32_t set, int32_t frame) {
    int action, dir, step;
    FramePose(kMonBlocks, frame, action, dir, step);
    Canvas c(44, 44);
    const CanvasColor color = SetColor(set);
    const int squash = action == 3 ? step : 0;  // flinch and death flatten it
    DrawCircle(c, 22, 26 + squash / 2, 15 - squash, color, true);
    DrawCircle(c, 22, 26 + squash / 2, 15 - squash, MakeRgb(250, 240, 200), false);
    FillRect(c, 10 + (step % 2) * 2, 38, 5, 5, color);
    FillRect(c, 29 - (step % 2) * 2, 38, 5, 5, color);
    if (action == 2)
        DrawLine(c, 22, 26, 22 + kDx[dir] * 20, 26 + kDy[dir] * 16, MakeRgb(255, 60, 60));
    FacingMark(c, 22, 24, dir, 8, MakeRgb(255, 60, 60));
    DrawDigits(c, 16, 2, std::to_string(set % 100), MakeRgb(255, 255, 160), 1);
    return c;
}

Canvas NpcFrame(int32_t set, int32_t frame) {
    Canvas c(40, 56);
    const CanvasColor robe = MakeRgb(60 + 40 * set, 180, 90 + 30 * (set % 3));
    for (int y = 16; y < 54; ++y) DrawLine(c, 20 - (y - 16) / 3, y, 20 + (y - 16) / 3, y, robe);
    DrawCircle(c, 20, 10, 7, MakeRgb(240, 200, 160), true);
    FillRect(c, 10, 1, 20, 4, MakeRgb(240, 220, 80));  // a hat marks an NPC
    // The animation phase, low on the robe: the NPC's white name is drawn across the robe's
    // middle and must stay readable.
    DrawCircle(c, 20, 46, 2 + (frame - 1) % 4, MakeRgb(240, 220, 80), true);
    return c;
}

Canvas FloorTile(int32_t n) {
    static constexpr std::array<CanvasColor, kSampleFloorTiles> kFloors = {
        MakeRgb(70, 150, 60),   MakeRgb(150, 120, 70),  MakeRgb(140, 140, 150),
        MakeRgb(60, 110, 200),  MakeRgb(90, 170, 80),   MakeRgb(170, 140, 90),
        MakeRgb(120, 120, 130), MakeRgb(200, 190, 140), MakeRgb(80, 130, 70),
        MakeRgb(110, 90, 140),  MakeRgb(160, 80, 70),   MakeRgb(190, 200, 210)};
    const CanvasColor base = kFloors[static_cast<size_t>((n - 1) % kSampleFloorTiles)];
    Canvas c(48, 32, base);
    for (int i = 0; i < 12; ++i) {
        const int x = (i * 17 + n * 5) % 46, y = (i * 11 + n * 3) % 30;
        FillRect(c, x, y, 2, 2, base + MakeRgb(30, 30, 30));
    }
    OutlineRect(c, 0, 0, 48, 32, base + MakeRgb(20, 20, 20));
    return c;
}

std::string OffsetFileText(int32_t pairs, int32_t x, int32_t y) {
    std::string text;
    for (int32_t i = 0; i < pairs; ++i)
        text += std::to_string(x) + "," + std::to_string(y) + "\r\n";
    return text;
}

bool WritePictures(const fs::path& root) {
    const fs::path date = root / "date";
    bool ok = true;
    // The hero: body and weapon sets by look, the head, and their hot spots.
    for (int32_t look = 0; look <= kItemLooks; ++look) {
        ok = ok && WriteSetPack(date / "Rpg" / std::to_string(look), 280, HeroBodyFrame, look);
        ok = ok &&
             WriteText(date / "Rpg" / (std::to_string(look) + ".zb"), OffsetFileText(280, 4, -24));
        ok = ok && WriteSetPack(date / "weapon" / std::to_string(look), 280, WeaponFrame, look);
        ok = ok && WriteText(date / "weapon" / (std::to_string(look) + ".zb"),
                             OffsetFileText(280, 34, -22));
    }
    for (int32_t shape : kShapes) {
        ok = ok && WriteSetPack(date / "Rpg" / std::to_string(shape), 280, HeroBodyFrame, shape);
        ok = ok &&
             WriteText(date / "Rpg" / (std::to_string(shape) + ".zb"), OffsetFileText(280, 4, -24));
    }
    std::vector<std::string> heads;
    for (int f = 1; f <= 280; ++f) heads.push_back(EncodeBmpPalette(HeadFrame(f), 8));
    ok = ok && WritePack(date / "Rpg" / "Head", heads);
    ok = ok && WriteText(date / "Rpg" / "Head.zb", OffsetFileText(280, 12, -36));
    // Monsters (the working folder's packs, sets of the sample kinds and the spirit's 83)
    // and NPCs; every set has its hot-spot file.
    for (int32_t set : SampleMonsterSets()) {
        ok = ok && WriteSetPack(date / "Mon" / std::to_string(set), 208,
                                set == kSpiritSet ? SpiritFrame : MonsterFrame, set);
    }
    for (int32_t set = 1; set <= 92; ++set) {
        ok = ok &&
             WriteText(date / "Mon" / (std::to_string(set) + ".zb"), OffsetFileText(208, 2, -12));
    }
    for (int32_t set = 1; set <= 53; ++set) {
        if (set <= npc_looks::kLooks)
            ok = ok && WriteSetPack(date / "NPC" / std::to_string(set), 12, NpcFrame, set);
        ok = ok &&
             WriteText(date / "NPC" / (std::to_string(set) + ".zb"), OffsetFileText(12, 4, -24));
    }
    // Floor tiles and the four object sheets.
    std::vector<std::string> floors;
    for (int n = 1; n <= kSampleFloorTiles; ++n)
        floors.push_back(EncodeBmpPalette(FloorTile(n), 8));
    ok = ok && WritePack(date / "floor", floors);
    for (int sheet = 1; sheet <= 4; ++sheet) {
        std::vector<std::string> pictures;
        for (int n = 1; n <= kSampleObjectPictures; ++n)
            pictures.push_back(EncodeBmpPalette(ObjectPicture(sheet, n), 8));
        ok = ok && WritePack(date / "fj" / std::to_string(sheet), pictures);
    }
    // Loose pictures: death animations, map-effect sprites, skill sprites, digits.
    for (int set = 1; set <= 3; ++set) {
        for (int f = 1; f <= 8; ++f)
            ok =
                ok && WriteLoose(date / "Dead" / std::to_string(set) / (std::to_string(f) + ".bmp"),
                                 DeathFrame(set, f));
    }
    for (int kind = 1; kind <= 10; ++kind) {
        for (int f = 1; f <= kSampleSpriteCounts[kind]; ++f) {
            ok = ok && WriteLoose(date / "mgc" / ("sp" + std::to_string(kind)) /
                                      (std::to_string(f) + ".bmp"),
                                  SparkFrame(kind, f, 64));
        }
    }
    ok = ok && WriteSkillSprites(date);
    for (int d = 0; d <= 10; ++d)
        ok = ok && WriteLoose(date / "Number" / (std::to_string(d) + ".bmp"), DigitPicture(d));
    return ok;
}

}  // namespace kz
