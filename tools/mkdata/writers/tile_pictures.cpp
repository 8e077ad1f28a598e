// The sample floor tiles and object pictures (48 by 32): grass with its blades, a dirt road,
// flagstones, sand, planks, cave floors; trees, walls, roofs, fences, water, lanterns,
// tombstones and boats, so that every place reads as what it is. The floors are dark enough
// for the light texts the game writes over them (the message lines, the names of items and
// places) to stand out at 3:1 or more, apart from a speck here and there.
#include <cmath>
#include <cstdint>

#include "mkdata/writers/brush.h"
#include "mkdata/writers/pictures.h"

namespace kz {
namespace {

// The size of every tile and object picture. The patterns below count on it: courses of 8 rows and
// joints 24 columns apart divide it evenly and so carry on into the neighbouring picture.
constexpr int kW = 48, kH = 32;

// A fixed scatter of points over the tile: the same every time, different per tile.
uint32_t Hash(uint32_t a, uint32_t b) {
    // Unsigned arithmetic wraps, which the mixing needs. Callers take separate bit ranges of the
    // one result for column, row and colour, so the shifts that spread high bits into low ones
    // matter.
    uint32_t h = a * 2654435761u ^ (b + 0x9e3779b9u + (a << 6) + (a >> 2));
    h ^= h >> 15;
    h *= 2246822519u;
    h ^= h >> 13;
    return h;
}

// Draws `count` square dots whose places follow from the tile number and the seeds `seed` to `seed
// + count - 1`. Two calls for one tile with overlapping seed ranges hit the same points, so layers
// meant to be independent need ranges apart. A dot of size 2 at column 47 extends to column 48,
// past the tile.
void Speckle(Canvas& c, int n, uint32_t seed, int count, CanvasColor a, CanvasColor b, int size) {
    for (int i = 0; i < count; ++i) {
        const uint32_t h = Hash(static_cast<uint32_t>(n), seed + static_cast<uint32_t>(i));
        const int x = static_cast<int>(h % kW), y = static_cast<int>((h >> 8) % kH);
        FillRect(c, x, y, size, size, (h >> 16) % 2 ? a : b);
    }
}

// Scatters 26 blades over the base colour, using hash seeds 0 to 25. Speckles laid over grass
// start at 50 or 70 and so get points of their own.
Canvas Grass(int n, CanvasColor base, CanvasColor blade) {
    Canvas c(kW, kH, base);
    for (int i = 0; i < 26; ++i) {
        const uint32_t h = Hash(static_cast<uint32_t>(n), static_cast<uint32_t>(i));
        const int x = static_cast<int>(h % kW), y = static_cast<int>((h >> 8) % kH);
        // About a third of the blades take the other shade, which keeps the grass from looking
        // flat.
        const CanvasColor k = (h >> 20) % 3 == 0 ? Shade(blade, 75) : blade;
        // The remainder 0, 1 or 2 less one leans the tip left, upright or right. A root in rows 0
        // to 2 puts the tip above the tile.
        DrawLine(c, x, y, x + static_cast<int>((h >> 24) % 3) - 1, y - 3, k);
    }
    return c;
}

// Four boards of 8 rows, each with a dark seam and a lighter line under it. No tile number goes
// in, so one wood colour gives one picture.
Canvas Floorboards(CanvasColor wood) {
    Canvas c(kW, kH, wood);
    for (int y = 0; y < kH; y += 8) {
        DrawLine(c, 0, y, kW - 1, y, Shade(wood, 60));
        DrawLine(c, 0, y + 1, kW - 1, y + 1, Shade(wood, 120));
        // Boards at rows 0 and 16 are cut at column 36, those at 8 and 24 at column 16, so joints
        // of neighbouring boards do not line up.
        const int joint = (y / 8) % 2 ? 16 : 36;
        DrawLine(c, joint, y, joint, y + 7, Shade(wood, 60));
    }
    return c;
}

// Lays a grid of stones with a joint along the top and left of each. `cols` and `rows` must not be
// zero, and `rows` should divide 32: 3 rows would give stones 10 high and leave the last two pixel
// rows in the base colour.
Canvas Stones(int n, CanvasColor base, int cols, int rows, bool staggered) {
    Canvas c(kW, kH, base);
    const int w = kW / cols, h = kH / rows;
    for (int r = 0; r < rows; ++r) {
        const int shift = staggered && r % 2 ? w / 2 : 0;
        // Starts one stone before the edge because a shifted row would otherwise be bare on the
        // left. With 3 columns a stone is 16 wide and the shift 8, so stone -1 covers columns -8
        // to 7.
        for (int k = -1; k <= cols; ++k) {
            const int x = k * w + shift, y = r * h;
            // The tone runs from 85 to 114 and is used 10 higher, as 95 to 124. Adding 5 keeps the
            // hash argument positive for stone -1, and the factor 31 keeps the rows of different
            // tiles from sharing tones.
            const int tone = 85 + static_cast<int>(Hash(static_cast<uint32_t>(n * 31 + r),
                                                        static_cast<uint32_t>(k + 5)) %
                                                   30);
            FillRect(c, x + 1, y + 1, w - 2, h - 2, Shade(base, tone + 10));
            DrawLine(c, x, y, x + w - 1, y, Shade(base, 60));
            DrawLine(c, x, y, x, y + h - 1, Shade(base, 60));
        }
    }
    return c;
}

// The fine specks use seeds 1 to 40 and the coarse ones 100 to 105, so the two layers fall on
// separate points.
Canvas DirtLike(int n, CanvasColor base) {
    Canvas c(kW, kH, base);
    Speckle(c, n, 1, 40, Shade(base, 80), Shade(base, 115), 1);
    Speckle(c, n, 100, 6, Shade(base, 70), Shade(base, 125), 2);
    return c;
}

}  // namespace

Canvas FloorTile(int32_t n) {
    switch (n) {
        case floors::kGrass:
            return Grass(n, MakeRgb(50, 105, 40), MakeRgb(70, 130, 50));
        case floors::kForest: {
            Canvas c = Grass(n, MakeRgb(38, 80, 36), MakeRgb(55, 105, 45));
            Speckle(c, n, 50, 8, MakeRgb(95, 70, 40), MakeRgb(115, 85, 35), 2);  // fallen leaves
            return c;
        }
        case floors::kIslandGrass:
            return Grass(n, MakeRgb(45, 100, 65), MakeRgb(65, 125, 80));
        case floors::kMeadow: {
            Canvas c = Grass(n, MakeRgb(60, 115, 45), MakeRgb(75, 132, 52));
            Speckle(c, n, 70, 6, MakeRgb(250, 250, 240), MakeRgb(250, 220, 80), 2);
            return c;
        }
        case floors::kRedRock: {
            Canvas c = DirtLike(n, MakeRgb(150, 75, 50));
            DrawLine(c, 5, 8, 18, 14, MakeRgb(100, 45, 30));
            DrawLine(c, 30, 20, 44, 26, MakeRgb(100, 45, 30));
            Speckle(c, n, 20, 4, MakeRgb(240, 200, 70), MakeRgb(220, 180, 60), 1);  // gold glints
            return c;
        }
        case floors::kCave:
            return DirtLike(n, MakeRgb(100, 97, 105));
        case floors::kDarkCave:
            return DirtLike(n, MakeRgb(62, 52, 62));
        case floors::kWater: {
            Canvas c(kW, kH, MakeRgb(40, 90, 180));
            for (int y = 4; y < kH; y += 9) {
                for (int x = 0; x < kW; ++x) {
                    const int wy =
                        y + static_cast<int>(std::lround(std::sin((x + y * 3) * 0.26) * 1.5));
                    c.Put(x, wy, MakeRgb(60, 110, 185));
                }
            }
            return c;
        }
        case floors::kBeach:
            return DirtLike(n, MakeRgb(130, 112, 78));
        case floors::kDesert: {
            Canvas c = DirtLike(n, MakeRgb(138, 112, 70));
            for (int y = 6; y < kH; y += 10) DrawLine(c, 4, y, 30, y + 2, MakeRgb(115, 92, 56));
            return c;
        }
        case floors::kPlanks:
            return Floorboards(MakeRgb(120, 85, 50));
        case floors::kFlagstones:
            return Stones(n, MakeRgb(90, 90, 96), 3, 2, true);
        case floors::kStreet:
            return Stones(n, MakeRgb(115, 82, 68), 4, 4, true);
        case floors::kDirt:
        default:
            return DirtLike(n, MakeRgb(120, 92, 58));
    }
}

Canvas ObjectPicture(int sheet, int n) {
    Canvas c(kW, kH);
    switch (n) {
        case objects::kWall:
            FillRect(c, 0, 0, kW, kH, MakeRgb(150, 90, 60));
            for (int y = 0; y < kH; y += 8) {
                DrawLine(c, 0, y, kW - 1, y, MakeRgb(210, 190, 160));
                for (int x = (y / 8) % 2 * 12; x < kW; x += 24)
                    DrawLine(c, x, y, x, y + 7, MakeRgb(210, 190, 160));
            }
            break;
        case objects::kTree:
            FillRect(c, 21, 22, 6, 10, MakeRgb(110, 75, 40));
            FillEllipse(c, 24, 14, 19, 13, MakeRgb(35, 105, 45));
            FillEllipse(c, 19, 11, 11, 8, MakeRgb(50, 135, 55));
            FillEllipse(c, 29, 9, 8, 6, MakeRgb(70, 160, 70));
            FillEllipse(c, 16, 8, 4, 3, MakeRgb(110, 190, 100));
            break;
        case objects::kFlowers:
            for (int i = 0; i < 7; ++i) {
                const int x = 5 + (i * 13) % 40, y = 6 + (i * 11) % 22;
                DrawLine(c, x, y + 2, x, y + 6, MakeRgb(40, 130, 40));
                DrawCircle(c, x, y, 2, i % 2 ? MakeRgb(240, 90, 150) : MakeRgb(250, 220, 70), true);
            }
            break;
        case objects::kRock:
            FillEllipse(c, 24, 19, 17, 11, MakeRgb(120, 120, 130));
            FillEllipse(c, 21, 16, 12, 8, MakeRgb(150, 150, 160));
            FillEllipse(c, 17, 13, 5, 3, MakeRgb(200, 200, 210));
            break;
        case objects::kRoof:
            FillRect(c, 0, 0, kW, kH, MakeRgb(150, 50, 40));
            for (int y = 0; y < kH; y += 6) {
                DrawLine(c, 0, y, kW - 1, y, MakeRgb(100, 30, 25));
                for (int x = (y / 6) % 2 * 6; x < kW; x += 12)
                    DrawLine(c, x, y, x, y + 5, MakeRgb(110, 35, 30));
            }
            break;
        case objects::kPortal: {
            // Round the feet of a figure standing on the cell, so that he is in the ring
            // exactly when he stands on the teleport cell.
            const int cy = kFeetRow - 9;
            OutlineEllipse(c, 24, cy, 19, 10, MakeRgb(120, 200, 255));
            OutlineEllipse(c, 24, cy, 14, 7, MakeRgb(200, 240, 255));
            OutlineEllipse(c, 24, cy, 9, 5, MakeRgb(120, 200, 255));
            FillEllipse(c, 24, cy, 3, 2, MakeRgb(240, 250, 255));
            break;
        }
        case objects::kFence:
            for (int x = 4; x < kW; x += 14) FillRect(c, x, 6, 4, 24, MakeRgb(140, 95, 50));
            FillRect(c, 0, 11, kW, 3, MakeRgb(170, 120, 65));
            FillRect(c, 0, 21, kW, 3, MakeRgb(170, 120, 65));
            break;
        case objects::kWaves:
            for (int y = 5; y < kH; y += 10) {
                for (int x = (y / 10) % 2 * 12; x < kW; x += 24) {
                    DrawLine(c, x, y + 2, x + 4, y, MakeRgb(220, 240, 255));
                    DrawLine(c, x + 4, y, x + 8, y + 2, MakeRgb(220, 240, 255));
                }
            }
            break;
        case objects::kBones:
            DrawCircle(c, 16, 14, 5, MakeRgb(230, 225, 205), true);
            FillRect(c, 14, 13, 2, 2, MakeRgb(40, 35, 30));
            FillRect(c, 18, 13, 2, 2, MakeRgb(40, 35, 30));
            ThickLine(c, 24, 20, 38, 14, 2, MakeRgb(220, 215, 195));
            ThickLine(c, 26, 12, 36, 24, 2, MakeRgb(220, 215, 195));
            break;
        case objects::kLamp:
            FillRect(c, 20, 14, 8, 18, MakeRgb(150, 150, 150));
            FillRect(c, 16, 8, 16, 8, MakeRgb(170, 170, 170));
            FillRect(c, 20, 10, 8, 4, MakeRgb(255, 220, 100));
            FillPolygon(c, {{14, 8}, {24, 1}, {34, 8}}, MakeRgb(120, 120, 125));
            break;
        case objects::kTombstone:
            FillEllipse(c, 24, 10, 10, 8, MakeRgb(160, 160, 165));
            FillRect(c, 14, 10, 21, 18, MakeRgb(160, 160, 165));
            FillRect(c, 10, 27, 29, 4, MakeRgb(120, 120, 125));
            DrawLine(c, 24, 8, 24, 22, MakeRgb(90, 90, 95));
            DrawLine(c, 20, 12, 28, 12, MakeRgb(90, 90, 95));
            break;
        case objects::kBush:
            FillEllipse(c, 24, 20, 16, 10, MakeRgb(45, 120, 50));
            FillEllipse(c, 19, 17, 8, 6, MakeRgb(70, 150, 65));
            FillEllipse(c, 30, 16, 6, 5, MakeRgb(90, 170, 80));
            break;
        case objects::kHouseWall:
        case objects::kDoor:
            FillRect(c, 0, 0, kW, kH, MakeRgb(225, 210, 180));
            FillRect(c, 0, 0, kW, 3, MakeRgb(110, 70, 40));
            FillRect(c, 0, 0, 3, kH, MakeRgb(110, 70, 40));
            FillRect(c, 45, 0, 3, kH, MakeRgb(110, 70, 40));
            if (n == objects::kDoor) {
                FillRect(c, 14, 6, 20, 26, MakeRgb(120, 70, 35));
                DrawLine(c, 24, 6, 24, 31, MakeRgb(80, 45, 20));
                FillRect(c, 21, 18, 2, 2, MakeRgb(230, 200, 80));
            } else {
                FillRect(c, 14, 8, 20, 14, MakeRgb(90, 60, 35));
                FillRect(c, 16, 10, 16, 10, MakeRgb(250, 230, 160));
                DrawLine(c, 24, 10, 24, 19, MakeRgb(90, 60, 35));
            }
            break;
        case objects::kCaveWall:
            FillRect(c, 0, 0, kW, kH, MakeRgb(70, 65, 70));
            for (int i = 0; i < 6; ++i) {
                const int x = (i * 17) % kW, y = (i * 11) % kH;
                FillEllipse(c, x, y, 7, 5, MakeRgb(95, 88, 95));
                FillEllipse(c, x - 2, y - 2, 3, 2, MakeRgb(125, 118, 125));
            }
            break;
        case objects::kBoat:
            FillPolygon(c, {{2, 14}, {46, 14}, {38, 28}, {10, 28}}, MakeRgb(140, 90, 45));
            DrawLine(c, 2, 14, 46, 14, MakeRgb(200, 150, 90));
            FillRect(c, 10, 18, 28, 2, MakeRgb(100, 60, 30));
            break;
        case objects::kCrate:
            FillRect(c, 3, 10, 22, 20, MakeRgb(170, 120, 60));
            OutlineRect(c, 3, 10, 22, 20, MakeRgb(100, 65, 30));
            DrawLine(c, 3, 10, 24, 29, MakeRgb(100, 65, 30));
            FillEllipse(c, 36, 20, 9, 11, MakeRgb(130, 85, 45));
            DrawLine(c, 27, 14, 45, 14, MakeRgb(80, 80, 85));
            DrawLine(c, 27, 26, 45, 26, MakeRgb(80, 80, 85));
            break;
        case objects::kSign:
            FillRect(c, 22, 12, 4, 20, MakeRgb(120, 80, 40));
            FillPolygon(c, {{8, 3}, {36, 3}, {42, 8}, {36, 13}, {8, 13}}, MakeRgb(190, 145, 80));
            DrawLine(c, 12, 8, 34, 8, MakeRgb(90, 60, 30));
            break;
        default:
            OutlineRect(c, 4, 4, 40, 24, MakeRgb(200, 200, 90));
            break;
    }
    // The other sheets hold the same pictures in other colours.
    if (sheet > 1) {
        for (CanvasColor& p : c.px) {
            if (p != 0) p = Blend(p, MakeRgb(60 * sheet, 40, 120 - 20 * sheet), 0.3);
        }
    }
    return c;
}

}  // namespace kz
