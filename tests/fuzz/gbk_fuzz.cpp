// GBK text at the boundaries, and the character-wise helpers on what comes out of it.
#include "fuzz_support.h"
#include "platform/text/text.h"
#include "world/hero_list.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace kz;
    const std::string_view bytes = fuzz::Text(data, size);
    const std::string utf8 = GbkToUtf8(bytes);
    if (!IsValidUtf8(utf8)) fuzz::Broken("GBK read as text that is no UTF-8");
    // Every character that came out of GBK goes back into it unchanged.
    if (utf8.find("\xEF\xBF\xBD") == std::string::npos && GbkToUtf8(Utf8ToGbk(utf8)) != utf8)
        fuzz::Broken("a GBK text that does not come back from UTF-8");
    // The input taken as UTF-8 (as a database text or a typed line may be).
    Utf8ToGbk(bytes);
    GbkLength(bytes);
    IsHeroName(bytes);
    for (std::string_view text : {std::string_view(utf8), bytes}) {
        const int32_t n = Len(text);
        UCase(text);
        Trim(text);
        Left(text, n / 2);
        Right(text, n / 3);
        Mid(text, n / 2 + 1, 3);
        InStr(text, "@");
        if (n > 0) AscW(Mid(text, 1, 1));
    }
    return 0;
}
