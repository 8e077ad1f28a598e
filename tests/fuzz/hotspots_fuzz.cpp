// Hot-spot files (".zb" and the skill folders' "xy.txt") read in each of their conversions.
#include "display/loaders.h"
#include "fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace kz;
    const std::string_view text = fuzz::Text(data, size);
    for (OffsetConversion how : {OffsetConversion::Int16, OffsetConversion::Int32,
                                 OffsetConversion::IntPart, OffsetConversion::Lenient}) {
        // A fresh list for each conversion. Faults are allowed, since malformed text is expected
        // input; the checks below look at the table alone.
        std::vector<std::string> faults;
        const std::vector<HotSpot> spots = ParseOffsets(text, 280, how, &faults);
        // The table must have all 280 entries even for empty or short text.
        if (spots.size() != 280) fuzz::Broken("a hot-spot table of the wrong length");
        // The range is checked for this conversion alone: an x of 40000 breaks the rule here but
        // passes under the others.
        if (how == OffsetConversion::Int16) {
            for (const HotSpot& s : spots) {
                if (s.x < -32768 || s.x > 32767 || s.y < -32768 || s.y > 32767)
                    fuzz::Broken("a 16-bit hot spot past 16 bits");
            }
        }
    }
    return 0;
}
