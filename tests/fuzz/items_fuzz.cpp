// The comma item reader of the text files, in its three ways of reading, and the small files
// read through it: the launcher's Mode.dat and the settings file Config.cfg.
#include "fuzz_support.h"
#include "launcher/mode_file.h"
#include "platform/files/item_reader.h"
#include "platform/text/text.h"
#include "world/settings_file.h"
#include "world/state.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace kz;
    const std::string bytes(fuzz::Text(data, size));
    auto advance = [](const ItemReader& r, size_t before) {
        if (!r.Eof() && r.Position() <= before) fuzz::Broken("the item reader stands still");
    };
    ItemReader items(bytes);
    while (!items.Eof()) {
        const size_t at = items.Position();
        if (!IsValidUtf8(items.ReadItem())) fuzz::Broken("an item that is no UTF-8");
        advance(items, at);
    }
    ItemReader mixed(bytes);
    for (int i = 0; !mixed.Eof(); ++i) {
        const size_t at = mixed.Position();
        if (i % 3 == 0) mixed.ReadLine();
        if (i % 3 == 1) mixed.ReadNumber();
        if (i % 3 == 2) mixed.ReadInt();
        advance(mixed, at);
    }
    ParseModeText(bytes);
    fuzz::PutFile("Config.cfg", bytes);
    ReadConfig();
    for (int32_t flag : {GameMusic, FullHP, FullItem, AutoItem, ActNumber, MgcLock, ShowMinMap}) {
        if (flag != 0 && flag != 1) fuzz::Broken("a setting that is neither 0 nor 1");
    }
    return 0;
}
