#include "display/picture_cache.h"

#include <algorithm>
#include <cstdio>
#include <set>
#include <utility>

#include "platform/text/numeric.h"
#include "platform/ui/msgbox.h"

namespace kz {
namespace {

std::set<std::string, std::less<>> reported_keys;  // faults already reported
std::vector<std::string> reported_texts;           // their texts, in order

}  // namespace

// Both bounds are inclusive, and each set gets the full frame span even if its own upper bound is
// lower, since Index uses one stride: sets 1..3 with frames 1..8 make 24 entries, and set 2, frame
// 1 is entry 8.
PictureCache::PictureCache(const char* name, int32_t set_lo, int32_t set_hi, int32_t frame_lo,
                           int32_t frame_hi, Loader loader, CacheFill fill,
                           std::vector<int32_t> frame_hi_by_set, int32_t first_drawn)
    : name_(name),
      set_lo_(set_lo),
      set_hi_(set_hi),
      frame_lo_(frame_lo),
      frame_hi_(frame_hi),
      first_drawn_(first_drawn),
      loader_(loader),
      fill_(fill),
      frame_hi_by_set_(std::move(frame_hi_by_set)),
      entries_(static_cast<size_t>(set_hi - set_lo + 1) *
               static_cast<size_t>(frame_hi - frame_lo + 1)),
      set_loaded_(static_cast<size_t>(set_hi - set_lo + 1), 0) {}

int32_t PictureCache::Loaded(int32_t set, int32_t frame) const {
    const PictureEntry* e = Entry(set, frame);
    if (e == nullptr) return 0;
    if (fill_ == CacheFill::WholeSet) return SetLoaded(set);
    return e->Loaded;
}

int32_t PictureCache::SetLoaded(int32_t set) const {
    return set >= set_lo_ && set <= set_hi_ ? set_loaded_[static_cast<size_t>(set - set_lo_)] : 0;
}

void PictureCache::RaiseSetFlag(int32_t set) {
    if (set >= set_lo_ && set <= set_hi_) set_loaded_[static_cast<size_t>(set - set_lo_)] = 1;
}

const PictureEntry* PictureCache::FindSlow(int32_t set, int32_t frame) {
    if (!InRange(set, frame) || frame < first_drawn_) {
        if (!range_reported_) {
            range_reported_ = true;
            ReportPictureFault(name_ + " range",
                               "图片编号超出范围：" + name_ + " " + Str(set) + " " + Str(frame));
        }
        return nullptr;
    }
    PictureEntry& e = entries_[Index(set, frame)];
    const bool loaded =
        fill_ == CacheFill::WholeSet ? set_loaded_[static_cast<size_t>(set - set_lo_)] : e.Loaded;
    if (!loaded) Load(set, frame);
    return e.Loaded && !e.Missing && e.HasPicture() ? &e : nullptr;
}

void PictureCache::Load(int32_t set, int32_t frame) {
    if (!InRange(set, frame)) return;
    loader_(*this, set, frame);
    // A loader that empties the cache to make room (the Kelm build's purge) may have
    // lowered the flag of the entry it filled.
    if (fill_ == CacheFill::WholeSet) {
        RaiseSetFlag(set);
    } else {
        entries_[Index(set, frame)].Loaded = 1;
    }
}

void PictureCache::Clear() {
    for (PictureEntry& e : entries_) {
        e.Picture = Surface();
        e.Tex = Texture();
        e.Loaded = 0;
        e.Missing = false;
    }
    std::fill(set_loaded_.begin(), set_loaded_.end(), 0);
    range_reported_ = false;
}

OffsetTable::OffsetTable(int32_t set_lo, int32_t set_hi, int32_t frame_lo, int32_t frame_hi)
    : set_lo_(set_lo),
      set_hi_(set_hi),
      frame_lo_(frame_lo),
      frame_hi_(frame_hi),
      spots_(static_cast<size_t>(set_hi - set_lo + 1) *
             static_cast<size_t>(frame_hi - frame_lo + 1)) {}

void OffsetTable::Clear() {
    std::fill(spots_.begin(), spots_.end(), HotSpot{});
}

void ReportPictureFault(std::string_view key, std::string_view text) {
    if (reported_keys.find(key) != reported_keys.end()) return;
    reported_keys.emplace(key);
    reported_texts.emplace_back(text);
    // The precision bounds the output, as a string_view need not end in a null byte.
    std::fprintf(stderr, "%.*s\n", static_cast<int>(text.size()), text.data());
    MsgBox(text, MsgBoxButtons::Ok);
}

const std::vector<std::string>& PictureFaults() {
    return reported_texts;
}

void ResetPictureFaults() {
    reported_keys.clear();
    reported_texts.clear();
}

}  // namespace kz
