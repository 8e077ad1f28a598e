// fuzz_seeds SAMPLE OUT: the seed corpora of the fuzz targets (tests/fuzz), one folder per
// target under OUT, made from the sample folder SAMPLE that mkdata wrote: its files as the
// game reads them, framed as each target takes its input.
#include <SDL.h>
#include <SDL_image.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "mkdata/writers/gif.h"
#include "mkdata/writers/items.h"
#include "mkdata/writers/maps.h"
#include "mkdata/writers/npcs.h"
#include "mkdata/writers/packs.h"
#include "mkdata/writers/sample_world.h"
#include "mkdata/writers/save_template.h"
#include "platform/db/db.h"
#include "platform/files/binary.h"
#include "platform/text/text.h"
#include "trade/trade_wire.h"

namespace {

namespace fs = std::filesystem;
using kz::ReadWholeFile;

fs::path g_sample;  // the sample folder
fs::path g_out;     // the folder of the target being written
int g_written = 0;

void Seed(const std::string& name, const std::string& bytes) {
    std::ofstream(g_out / name, std::ios::binary) << bytes;
    ++g_written;
}

// A file of the sample folder as the game reads it; empty when it is not there.
std::string Sample(const std::string& relative) {
    return ReadWholeFile(g_sample / relative).value_or(std::string());
}

void SeedFile(const std::string& relative) {
    std::string name = relative;
    for (char& c : name) c = c == '/' ? '_' : c;
    if (const std::string bytes = Sample(relative); !bytes.empty()) Seed(name, bytes);
}

// Records `first`.. of a sample pack (their spare bytes included).
std::vector<std::string> PackRecords(const std::string& base, int first, int count) {
    const std::string index = Sample(base + ".Mxx"), data = Sample(base + ".dat");
    std::vector<std::string> records;
    for (int k = first; k < first + count; ++k) {
        const size_t line = 11 * static_cast<size_t>(k - 1);
        if (line + 22 > index.size()) break;
        const size_t s = std::stoul(index.substr(line, 11)),
                     e = std::stoul(index.substr(line + 11, 11));
        if (s < e && e <= data.size()) records.push_back(data.substr(s, e - s));
    }
    return records;
}

// The pack target's input: picture number, index length, index, data.
std::string PackInput(int n, const std::string& index, const std::string& data) {
    std::string out;
    out += static_cast<char>(n & 255);
    out += static_cast<char>(n >> 8);
    out += static_cast<char>(index.size() & 255);
    out += static_cast<char>(index.size() >> 8);
    return out + index + data;
}

void PackSeeds() {
    const char* packs[] = {"date/floor", "date/Rpg/Head", "date/NPC/1", "date/fj/1", "date/Mon/1"};
    for (const char* base : packs) {
        const std::vector<std::string> records = PackRecords(base, 1, 2);
        if (records.empty()) continue;
        std::string name = base;
        for (char& c : name) c = c == '/' ? '_' : c;
        for (kz::IndexFill fill : {kz::IndexFill::Blanks, kz::IndexFill::Zeros}) {
            const std::string index = kz::EncodePackIndex(records, fill, 0);
            const std::string data = kz::EncodePackData(records, 0);
            const std::string tag = fill == kz::IndexFill::Zeros ? "_zeros" : "";
            Seed(name + "_1" + tag, PackInput(1, index, data));
            Seed(name + "_2" + tag, PackInput(static_cast<int>(records.size()), index, data));
        }
    }
}

// The texture target's input: sample pack records, and the Kelm build's loose TGA and BMP
// pictures each as the one record of a pack (and so as a loose file image too).
void TextureSeeds() {
    for (const char* base : {"date/floor", "date/Mon/1", "date/game"}) {
        const std::vector<std::string> records = PackRecords(base, 1, 2);
        if (records.empty()) continue;
        std::string name = base;
        for (char& c : name) c = c == '/' ? '_' : c;
        Seed(name, PackInput(2, kz::EncodePackIndex(records), kz::EncodePackData(records)));
    }
    for (const char* file : {"date/mgc/Tz.tga", "date/mgc/sp1/1.tga", "date/Dead/1/1.tga",
                             "date/mgc/2/1.tga", "date/mgc/Sp.bmp", "date/Number/0.bmp"}) {
        const std::string bytes = Sample(file);
        if (bytes.empty()) continue;
        std::string name = file;
        for (char& c : name) c = c == '/' ? '_' : c;
        Seed(name, PackInput(1, kz::EncodePackIndex({bytes}, kz::IndexFill::Blanks, 0), bytes));
    }
}

// A small picture saved by the picture library (JPEG).
std::string LibraryJpeg(const kz::Canvas& c, bool progressive) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, c.w, c.h, 32, SDL_PIXELFORMAT_RGB888);
    if (!s) return {};
    for (int y = 0; y < c.h; ++y) {
        for (int x = 0; x < c.w; ++x) {
            reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(s->pixels) + y * s->pitch)[x] =
                c.Get(x, y);
        }
    }
    std::vector<char> buffer(1 << 16);
    SDL_RWops* rw = SDL_RWFromMem(buffer.data(), static_cast<int>(buffer.size()));
    const int saved = IMG_SaveJPG_RW(s, rw, 0, progressive ? 40 : 90);
    const auto size = static_cast<size_t>(SDL_RWtell(rw));
    SDL_RWclose(rw);
    SDL_FreeSurface(s);
    return saved == 0 ? std::string(buffer.data(), size) : std::string();
}

// TGAs of the kinds the Kelm build's sprites come in: true colour plain and run-length
// coded, with and without alpha, and colour-mapped.
std::vector<std::pair<std::string, std::string>> SmallTgas() {
    auto header = [](int type, int map, int w, int h, int depth, int descriptor) {
        std::string t(18, '\0');
        t[1] = static_cast<char>(map ? 1 : 0);
        t[2] = static_cast<char>(type);
        if (map) {
            t[5] = static_cast<char>(map);  // entries
            t[7] = 24;                      // bits per entry
        }
        t[12] = static_cast<char>(w);
        t[14] = static_cast<char>(h);
        t[16] = static_cast<char>(depth);
        t[17] = static_cast<char>(descriptor);
        return t;
    };
    std::string plain = header(2, 0, 3, 2, 24, 0x20);
    for (int i = 0; i < 6; ++i) plain += std::string{char(i * 40), char(200 - i * 30), char(i * 9)};
    std::string rle = header(10, 0, 4, 2, 32, 0x28);
    rle += std::string("\x83\x10\x20\x30\xFF", 5);                         // a run of 4
    rle += std::string("\x03\0\0\0\0\1\1\1\x80\2\2\2\x40\3\3\3\xFF", 17);  // 4 raw pixels
    std::string mapped = header(1, 2, 2, 2, 8, 0);
    mapped += std::string("\0\0\0\xFF\xFF\xFF", 6);
    mapped += std::string("\0\1\1\0", 4);
    return {{"plain.tga", plain}, {"rle_alpha.tga", rle}, {"mapped.tga", mapped}};
}

void PictureSeeds() {
    for (const char* f :
         {"date/Item/1.bmp", "date/button/level2.dat", "date/mgc/sp1/1.bmp", "date/Number/0.bmp",
          "date/Dead/1/1.bmp", "date/mgc/ico/1.bmp", "map/0101.dat", "map/0103.dat"}) {
        SeedFile(f);
    }
    kz::Canvas c(12, 9);
    for (int y = 0; y < 9; ++y)
        for (int x = 0; x < 12; ++x) c.Put(x, y, kz::MakeRgb(x * 20, y * 28, (x ^ y) * 16));
    Seed("interlaced.gif", kz::EncodeGif(c, kz::GifLayout{true, c.Get(3, 3), 2, 1, 16, 12}));
    Seed("plain.jpg", LibraryJpeg(c, false));
    Seed("low.jpg", LibraryJpeg(c, true));
    for (const auto& [name, bytes] : SmallTgas()) Seed(name, bytes);
}

void HotSpotSeeds() {
    for (const char* f : {"date/Rpg/1.zb", "date/Rpg/Head.zb", "date/NPC/1.zb", "date/Mon/1.zb",
                          "date/mgc/2/xy.txt", "date/weapon/1.zb"}) {
        SeedFile(f);
    }
}

void MapSeeds() {
    for (const char* f : {"map/0101.map", "map/0102.map", "map/0103.map", "map/0201.map",
                          "map/0202.map", "map/1.Mxx"}) {
        SeedFile(f);
    }
}

void ItemSeeds() {
    for (const char* f : {"Config.cfg", "map/1.Mxx", "date/NPC/1.zb", "date/floor.Mxx"})
        SeedFile(f);
    Seed("mode_kelm", "\"1\"\r\n");
    Seed("mode_sorvo", "\"0\"\r\n");
    Seed("quoted_items", "\"a,b\" , c\r\n\"\xD6\xD0\",1.5,-2\n\r x\r\n");
}

void GbkSeeds() {
    for (const char* f : {"map/0101.map", "Help/help.htm"}) SeedFile(f);
    int i = 0;
    for (const kz::SampleNpc& npc : kz::SampleNpcs())
        Seed("npc_" + std::to_string(++i), kz::Utf8ToGbk(npc.Inf));
}

void SaveSeeds() {
    const fs::path file = g_out / "new_warrior.kzs";
    kz::WriteNewSaveFile(file, "张三", "战士", 1);
    kz::WriteNewSaveFile(g_out / "new_taoist.kzs", "张三", "道士", 12);
    kz::WriteNewSaveFile(g_out / "new_mage.kzs", "张三", "法师", 40);
    // The same hero with his database in write-ahead-log form.
    std::string bytes = ReadWholeFile(file).value_or(std::string());
    if (bytes.size() > 20) {
        kz::Connection db;
        db.OpenImage(std::string_view(bytes).substr(20));
        db.Execute("UPDATE Save2 SET Name = '木剑', Type = 20 WHERE No = 1");
        std::string image = db.Image();
        image[18] = image[19] = 2;
        Seed("wal.kzs", bytes.substr(0, 20) + image);
    }
    g_written += 3;
}

void ScriptSeeds() {
    int i = 0;
    for (const kz::SampleNpc& npc : kz::SampleNpcs()) Seed("npc_" + std::to_string(++i), npc.Inf);
    for (int m = 1; m <= kz::kSampleMainMaps; ++m) {
        for (const kz::SampleSubMap& sub : kz::SampleMainMap(m)) {
            std::string text;
            for (const std::string& line : sub.script) text += line + "\r\n";
            if (!text.empty()) Seed("entry_" + std::to_string(++i), text);
        }
    }
    Seed("command_box", "#GIVE 金币 100@#CHANGE LEVEL + 1@#MOB 鹿 14 14@#MOVE 0102 10 10");
}

// A row of the sample item table as the trade carries it: `Money` the sell price.
kz::ItemRec TradedItem(const char* name) {
    const kz::SampleItem* row = kz::FindSampleItem(name);
    kz::ItemRec item;
    if (!row) return item;
    item.Name = row->Name;
    item.Type = row->Type;
    item.Type2 = row->Type2;
    item.Pic1 = row->Pic1, item.Pic2 = row->Pic2, item.Hp = row->Hp, item.Mp = row->Mp;
    item.Dc = row->Dc, item.DcMax = row->DcMax, item.DcSpeed = row->DcSpeed;
    item.Mc = row->Mc, item.McMax = row->McMax, item.Df = row->Df, item.DfMax = row->DfMax;
    item.Mf = row->Mf, item.MfMax = row->MfMax, item.Nb = row->Nb, item.Acc = row->Acc;
    item.XiHP = row->XiHP, item.MaBi = row->MaBi, item.Luck = row->Luck, item.zd = row->zd;
    item.Weight = row->Weight, item.Money = row->Money / 2, item.NdDc = row->NdDc;
    item.NdMc = row->NdMc, item.NdLevel = row->NdLevel;
    return item;
}

// The peer's offer of a sample item in an offer slot, as its bytes arrive.
std::string PeerOffer(int digit, int slot, const char* name) {
    return "P" +
           kz::Utf8ToGbk("WC" + std::to_string(digit) + kz::ItemText(slot, TradedItem(name)) + "*");
}

// The trade target's input: steps of one side of a trade (see tests/fuzz/trade_fuzz.cpp),
// the peer's bytes in GBK.
void TradeSeeds() {
    const std::string hello = "P" + kz::Utf8ToGbk("OK李四*") + "\n";
    // Each message leaves under the lowest free digit: 1 again once its answer came.
    const std::string acks = "T\nPYZ1*\nT\nPYZ1*\nT\nPYZ1*\n";
    Seed("offers_and_completion",
         hello + "O0\nO1\n" + acks + PeerOffer(1, 1, kz::item_names::kRobe) + "\n" +
             PeerOffer(2, 2, kz::item_names::kWoodSword) + "\nC\n" + acks + "PJY31*\n" + acks);
    Seed("offer_taken_back", hello + "O3\nT\nPYZ1*\nO5\nB0\nT\nPYZ1*\n" +
                                 PeerOffer(1, 3, kz::item_names::kIronSword) +
                                 "\nPWC2003*\nC\nT\nPJY31*\nT\nPYZ3*\n");
    Seed("crossing_confirmations", hello + PeerOffer(1, 1, kz::item_names::kSetRing) +
                                       "\nC\nPJY21*\nT\nW\nPYZ9*\nT\nPYZ1*\n" +
                                       "F\nPJY31*\nC\nT\nPYZ2*\nF\nPJY41*\n");
    Seed("chat_and_farewell",
         hello + "P" + kz::Utf8ToGbk("SY1朋友你好*SY2非常感谢*") + "\nT\nPYZ1*\nD5\nPOVER*\nO1\n");
    Seed("split_pieces",
         hello + "PWC1" +
             kz::Utf8ToGbk(kz::ItemText(4, TradedItem(kz::item_names::kRobe))).substr(0, 20) +
             "\nP" + kz::Utf8ToGbk(kz::ItemText(4, TradedItem(kz::item_names::kRobe))).substr(20) +
             "*YZ1*\nP" + std::string(5000, 'x') + "*JY1" + "1*\n");
    Seed("same_name", "P" + kz::Utf8ToGbk("OK张三*") + "\nO0\n");
}

struct Target {
    const char* name;
    std::function<void()> write;
};

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: fuzz_seeds SAMPLE_FOLDER OUT_FOLDER\n");
        return 2;
    }
    g_sample = argv[1];
    const fs::path out = argv[2];
    // Each target's seeds, in the form its input takes (see its file in tests/fuzz).
    const Target targets[] = {
        {"pack", PackSeeds},
        {"picture", PictureSeeds},
        {"texture", TextureSeeds},
        {"hotspots", HotSpotSeeds},
        {"map", MapSeeds},
        {"items", ItemSeeds},
        {"gbk", GbkSeeds},
        {"save", SaveSeeds},
        {"monsters", [] { SeedFile("date/Mon/76.dat"); }},
        {"npcs", [] { SeedFile("date/Mon/75.dat"); }},
        {"script", ScriptSeeds},
        {"trade", TradeSeeds},
    };
    for (const Target& t : targets) {
        g_out = out / t.name;
        std::error_code ec;
        fs::create_directories(g_out, ec);
        const int before = g_written;
        t.write();
        if (g_written == before) {
            std::fprintf(stderr, "fuzz_seeds: no seeds for %s from %s\n", t.name, argv[1]);
            return 1;
        }
    }
    std::printf("%d seeds in %s\n", g_written, argv[2]);
    return 0;
}
