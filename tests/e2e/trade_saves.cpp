// trade_saves: the heroes of the end-to-end trade test.
//   trade_saves make FOLDER NAME ITEM...  a new 战士 NAME in the game folder, the items of
//                                         the item table in his bag slots 21, 22, ...
//   trade_saves dump FOLDER NAME          every item slot of NAME's save that holds an item,
//                                         one line each: the slot number and the item's text
//   trade_saves port                      a TCP port no program listens on now
#include <cstdio>
#include <exception>
#include <string>

#include "mainwindow/hero_roster.h"
#include "platform/files/paths.h"
#include "platform/net/socket.h"
#include "trade/trade_wire.h"
#include "world/item_creation.h"
#include "world/item_slots.h"
#include "world/save_file.h"
#include "world/state.h"

namespace {

int Make(const std::string& name, int argc, char** argv) {
    const std::string failed = kz::WriteNewHero(name, "战士");
    if (!failed.empty()) {
        std::fprintf(stderr, "trade_saves: %s\n", failed.c_str());
        return 1;
    }
    kz::SavedHero saved = kz::LoadSaveFile(kz::SaveFilePath(name), name);
    kz::Hero = saved.hero;
    int32_t slot = kz::kBagFirst;
    for (int i = 4; i < argc; ++i) {
        std::optional<kz::ItemRec> item = kz::ReadItemRow(argv[i]);
        if (!item) {
            std::fprintf(stderr, "trade_saves: no item %s\n", argv[i]);
            return 1;
        }
        kz::Hero.ItemSlots[slot++] = *item;
    }
    kz::SaveItems();
    return 0;
}

int Dump(const std::string& name) {
    const kz::SavedHero saved = kz::LoadSaveFile(kz::SaveFilePath(name), name);
    for (int32_t i = 1; i <= kz::kItemSlotCount; ++i) {
        const kz::ItemRec& item = saved.hero.ItemSlots[i];
        if (!item.Empty()) std::printf("%d %s\n", i, kz::ItemText(1, item).c_str());
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc == 2 && std::string(argv[1]) == "port") {
        kz::TcpSocket probe;
        if (!probe.Listen(0)) return 1;
        std::printf("%u\n", static_cast<unsigned>(probe.LocalPort()));
        return 0;
    }
    if (argc < 4) {
        std::fprintf(stderr, "usage: trade_saves make|dump FOLDER NAME [ITEM...] | port\n");
        return 2;
    }
    const std::string what = argv[1];
    kz::SetProgramFolder(argv[2]);
    kz::SetWorkingFolder(argv[2]);
    try {
        if (what == "make") return Make(argv[3], argc, argv);
        if (what == "dump") return Dump(argv[3]);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "trade_saves: %s\n", e.what());
        return 1;
    }
    return 2;
}
