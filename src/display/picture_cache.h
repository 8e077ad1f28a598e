// The picture caches of both builds (one per family of pictures, indexed by set and frame,
// each picture loaded on its first use by the loader its build installed) and the hot-spot
// tables of the animated sets.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "display/picture_pack.h"
#include "platform/draw2d/surface.h"
#include "platform/sprite/device.h"

namespace kz {

// One cached picture.
struct PictureEntry {
    Surface Picture;       // the Sorvo build's picture, or an image surface of the Kelm build
    Texture Tex;           // the Kelm build's texture
    PictureDesc Desc;      // its size; kept when the cache is emptied
    int32_t Loaded = 0;    // 1 once its loader ran
    bool Missing = false;  // the loader found nothing to draw (reported once)

    bool HasPicture() const { return !Picture.empty() || !Tex.empty(); }
    // The size of the picture the entry holds.
    int32_t Width() const { return Picture.empty() ? Tex.width() : Picture.width(); }
    int32_t Height() const { return Picture.empty() ? Tex.height() : Picture.height(); }
};

// How a family is filled: one picture at a time, or a whole set behind one flag.
enum class CacheFill { Picture, WholeSet };

// Pictures of sets SetLo..SetHi, frames FrameLo..FrameHi (a per-set upper bound may be
// lower). Look-ups never allocate; a number outside the ranges, or below the first picture
// (1, or 0 for the digits), draws nothing and is reported once per cache.
class PictureCache {
public:
    // Fills the entry (set, frame) of the cache, or its whole set.
    using Loader = void (*)(PictureCache& cache, int32_t set, int32_t frame);

    PictureCache(const char* name, int32_t set_lo, int32_t set_hi, int32_t frame_lo,
                 int32_t frame_hi, Loader loader, CacheFill fill = CacheFill::Picture,
                 std::vector<int32_t> frame_hi_by_set = {}, int32_t first_drawn = 1);

    bool InRange(int32_t set, int32_t frame) const {
        return set >= set_lo_ && set <= set_hi_ && frame >= frame_lo_ && frame <= FrameHi(set);
    }
    // The entry, nullptr outside the ranges.
    PictureEntry* Entry(int32_t set, int32_t frame) {
        return InRange(set, frame) ? &entries_[Index(set, frame)] : nullptr;
    }
    const PictureEntry* Entry(int32_t set, int32_t frame) const {
        return InRange(set, frame) ? &entries_[Index(set, frame)] : nullptr;
    }
    // The loaded flag of the entry (of its set for whole-set families); 0 outside.
    int32_t Loaded(int32_t set, int32_t frame) const;
    // The entry to draw, loaded on first use; nullptr when there is nothing to draw.
    const PictureEntry* Find(int32_t set, int32_t frame) {
        if (InRange(set, frame) && frame >= first_drawn_) {
            PictureEntry& e = entries_[Index(set, frame)];
            if (e.Loaded && (fill_ == CacheFill::Picture || set_loaded_[set - set_lo_])) {
                return e.Missing || !e.HasPicture() ? nullptr : &e;
            }
        }
        return FindSlow(set, frame);
    }
    const PictureEntry* Find(int32_t frame) { return Find(0, frame); }
    // The Sorvo build's picture of the entry, loaded on first use; nullptr when there is none.
    const Surface* Get(int32_t set, int32_t frame) {
        const PictureEntry* e = Find(set, frame);
        return e != nullptr && !e->Picture.empty() ? &e->Picture : nullptr;
    }
    // One-index families (set 0).
    const Surface* Get(int32_t frame) { return Get(0, frame); }

    // The loader that fills an entry on first use (each build installs its own).
    void SetLoader(Loader loader) { loader_ = loader; }
    Loader GetLoader() const { return loader_; }
    // Runs the loader for the entry now, loaded or not, and raises its flag; nothing
    // outside the ranges.
    void Load(int32_t set, int32_t frame);

    // Whole-set families: the set's flag (0 outside), raised by the set's loader.
    int32_t SetLoaded(int32_t set) const;
    void RaiseSetFlag(int32_t set);

    // Pictures and loaded flags (the sizes stay).
    void Clear();
    // Pictures loaded since the program started (tests: a picture is read once).
    int64_t LoadCount() const { return load_count_; }
    void CountLoad() { ++load_count_; }
    const std::string& Name() const { return name_; }

private:
    int32_t FrameHi(int32_t set) const {
        return frame_hi_by_set_.empty() ? frame_hi_ : frame_hi_by_set_[set - set_lo_];
    }
    size_t Index(int32_t set, int32_t frame) const {
        return static_cast<size_t>(set - set_lo_) * static_cast<size_t>(frame_hi_ - frame_lo_ + 1) +
               static_cast<size_t>(frame - frame_lo_);
    }
    const PictureEntry* FindSlow(int32_t set, int32_t frame);

    std::string name_;
    int32_t set_lo_, set_hi_, frame_lo_, frame_hi_;
    int32_t first_drawn_;  // numbers below it draw nothing (packs count from 1)
    Loader loader_;
    CacheFill fill_;
    std::vector<int32_t> frame_hi_by_set_;
    std::vector<PictureEntry> entries_;
    std::vector<int32_t> set_loaded_;
    bool range_reported_ = false;
    int64_t load_count_ = 0;
};

// Offset of a frame's top-left corner from its anchor, in pixels.
struct HotSpot {
    int32_t x = 0, y = 0;
    friend bool operator==(const HotSpot&, const HotSpot&) = default;
};

// Hot spots of sets SetLo..SetHi, frames FrameLo..FrameHi; outside the ranges (0, 0).
class OffsetTable {
public:
    OffsetTable(int32_t set_lo, int32_t set_hi, int32_t frame_lo, int32_t frame_hi);
    HotSpot At(int32_t set, int32_t frame) const {
        return InRange(set, frame) ? spots_[Index(set, frame)] : HotSpot{};
    }
    HotSpot At(int32_t frame) const { return At(0, frame); }  // one-set tables
    void Set(int32_t set, int32_t frame, HotSpot spot) {
        if (InRange(set, frame)) spots_[Index(set, frame)] = spot;
    }
    bool InRange(int32_t set, int32_t frame) const {
        return set >= set_lo_ && set <= set_hi_ && frame >= frame_lo_ && frame <= frame_hi_;
    }
    void Clear();

private:
    size_t Index(int32_t set, int32_t frame) const {
        return static_cast<size_t>(set - set_lo_) * static_cast<size_t>(frame_hi_ - frame_lo_ + 1) +
               static_cast<size_t>(frame - frame_lo_);
    }
    int32_t set_lo_, set_hi_, frame_lo_, frame_hi_;
    std::vector<HotSpot> spots_;
};

// --- The caches (set, frame); one-index families use set 0. The files named are the Sorvo
// build's; display/cache_sources.h holds what each build reads. ---
extern PictureCache FloorTiles;  // tiles 0..220 of date\floor
extern PictureCache
    FjPictures;  // sheets 1..4: pictures 0..609, 0..1262, 0..4670, 0..5551 of date\fj\<sheet>
extern PictureCache MonFrames;     // sets 0..92, frames 0..208 of Date\Mon\<set> (working folder)
extern PictureCache NpcFrames;     // sets 0..53, frames 0..12 of date\NPC\<set>
extern PictureCache BodyFrames;    // frames 0..280 of date\Rpg\<BodyLook>
extern PictureCache HeadFrames;    // frames 0..280 of date\Rpg\Head, all loaded at start-up
extern PictureCache WeaponFrames;  // frames 0..280 of date\weapon\<WeaponLook>
extern PictureCache ItemPictures;  // pictures 0..348: Date\Item\<n>.bmp (working folder)
extern PictureCache DeathFrames;   // sets 1..3, frames 1..8: date\Dead\<set>\<frame>.bmp
extern PictureCache
    MagicSprites;  // kinds 0..10 (1..10 have files), frames 1..8: date\mgc\sp<kind>\<frame>.bmp
extern PictureCache SpellFrames;  // skills 0..20, frames 1..48: date\mgc\<skill>\<frame>.bmp
extern PictureCache
    DigitPics;  // 0..10 (10 the word MISS): date\Number\<digit>.bmp; index 0 is a picture

// --- The hot-spot tables (set, frame); one-set tables use set 0 ---
extern OffsetTable BodyOffs;    // frames 0..280 from date\Rpg\<look>.zb
extern OffsetTable HeadOffs;    // frames 0..280 from date\Rpg\Head.zb
extern OffsetTable WeaponOffs;  // frames 0..280 from date\Weapon\<look>.zb
extern OffsetTable NpcOffs;     // sets 0..53, frames 0..12 from date\NPC\<set>.zb
extern OffsetTable MonOffs;     // sets 0..92, frames 0..208 from date\Mon\<set>.zb
extern OffsetTable SpellOffs;   // skills 0..20, frames 1..48 from date\mgc\<skill>\xy.txt

// A fault of a picture or hot-spot file: reported in a message box the first time `key`
// (a file, or a cache's range) is met, never again until ResetPictureFaults.
void ReportPictureFault(std::string_view key, std::string_view text);
// Every fault text reported since the last reset (tests).
const std::vector<std::string>& PictureFaults();
void ResetPictureFaults();

}  // namespace kz
