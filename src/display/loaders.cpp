/*
 * Fills the picture caches and the hot-spot tables from the game's data folders. A cache's loader
 * turns a set and frame into a pack or loose file and hands it to one of two fill helpers, which
 * write the cache entry and report what cannot be read. Caches that load whole sets at once have
 * loaders that fill each frame and then raise the set's flag. Hot-spot files go through one
 * parser, whose result is copied into the offset table of the matching cache. The body and weapon
 * loaders also depend on the shared look numbers, so those caches have to be emptied when a look
 * changes.
 */
#include "display/loaders.h"

#include <array>

#include "platform/files/binary.h"
#include "platform/files/paths.h"
#include "platform/text/numeric.h"
#include "platform/ui/msgbox.h"
#include "world/state.h"

namespace kz {
namespace {

// Shared by the body, head and weapon caches and their hot-spot tables, because one frame number
// of the hero indexes them together.
constexpr int32_t kHeroFrames = 280;
constexpr int32_t kNpcFrames = 12;
constexpr int32_t kMonFrames = 208;
constexpr int32_t kNpcSets = 53;
constexpr int32_t kMonSets = 92;
constexpr int32_t kDeathFrames = 8;
// A count, not a last index: the pictures are numbered 0 to 10, so the cache below is bounded by
// this less one.
constexpr int32_t kDigitCount = 11;

// Frames of the map-effect kinds 1..10.
constexpr std::array<int32_t, 11> kMagicSpriteCounts = {0, 8, 6, 4, 8, 7, 8, 8, 8, 6, 7};
// Frames of the skills 0..20 and whether their folder has an xy.txt of hot spots.
constexpr std::array<int32_t, 21> kSpellCounts = {0, 0, 48, 48, 32, 10, 0, 6, 10, 6, 3,
                                                  8, 8, 12, 8,  12, 0,  0, 0, 0,  0};
// Tested by number in two places: it fixes the frame count and keeps the loader from looking for
// an xy.txt.
constexpr int32_t kSnowSkill = 10;  // three flake pictures, no hot spots

std::string Num(int32_t n) {
    return StrInt(n);
}

// Fills one entry from picture n of a pack; a missing one is reported once per pack.
void FillFromPack(PictureCache& cache, int32_t set, int32_t frame, const PackFiles& pack,
                  int32_t n) {
    PictureEntry* e = cache.Entry(set, frame);
    if (e == nullptr) return;
    // Marked before the load is tried, so an entry whose picture fails still counts as loaded.
    e->Loaded = 1;
    e->Missing = false;
    std::string why;
    switch (LoadPackPicture(e->Picture, e->Desc, pack, n, &why)) {
        case PictureResult::Ok:
            cache.CountLoad();
            return;
        case PictureResult::Missing:
            e->Missing = true;
            // The key is made of the pack and the reason, while the picture number is added only
            // to the message text. Pictures of one pack that fail for the same reason thus share a
            // key.
            ReportPictureFault(pack.Name + "|" + why,
                               "图片缺失：" + pack.Name + " " + Num(n) + "（" + why + "）");
            return;
        case PictureResult::ConvertFailed:
            // A failed conversion takes its own path: the entry is neither counted as a load nor
            // marked missing.
            PictureConversionFailed(pack.Name + " " + Num(n) + ": " + why);
    }
}

// Fills one entry from a loose picture file; missing or unreadable is reported once.
void FillFromFile(PictureCache& cache, int32_t set, int32_t frame,
                  const std::filesystem::path& file, std::string_view name) {
    PictureEntry* e = cache.Entry(set, frame);
    if (e == nullptr) return;
    e->Loaded = 1;
    e->Missing = false;
    std::string why;
    if (LoadPictureFile(e->Picture, e->Desc, file, 1, &why) == PictureResult::Ok) {
        cache.CountLoad();
        return;
    }
    // Unlike the pack version, every result but Ok ends here, a failed conversion included. The
    // key is the file's path, so each file has a report of its own.
    e->Missing = true;
    ReportPictureFault(file.string(), "图片缺失：" + std::string(name) + "（" + why + "）");
}

void FloorLoader(int32_t, int32_t n) {
    FillFromPack(FloorTiles, 0, n, ProgramPack("date\\floor"), n);
}
void FjLoader(int32_t sheet, int32_t n) {
    FillFromPack(FjPictures, sheet, n, ProgramPack("date\\fj\\" + Num(sheet)), n);
}
void MonLoader(int32_t set, int32_t frame) {
    FillFromPack(MonFrames, set, frame, WorkingPack("Date\\Mon\\" + Num(set)), frame);
}
void NpcLoader(int32_t set, int32_t frame) {
    FillFromPack(NpcFrames, set, frame, ProgramPack("date\\NPC\\" + Num(set)), frame);
}
// The set argument is ignored and the folder comes from BodyLook at the moment of loading. Frames
// cached under an earlier look stay until BodyFrames is cleared.
void BodyLoader(int32_t, int32_t frame) {
    FillFromPack(BodyFrames, 0, frame, ProgramPack("date\\Rpg\\" + Num(BodyLook)), frame);
}
void HeadLoader(int32_t, int32_t frame) {
    FillFromPack(HeadFrames, 0, frame, ProgramPack("date\\Rpg\\Head"), frame);
}
void WeaponLoader(int32_t, int32_t frame) {
    FillFromPack(WeaponFrames, 0, frame, ProgramPack("date\\weapon\\" + Num(WeaponLook)), frame);
}
void ItemLoader(int32_t, int32_t n) {
    const std::string name = "Date\\Item\\" + Num(n) + ".bmp";
    FillFromFile(ItemPictures, 0, n, WorkingPath(name), name);
}
// The frame asked for does not matter: all eight are filled in one call. The flag is raised after
// the loop even if some files were missing, in which case those entries are marked Missing.
void DeathLoader(int32_t set, int32_t) {
    for (int32_t f = 1; f <= kDeathFrames; ++f) {
        const std::string name = "date\\Dead\\" + Num(set) + "\\" + Num(f) + ".bmp";
        FillFromFile(DeathFrames, set, f, ProgramPath(name), name);
    }
    DeathFrames.RaiseSetFlag(set);
}
void MagicLoader(int32_t kind, int32_t) {
    // Kind 0 has a count of 0, so the loop is skipped and just the flag is raised.
    for (int32_t f = 1; f <= MagicSpriteCount(kind); ++f) {
        const std::string name = "date\\mgc\\sp" + Num(kind) + "\\" + Num(f) + ".bmp";
        FillFromFile(MagicSprites, kind, f, ProgramPath(name), name);
    }
    MagicSprites.RaiseSetFlag(kind);
}
void SpellLoader(int32_t skill, int32_t) {
    const int32_t count = SpellFrameCount(skill);
    const std::string folder = "date\\mgc\\" + Num(skill) + "\\";
    // Read together with the pictures, so a skill's frames and hot spots become available in the
    // same call.
    LoadSpellOffsets(skill, count);
    for (int32_t f = 1; f <= count; ++f) {
        const std::string name = folder + Num(f) + ".bmp";
        FillFromFile(SpellFrames, skill, f, ProgramPath(name), name);
    }
    SpellFrames.RaiseSetFlag(skill);
}
void DigitLoader(int32_t, int32_t d) {
    const std::string name = "date\\Number\\" + Num(d) + ".bmp";
    FillFromFile(DigitPics, 0, d, ProgramPath(name), name);
}

bool IsBlank(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

// A whole number or fraction and nothing else: optional sign, digits, at most one point.
bool IsNumberItem(std::string_view item) {
    size_t i = 0;
    if (i < item.size() && (item[i] == '-' || item[i] == '+')) ++i;
    bool digits = false, point = false;
    for (; i < item.size(); ++i) {
        if (item[i] >= '0' && item[i] <= '9') {
            digits = true;
        } else if (item[i] == '.' && !point) {
            point = true;
        } else {
            return false;
        }
    }
    return digits;
}

void LoadSetOffsets(OffsetTable& table, int32_t set, const std::filesystem::path& file,
                    int32_t pairs, OffsetConversion how) {
    auto spots = ReadOffsetFile(file, pairs, how);
    // The file has no pair for frame 0: its first pair belongs to frame 1, hence f - 1. The index
    // needs no check because ReadOffsetFile returns exactly `pairs` elements even when the file is
    // missing.
    for (int32_t f = 1; f <= pairs; ++f) table.Set(set, f, spots[static_cast<size_t>(f - 1)]);
}

}  // namespace

// The four numbers are the first and last set, then the first and last frame. Caches with a single
// set use set 0.
PictureCache FloorTiles("FloorTiles", 0, 0, 0, 220, FloorLoader);
PictureCache FjPictures("FjPictures", 1, 4, 0, 5551, FjLoader, CacheFill::Picture,
                        {609, 1262, 4670, 5551});
PictureCache MonFrames("MonFrames", 0, kMonSets, 0, kMonFrames, MonLoader);
PictureCache NpcFrames("NpcFrames", 0, kNpcSets, 0, kNpcFrames, NpcLoader);
PictureCache BodyFrames("BodyFrames", 0, 0, 0, kHeroFrames, BodyLoader);
PictureCache HeadFrames("HeadFrames", 0, 0, 0, kHeroFrames, HeadLoader);
PictureCache WeaponFrames("WeaponFrames", 0, 0, 0, kHeroFrames, WeaponLoader);
PictureCache ItemPictures("ItemPictures", 0, 0, 0, 348, ItemLoader);
// WholeSet goes with loaders that fill all frames of a set and raise its flag themselves; a loader
// installed in place of this one has to do the same.
PictureCache DeathFrames("DeathFrames", 1, 3, 1, kDeathFrames, DeathLoader, CacheFill::WholeSet);
// The frame bound 8 here and 48 for SpellFrames and SpellOffs are the largest values in the count
// tables above. A larger count there needs these bounds raised too.
PictureCache MagicSprites("MagicSprites", 0, 10, 1, 8, MagicLoader, CacheFill::WholeSet);
PictureCache SpellFrames("SpellFrames", 0, 20, 1, 48, SpellLoader, CacheFill::WholeSet);
PictureCache DigitPics("DigitPics", 0, 0, 0, kDigitCount - 1, DigitLoader, CacheFill::Picture, {},
                       0);

OffsetTable BodyOffs(0, 0, 0, kHeroFrames);
OffsetTable HeadOffs(0, 0, 0, kHeroFrames);
OffsetTable WeaponOffs(0, 0, 0, kHeroFrames);
OffsetTable NpcOffs(0, kNpcSets, 0, kNpcFrames);
OffsetTable MonOffs(0, kMonSets, 0, kMonFrames);
OffsetTable SpellOffs(0, 20, 1, 48);

int32_t MagicSpriteCount(int32_t kind) {
    return kind >= 0 && kind < static_cast<int32_t>(kMagicSpriteCounts.size())
               ? kMagicSpriteCounts[static_cast<size_t>(kind)]
               : 0;
}

int32_t SpellFrameCount(int32_t skill) {
    if (skill == kSnowSkill) return 3;
    return skill >= 0 && skill < static_cast<int32_t>(kSpellCounts.size())
               ? kSpellCounts[static_cast<size_t>(skill)]
               : 0;
}

// This and the Load functions below check the range and then call this file's own loader directly.
// They load again even if the entry is already filled, and they do not go through a loader
// installed with UseLoaders.
void LoadFloorTile(int32_t n) {
    if (FloorTiles.InRange(0, n)) FloorLoader(0, n);
}
void LoadFjPicture(int32_t sheet, int32_t n) {
    if (FjPictures.InRange(sheet, n)) FjLoader(sheet, n);
}
void LoadMonsterFrame(int32_t set, int32_t frame) {
    if (MonFrames.InRange(set, frame)) MonLoader(set, frame);
}
void LoadNpcFrame(int32_t set, int32_t frame) {
    if (NpcFrames.InRange(set, frame)) NpcLoader(set, frame);
}
void LoadBodyFrame() {
    if (BodyFrames.InRange(0, Hero.HeroFrame)) BodyLoader(0, Hero.HeroFrame);
}
void LoadWeaponFrame() {
    if (WeaponFrames.InRange(0, Hero.HeroFrame)) WeaponLoader(0, Hero.HeroFrame);
}
void LoadItemPicture(int32_t n) {
    if (ItemPictures.InRange(0, n)) ItemLoader(0, n);
}
void LoadDeathFrames(int32_t set) {
    // Frame 1 serves only for the range check, as the loader fills the whole set whichever frame
    // it is given.
    if (DeathFrames.InRange(set, 1)) DeathLoader(set, 1);
}
void LoadMagicSprites(int32_t kind) {
    if (MagicSprites.InRange(kind, 1)) MagicLoader(kind, 1);
}
void LoadSpellFrames(int32_t skill) {
    if (SpellFrames.InRange(skill, 1)) SpellLoader(skill, 1);
}

// The look is stored before the cache is emptied, so any later load reads the new folder. The hot
// spots are replaced in the same call, because old ones would place the new frames wrongly.
void SetBodyLook(int32_t look) {
    BodyLook = look;
    BodyFrames.Clear();
    LoadBodyOffsets(look);
}

// With three pairs wanted, "12, -3\r\n4 5" gives (12, -3), (4, 5) and (0, 0), with one "too few
// hot spots" fault. A negative `pairs` gives an empty list.
std::vector<HotSpot> ParseOffsets(std::string_view text, int32_t pairs, OffsetConversion how,
                                  std::vector<std::string>* faults) {
    std::vector<HotSpot> spots(static_cast<size_t>(pairs > 0 ? pairs : 0));
    size_t pos = 0;
    bool short_reported = false;
    // Reads one number and moves `pos` past it and its separator. Running out of text yields 0 for
    // each remaining number but is reported once per text.
    auto next = [&](int32_t& out) {
        while (pos < text.size() && IsBlank(text[pos])) ++pos;
        if (pos >= text.size()) {
            out = 0;
            if (!short_reported && faults != nullptr) faults->push_back("too few hot spots");
            short_reported = true;
            return;
        }
        size_t start = pos;
        while (pos < text.size() && text[pos] != ',' && !IsBlank(text[pos])) ++pos;
        std::string_view item = text.substr(start, pos - start);
        while (pos < text.size() && (text[pos] == ' ' || text[pos] == '\t')) ++pos;
        // At most one comma is consumed, after spaces or tabs but not after a line end. So "12 ,
        // 34" is two items, while "1,,2" holds an empty item between its commas.
        if (pos < text.size() && text[pos] == ',') ++pos;
        const double v = Val(item);
        if (how == OffsetConversion::Lenient || how == OffsetConversion::Silent) {
            out = RoundHalfEven(v);
            // Tests the rounded result, so anything that comes to 0 is reported unless it is
            // written exactly "0"; "0.4" and "0.0" are reported as well.
            if (how == OffsetConversion::Lenient && out == 0 && item != "0" && faults != nullptr)
                faults->push_back("mzb " + std::string(item));
            return;
        }
        if (!IsNumberItem(item)) {
            out = 0;
            if (faults != nullptr) faults->push_back("not a number: " + std::string(item));
            return;
        }
        switch (how) {
            case OffsetConversion::Int16:
                out = RoundHalfEven16(v);
                break;
            case OffsetConversion::Int32:
                out = RoundHalfEven(v);
                break;
            default:
                // IntPart lands here: -1.2 becomes -2, where the rounding modes would give -1.
                out = Int(v);
                break;
        }
    };
    for (HotSpot& s : spots) {
        next(s.x);
        next(s.y);
    }
    return spots;
}

std::vector<HotSpot> ReadOffsetFile(const std::filesystem::path& file, int32_t pairs,
                                    OffsetConversion how) {
    auto text = ReadWholeFile(file);
    if (!text) {
        ReportPictureFault(file.string(), "坐标文件缺失：" + file.string());
        return std::vector<HotSpot>(static_cast<size_t>(pairs > 0 ? pairs : 0));
    }
    std::vector<std::string> faults;
    auto spots = ParseOffsets(*text, pairs, how, &faults);
    for (const std::string& f : faults) {
        // Only the "mzb " items get a box each. Other faults, a short monster file included, use
        // the file's path as key and so share one report.
        if (how == OffsetConversion::Lenient && f.starts_with("mzb ")) {
            MsgBox(f, MsgBoxButtons::Ok);  // every such item at once, and reading goes on
        } else {
            ReportPictureFault(file.string(), "坐标文件有误：" + file.string() + "（" + f + "）");
        }
    }
    return spots;
}

void LoadBodyOffsets(int32_t look) {
    LoadSetOffsets(BodyOffs, 0, ProgramPath("date\\Rpg\\" + Num(look) + ".zb"), kHeroFrames,
                   OffsetConversion::Int16);
}

void LoadWeaponOffsets(int32_t look) {
    LoadSetOffsets(WeaponOffs, 0, ProgramPath("date\\Weapon\\" + Num(look) + ".zb"), kHeroFrames,
                   OffsetConversion::Int16);
}

void LoadHeadOffsets() {
    LoadSetOffsets(HeadOffs, 0, ProgramPath("date\\Rpg\\Head.zb"), kHeroFrames,
                   OffsetConversion::Int32);
}

// Fills every head frame from 1 up in advance, using one pack object for the whole loop instead of
// making one per frame as HeadLoader does.
void LoadHeadFrames() {
    LoadHeadOffsets();
    const PackFiles pack = ProgramPack("date\\Rpg\\Head");
    for (int32_t f = 1; f <= kHeroFrames; ++f) FillFromPack(HeadFrames, 0, f, pack, f);
}

void LoadNpcOffsets() {
    for (int32_t set = 1; set <= kNpcSets; ++set) {
        LoadSetOffsets(NpcOffs, set, ProgramPath("date\\NPC\\" + Num(set) + ".zb"), kNpcFrames,
                       OffsetConversion::Int16);
    }
}

// Each set takes 208 pairs from its own file. A missing file sets that set's hot spots to (0, 0)
// and the loop goes on with the next.
void LoadMonOffsets(OffsetConversion how) {
    for (int32_t set = 1; set <= kMonSets; ++set) {
        LoadSetOffsets(MonOffs, set, ProgramPath("date\\Mon\\" + Num(set) + ".zb"), kMonFrames,
                       how);
    }
}

void LoadDigitPics() {
    for (int32_t d = 0; d < kDigitCount; ++d) DigitLoader(0, d);
}

void UseLoaders(const CacheLoaders& l) {
    FloorTiles.SetLoader(l.floor);
    FjPictures.SetLoader(l.fj);
    MonFrames.SetLoader(l.mon);
    NpcFrames.SetLoader(l.npc);
    BodyFrames.SetLoader(l.body);
    HeadFrames.SetLoader(l.head);
    WeaponFrames.SetLoader(l.weapon);
    ItemPictures.SetLoader(l.item);
    DeathFrames.SetLoader(l.death);
    MagicSprites.SetLoader(l.magic);
    SpellFrames.SetLoader(l.spell);
    DigitPics.SetLoader(l.digit);
}

// The list is matched to the fields of CacheLoaders by position alone. All fields have the same
// type, so two swapped loaders would still compile and fill the wrong caches.
void UseSorvoLoaders() {
    UseLoaders({FloorLoader, FjLoader, MonLoader, NpcLoader, BodyLoader, HeadLoader, WeaponLoader,
                ItemLoader, DeathLoader, MagicLoader, SpellLoader, DigitLoader});
}

void LoadSpellOffsets(int32_t skill, int32_t count) {
    // Skills without frames and the snow return before any file is opened, so no missing xy.txt is
    // reported for them.
    if (count <= 0 || skill == kSnowSkill) return;
    const std::string file = "date\\mgc\\" + Num(skill) + "\\xy.txt";
    auto spots = ReadOffsetFile(ProgramPath(file), count, OffsetConversion::IntPart);
    for (int32_t f = 1; f <= count; ++f) SpellOffs.Set(skill, f, spots[static_cast<size_t>(f - 1)]);
}

// Hot-spot tables are kept, since those of monsters and NPCs cover all sets and do not depend on
// the map.
void EmptyMapCaches() {
    FjPictures.Clear();
    NpcFrames.Clear();
    FloorTiles.Clear();
    DeathFrames.Clear();
    MagicSprites.Clear();
    MonFrames.Clear();
}

// Pictures only: BodyOffs and WeaponOffs keep the old look's values until LoadBodyOffsets and
// LoadWeaponOffsets are called.
void EmptyLookCaches() {
    WeaponFrames.Clear();
    BodyFrames.Clear();
}

void EmptyAllCaches() {
    for (PictureCache* c :
         {&FloorTiles, &FjPictures, &MonFrames, &NpcFrames, &BodyFrames, &HeadFrames, &WeaponFrames,
          &ItemPictures, &DeathFrames, &MagicSprites, &SpellFrames, &DigitPics}) {
        c->Clear();
    }
    // Of these tables only SpellOffs is refilled by a cache loader of this file. The others stay
    // cleared until their own Load function is called again.
    for (OffsetTable* t : {&BodyOffs, &HeadOffs, &WeaponOffs, &NpcOffs, &MonOffs, &SpellOffs})
        t->Clear();
}

}  // namespace kz
