#include "mkdata/writers/pictures.h"

#include "mkdata/writers/folder.h"
#include "mkdata/writers/lettering.h"
#include "mkdata/writers/monster_pictures.h"
#include "mkdata/writers/monsters.h"
#include "mkdata/writers/npc_looks.h"
#include "mkdata/writers/packs.h"
#include "mkdata/writers/skill_pictures.h"
#include "platform/files/binary.h"

namespace kz {
namespace {

namespace fs = std::filesystem;

// Read kDx and kDy with the same index: the eight pairs go round the centre from (0, -1) through
// (1, -1) and (1, 0), so reordering one array alone would break the directions.
constexpr int kDx[8] = {0, 1, 1, 1, 0, -1, -1, -1};
constexpr int kDy[8] = {-1, -1, 0, 1, 1, 1, 0, -1};
constexpr CanvasColor kWhite = MakeRgb(250, 250, 250);

Canvas DigitPicture(int d) {
    Canvas c(d == 10 ? 28 : 8, 12);
    if (d == 10) {  // the word MISS, red on the black that the game keys away
        LetterCentred(c, 14, -1, "MISS", MakeRgb(255, 80, 80), Lettering{8.0, true});
    } else {
        DrawDigits(c, 1, 1, std::to_string(d), MakeRgb(255, 220, 60), 2);
    }
    return c;
}

bool WriteText(const fs::path& path, const std::string& text) {
    return MakeFolders(path.parent_path()) && WriteFileAtomic(path, text);
}

// Frames count from 1 while the pack's index lines count from 0, so frame f lands on line f - 1.
// Any drawing function that takes (set, frame) can be passed in.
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

Canvas DeathFrame(int32_t set, int32_t frame) {
    // The game draws a death frame 30 pixels left of and 90 above the corner of the dying
    // monster's cell; the puff rises from its feet.
    constexpr int kLeft = 30, kUp = 90;
    Canvas c(kLeft + 48 + 6, kUp + 32);
    const CanvasColor color = MakeRgb(200 - 10 * frame, 60 + 20 * set, 60);
    const int cx = kLeft + 24, cy = kUp + kFeetRow - 4 - 2 * frame;
    DrawCircle(c, cx, cy, 4 + frame * 2, color, false);
    DrawCircle(c, cx, cy, 2 + frame, MakeRgb(230, 200, 120), false);
    return c;
}

Canvas SparkFrame(int32_t kind, int32_t frame, int size) {
    Canvas c(size, size);
    const CanvasColor color = MakeRgb(100 + 15 * kind, 240 - 10 * frame, 120 + 12 * (kind % 10));
    // Multiplying before dividing keeps the growth even in whole numbers. At size 64, frame 1
    // gives 4 + 26 / 12 = 6 and frame 8 gives 4 + 208 / 12 = 21, so the rays, 3 pixels longer,
    // still end inside the half width of 32.
    const int r = 4 + frame * (size / 2 - 6) / 12;
    DrawCircle(c, size / 2, size / 2, r, color, false);
    DrawCircle(c, size / 2, size / 2, r / 2 + 1, kWhite, true);
    for (int d = 0; d < 8; ++d) {
        DrawLine(c, size / 2, size / 2, size / 2 + kDx[d] * (r + 3), size / 2 + kDy[d] * (r + 3),
                 color);
    }
    return c;
}

// For example, 2 pairs of (4, -24) give the line "4,-24" twice, each ended by CR LF; zero pairs
// give an empty text.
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
    const PictureSpot body = HeroBodySpot(), head = HeroHeadSpot(), npc = NpcSpot();
    for (int32_t look = 0; look <= kItemLooks; ++look) {
        ok = ok && WriteSetPack(date / "Rpg" / std::to_string(look), 280, HeroBodyFrame, look);
        ok = ok && WriteText(date / "Rpg" / (std::to_string(look) + ".zb"),
                             OffsetFileText(280, body.x, body.y));
        ok = ok && WriteSetPack(date / "weapon" / std::to_string(look), 280, HeroWeaponFrame, look);
        ok = ok && WriteText(date / "weapon" / (std::to_string(look) + ".zb"),
                             OffsetFileText(280, body.x, body.y));
    }
    for (int32_t shape : kShapes) {
        int32_t x = 0, y = 0;
        MonsterHotSpot(HeroShapeSet(shape), x, y);
        ok = ok && WriteSetPack(date / "Rpg" / std::to_string(shape), 280, HeroBodyFrame, shape);
        ok = ok &&
             WriteText(date / "Rpg" / (std::to_string(shape) + ".zb"), OffsetFileText(280, x, y));
    }
    std::vector<std::string> heads;
    for (int f = 1; f <= 280; ++f) heads.push_back(EncodeBmpPalette(HeroHeadFrame(f), 8));
    ok = ok && WritePack(date / "Rpg" / "Head", heads);
    ok = ok && WriteText(date / "Rpg" / "Head.zb", OffsetFileText(280, head.x, head.y));
    // Monsters (the working folder's packs, sets of the sample kinds and the spirit's 83)
    // and NPCs; every set has its hot-spot file.
    for (int32_t set : SampleMonsterSets()) {
        ok = ok && WriteSetPack(date / "Mon" / std::to_string(set), 208,
                                set == kSpiritSet ? SpiritFrame : MonsterFrame, set);
    }
    for (int32_t set = 1; set <= 92; ++set) {
        int32_t x = 0, y = 0;
        MonsterHotSpot(set, x, y);
        ok = ok &&
             WriteText(date / "Mon" / (std::to_string(set) + ".zb"), OffsetFileText(208, x, y));
    }
    for (int32_t set = 1; set <= 53; ++set) {
        if (set <= npc_looks::kLooks)
            ok = ok && WriteSetPack(date / "NPC" / std::to_string(set), 12, NpcFrame, set);
        ok = ok && WriteText(date / "NPC" / (std::to_string(set) + ".zb"),
                             OffsetFileText(12, npc.x, npc.y));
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
