#include "display/loaders.h"

#include "display/cache_sources.h"
#include "platform/files/binary.h"
#include "platform/files/paths.h"
#include "platform/text/numeric.h"
#include "platform/ui/msgbox.h"
#include "world/state.h"

namespace kz {
namespace {

constexpr int32_t kHeroFrames = 280;
constexpr int32_t kNpcFrames = 12;
constexpr int32_t kMonFrames = 208;
constexpr int32_t kNpcSets = 53;
constexpr int32_t kMonSets = 92;
// A count, not a last index: the pictures are numbered 0 to 10, so the cache below is bounded by
// this less one.
constexpr int32_t kDigitCount = 11;

std::string Num(int32_t n) {
    return StrInt(n);
}

// Fills one entry from picture n of a pack; a missing one is reported once per pack.
void SorvoFromPack(PictureCache& cache, PictureEntry& e, const BuildFiles&, const PackFiles& pack,
                   int32_t n) {
    e.Missing = false;
    std::string why;
    switch (LoadPackPicture(e.Picture, e.Desc, pack, n, &why)) {
        case PictureResult::Ok:
            cache.CountLoad();
            return;
        case PictureResult::Missing:
            e.Missing = true;
            ReportPictureFault(pack.Name + "|" + why,
                               "图片缺失：" + pack.Name + " " + Num(n) + "（" + why + "）");
            return;
        case PictureResult::ConvertFailed:
            PictureConversionFailed(pack.Name + " " + Num(n) + ": " + why);
    }
}

// Fills one entry from a loose picture file; missing or unreadable is reported once.
void SorvoFromFile(PictureCache& cache, PictureEntry& e, const BuildFiles&,
                   const std::filesystem::path& file, const std::string& name) {
    e.Missing = false;
    std::string why;
    if (LoadPictureFile(e.Picture, e.Desc, file, 1, &why) == PictureResult::Ok) {
        cache.CountLoad();
        return;
    }
    e.Missing = true;
    ReportPictureFault(file.string(), "图片缺失：" + name + "（" + why + "）");
}

constexpr SourceFill kSorvoFill{SorvoFromPack, SorvoFromFile};

void SorvoLoader(PictureCache& cache, int32_t set, int32_t frame) {
    FillFromSource(cache, Build::Sorvo, set, frame, kSorvoFill);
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

PictureCache FloorTiles("FloorTiles", 0, 0, 0, 220, SorvoLoader);
PictureCache FjPictures("FjPictures", 1, 4, 0, 5551, SorvoLoader, CacheFill::Picture,
                        {609, 1262, 4670, 5551});
PictureCache MonFrames("MonFrames", 0, kMonSets, 0, kMonFrames, SorvoLoader);
PictureCache NpcFrames("NpcFrames", 0, kNpcSets, 0, kNpcFrames, SorvoLoader);
PictureCache BodyFrames("BodyFrames", 0, 0, 0, kHeroFrames, SorvoLoader);
PictureCache HeadFrames("HeadFrames", 0, 0, 0, kHeroFrames, SorvoLoader);
PictureCache WeaponFrames("WeaponFrames", 0, 0, 0, kHeroFrames, SorvoLoader);
PictureCache ItemPictures("ItemPictures", 0, 0, 0, 348, SorvoLoader);
PictureCache DeathFrames("DeathFrames", 1, 3, 1, kDeathFrames, SorvoLoader, CacheFill::WholeSet);
PictureCache MagicSprites("MagicSprites", 0, 10, 1, 8, SorvoLoader, CacheFill::WholeSet);
PictureCache SpellFrames("SpellFrames", 0, 20, 1, 48, SorvoLoader, CacheFill::WholeSet);
PictureCache DigitPics("DigitPics", 0, 0, 0, kDigitCount - 1, SorvoLoader, CacheFill::Picture, {},
                       0);

OffsetTable BodyOffs(0, 0, 0, kHeroFrames);
OffsetTable HeadOffs(0, 0, 0, kHeroFrames);
OffsetTable WeaponOffs(0, 0, 0, kHeroFrames);
OffsetTable NpcOffs(0, kNpcSets, 0, kNpcFrames);
OffsetTable MonOffs(0, kMonSets, 0, kMonFrames);
OffsetTable SpellOffs(0, 20, 1, 48);

void LoadFloorTile(int32_t n) {
    FloorTiles.Load(0, n);
}
void LoadFjPicture(int32_t sheet, int32_t n) {
    FjPictures.Load(sheet, n);
}
void LoadMonsterFrame(int32_t set, int32_t frame) {
    MonFrames.Load(set, frame);
}
void LoadNpcFrame(int32_t set, int32_t frame) {
    NpcFrames.Load(set, frame);
}
void LoadBodyFrame() {
    BodyFrames.Load(0, Hero.HeroFrame);
}
void LoadWeaponFrame() {
    WeaponFrames.Load(0, Hero.HeroFrame);
}
void LoadItemPicture(int32_t n) {
    ItemPictures.Load(0, n);
}
void LoadDeathFrames(int32_t set) {
    DeathFrames.Load(set, 1);
}
void LoadMagicSprites(int32_t kind) {
    MagicSprites.Load(kind, 1);
}
void LoadSpellFrames(int32_t skill) {
    SpellFrames.Load(skill, 1);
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

void LoadHeadFrames() {
    LoadHeadOffsets();
    for (int32_t f = 1; f <= kHeroFrames; ++f) HeadFrames.Load(0, f);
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
    for (int32_t d = 0; d < kDigitCount; ++d) DigitPics.Load(0, d);
}

void UseCacheLoader(PictureCache::Loader loader) {
    for (const CacheSource& source : CacheSources()) source.cache->SetLoader(loader);
}

void UseSorvoLoaders() {
    UseCacheLoader(SorvoLoader);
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
    for (const CacheSource& source : CacheSources()) source.cache->Clear();
    for (OffsetTable* t : {&BodyOffs, &HeadOffs, &WeaponOffs, &NpcOffs, &MonOffs, &SpellOffs})
        t->Clear();
}

}  // namespace kz
