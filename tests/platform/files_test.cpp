/*
 * Checks how game paths are matched to names on disk, how comma-separated GBK text is split into
 * items, and how files are read and replaced. A path is resolved first and the result then goes to
 * the file functions, which report failure by an empty optional or false. The fixture gives each
 * test a folder of its own and clears the program and working folders afterwards. The last tests
 * run the sample-data writers and read their output back through SDL or through the item reader.
 */
#include <sys/stat.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include <SDL.h>

#include "mkdata/writers/bmp.h"
#include "mkdata/writers/folder.h"
#include "mkdata/writers/gbk_text.h"
#include "mkdata/writers/wav.h"
#include "platform/files/binary.h"
#include "platform/files/item_reader.h"
#include "platform/files/paths.h"
#include "platform/text/text.h"
#include "test_folder.h"

namespace kz {
namespace {

namespace fs = std::filesystem;

// A fresh folder under the system's temporary folder, removed afterwards.
class TempFolder : public ::testing::Test {
protected:
    // Both settings outlive the fixture. Left in place, they would point later tests at a folder
    // that has been removed.
    void TearDown() override {
        SetProgramFolder({});
        SetWorkingFolder({});
    }
    void Touch(const fs::path& p, const std::string& bytes = "x") {
        // WriteFileAtomic does not make missing folders, so they have to exist first.
        ASSERT_TRUE(MakeFolders(p.parent_path()));
        ASSERT_TRUE(WriteFileAtomic(p, bytes));
    }
    // Must stay declared before root_, which is initialised from it; members are built in the
    // order of their declaration.
    TestFolder folder_{"kz-files"};
    const fs::path root_ = folder_.path();
};

using Paths = TempFolder;

TEST_F(Paths, MatchesEveryComponentWithoutRegardToCase) {
    Touch(root_ / "date" / "Mon" / "1.zb");
    EXPECT_EQ(ResolvePath(root_, "DATE\\mon\\1.ZB"), root_ / "date" / "Mon" / "1.zb");
    EXPECT_EQ(ResolvePath(root_, "Date/MON/1.zb"), root_ / "date" / "Mon" / "1.zb");
    // A "." part, a doubled separator and a trailing one add nothing to the path.
    EXPECT_EQ(ResolvePath(root_, ".\\date\\\\Mon\\"), root_ / "date" / "Mon");
    EXPECT_EQ(ResolvePath(root_, ""), root_);
}

TEST_F(Paths, ExactSpellingWinsOverOthers) {
    // Two folders that differ only in case need a case-sensitive file system.
    Touch(root_ / "Save" / "a.kzs");
    Touch(root_ / "save" / "b.kzs");
    // The exact folder "save" is chosen over "Save", and only then is the file matched without
    // regard to case.
    EXPECT_EQ(ResolvePath(root_, "save\\B.KZS"), root_ / "save" / "b.kzs");
    EXPECT_EQ(ResolvePath(root_, "Save\\A.kzs"), root_ / "Save" / "a.kzs");
}

TEST_F(Paths, MissingPartsAreKeptAsGivenForWriters) {
    Touch(root_ / "Save" / "old.kzs");
    // The existing folder takes its spelling from the disk, while the new file keeps the one asked
    // for, so a writer can create it there.
    EXPECT_EQ(ResolvePath(root_, "SAVE\\张三.kzs"), root_ / "Save" / "张三.kzs");
    EXPECT_EQ(ResolvePath(root_, "Pic\\shot1.bmp"), root_ / "Pic" / "shot1.bmp");
}

TEST_F(Paths, FilesCreatedAfterALookupAreFound) {
    Touch(root_ / "map" / "1.M01");
    // This first lookup gives the resolver a chance to remember the folder's names; the later ones
    // must still notice files that were added or removed since.
    EXPECT_EQ(ResolvePath(root_, "MAP\\1.m01"), root_ / "map" / "1.M01");
    EXPECT_EQ(ResolvePath(root_, "MAP\\0101.MAP"), root_ / "map" / "0101.MAP");
    Touch(root_ / "map" / "0101.map");
    EXPECT_EQ(ResolvePath(root_, "MAP\\0101.MAP"), root_ / "map" / "0101.map");
    // A file removed and created again in another spelling.
    fs::remove(root_ / "map" / "1.M01");
    Touch(root_ / "map" / "1.m01");
    EXPECT_EQ(ResolvePath(root_, "MAP\\1.M01"), root_ / "map" / "1.m01");
}

TEST_F(Paths, RefusesEscapesAndAbsolutePaths) {
    Touch(root_ / "date" / "x.bmp");
    // An empty path means refusal. "date/../x" would stay inside the root, yet it is refused too:
    // a ".." part is not worked out but rejected outright.
    for (const char* bad : {"..\\x", "date\\..\\..\\etc", "/etc/passwd", "\\date\\x.bmp",
                            "C:\\date\\x.bmp", "date/../x"}) {
        EXPECT_TRUE(ResolvePath(root_, bad).empty()) << bad;
    }
    EXPECT_TRUE(ResolvePath({}, "date").empty());
    // The length of 5 keeps the zero byte in the string. A C file call would stop there and see
    // only "da".
    EXPECT_TRUE(ResolvePath(root_, std::string("da\0te", 5)).empty());
}

TEST_F(Paths, ProgramAndWorkingFoldersCanBeSet) {
    // Asked before anything is set, so these are the defaults; the working folder is then the
    // process's current one.
    EXPECT_TRUE(fs::exists(ProgramFolder()));
    EXPECT_EQ(WorkingFolder(), fs::current_path());
    Touch(root_ / "Sound" / "Hit.wav");
    SetProgramFolder(root_);
    SetWorkingFolder(root_ / "Sound");
    EXPECT_EQ(ProgramPath("sound\\hit.WAV"), root_ / "Sound" / "Hit.wav");
    EXPECT_EQ(WorkingPath("HIT.wav"), root_ / "Sound" / "Hit.wav");
    EXPECT_TRUE(FileExists(WorkingPath("HIT.wav")));
    EXPECT_FALSE(FileExists(root_ / "Sound"));
}

// Items as the classic comma-separated reader returns them.
std::vector<std::string> AllItems(ItemReader r) {
    // The reader is taken by value and used up. Eof is asked before each read, so an empty text
    // gives no items at all.
    std::vector<std::string> items;
    while (!r.Eof()) items.push_back(r.ReadItem());
    return items;
}

using Items = std::vector<std::string>;

TEST(ItemReader, LineEndsOfEveryKind) {
    // "\r\n" counts as one line end; taken as two it would put an empty item between "b" and "c".
    // The end after "d" adds no item either.
    EXPECT_EQ(AllItems(ItemReader("a,b\r\nc,d\r\n")), (Items{"a", "b", "c", "d"}));
    EXPECT_EQ(AllItems(ItemReader("a,b\nc,d\n")), (Items{"a", "b", "c", "d"}));
    EXPECT_EQ(AllItems(ItemReader("a,b\rc,d\r")), (Items{"a", "b", "c", "d"}));
    EXPECT_EQ(AllItems(ItemReader("a,b\r\nc")), (Items{"a", "b", "c"}));
    // A blank line in the middle does count, as one empty item.
    EXPECT_EQ(AllItems(ItemReader("a\r\n\r\nb")), (Items{"a", "", "b"}));
    EXPECT_EQ(AllItems(ItemReader("")), Items{});
}

TEST(ItemReader, QuotesBlanksAndEmptyItems) {
    EXPECT_EQ(AllItems(ItemReader("\"a,b\",c\r\n")), (Items{"a,b", "c"}));
    // Inside quotes a line end is part of the item, just like a comma.
    EXPECT_EQ(AllItems(ItemReader("\"two\r\nlines\"\r\nx")), (Items{"two\r\nlines", "x"}));
    // Whatever stands between the closing quote and the next comma is dropped.
    EXPECT_EQ(AllItems(ItemReader("\"ab\"junk,c")), (Items{"ab", "c"}));
    // Blanks around an item are removed, but those inside quotes are kept.
    EXPECT_EQ(AllItems(ItemReader("  a  ,\t b,  \" c \"")), (Items{"a", "b", " c "}));
    EXPECT_EQ(AllItems(ItemReader(",,x")), (Items{"", "", "x"}));
    EXPECT_EQ(AllItems(ItemReader("\"open to the end")), (Items{"open to the end"}));
    EXPECT_EQ(AllItems(ItemReader("\"\",1")), (Items{"", "1"}));
}

TEST(ItemReader, GbkItemsAndNumbers) {
    // "發" ends in the byte "l" and "窣" in "@": neither splits an item.
    ItemReader r(Utf8ToGbk("\"發窣\",12,-3.5x\r\n 7 ,窣發"));
    EXPECT_EQ(r.ReadItem(), "發窣");
    EXPECT_EQ(r.ReadInt(), 12);
    // The number is read as far as it goes, and the "x" after it is ignored.
    EXPECT_DOUBLE_EQ(r.ReadNumber(), -3.5);
    // Items run on across line ends, so this read takes the first item of the second line.
    EXPECT_EQ(r.ReadInt(), 7);
    EXPECT_EQ(r.ReadItem(), "窣發");
    EXPECT_TRUE(r.Eof());
}

TEST(ItemReader, ReadingPastTheEndGivesEmptyItems) {
    ItemReader r("1");
    EXPECT_EQ(r.ReadInt(), 1);
    EXPECT_TRUE(r.Eof());
    EXPECT_EQ(r.ReadItem(), "");
    EXPECT_EQ(r.ReadLine(), "");
    // A read past the end gives 0, the same as a real zero, so only Eof can tell the two apart.
    EXPECT_EQ(r.ReadInt(), 0);
    EXPECT_TRUE(r.Eof());
    ItemReader empty;
    EXPECT_TRUE(empty.Eof());
    EXPECT_EQ(empty.ReadItem(), "");
}

TEST(ItemReader, WholeLines) {
    ItemReader r(Utf8ToGbk("  #MC5, \"x\"\r\nsecond\rthird\nlast"));
    // A whole line comes back raw, with its leading blanks, comma and quotes.
    EXPECT_EQ(r.ReadLine(), "  #MC5, \"x\"");
    EXPECT_EQ(r.ReadLine(), "second");
    EXPECT_EQ(r.ReadLine(), "third");
    EXPECT_FALSE(r.Eof());
    EXPECT_EQ(r.ReadLine(), "last");
    EXPECT_TRUE(r.Eof());
    ItemReader mixed("a,b\r\nrest of it\r\n");
    EXPECT_EQ(mixed.ReadItem(), "a");
    // After an item, ReadLine returns what is left of the current line, with the comma already
    // consumed.
    EXPECT_EQ(mixed.ReadLine(), "b");
    EXPECT_EQ(mixed.ReadLine(), "rest of it");
    EXPECT_TRUE(mixed.Eof());
}

using Files = TempFolder;

TEST_F(Files, ReaderOpensGbkFiles) {
    ASSERT_TRUE(WriteGbkText(root_ / "date" / "xy.txt", "\"窣\",1\r\n"));
    ItemReader r;
    ASSERT_TRUE(r.Open(root_ / "date" / "xy.txt"));
    EXPECT_EQ(r.ReadItem(), "窣");
    EXPECT_EQ(r.ReadInt(), 1);
    EXPECT_TRUE(r.Eof());
    EXPECT_FALSE(r.Open(root_ / "missing.txt"));
    // A failed Open leaves the reader at its end, so a loop over Eof reads nothing.
    EXPECT_TRUE(r.Eof());
    EXPECT_FALSE(r.Open(root_));  // a folder is no file
}

TEST_F(Files, ByteRangesReportShortReads) {
    Touch(root_ / "pack.dat", "0123456789");
    EXPECT_EQ(ReadWholeFile(root_ / "pack.dat"), "0123456789");
    EXPECT_EQ(ReadFileBytes(root_ / "pack.dat", 2, 3), "234");
    // Only two bytes remain from offset 8, and they are returned without an error.
    EXPECT_EQ(ReadFileBytes(root_ / "pack.dat", 8, 100), "89");
    EXPECT_EQ(ReadFileBytes(root_ / "pack.dat", 10, 1), "");
    // An offset far past the end gives an empty string, while a missing file gives nullopt.
    EXPECT_EQ(ReadFileBytes(root_ / "pack.dat", uint64_t{1} << 62, 4), "");
    EXPECT_EQ(FileSize(root_ / "pack.dat"), 10u);
    EXPECT_EQ(ReadWholeFile(root_ / "none.dat"), std::nullopt);
    EXPECT_EQ(ReadFileBytes(root_ / "none.dat", 0, 1), std::nullopt);
    EXPECT_EQ(FileSize(root_), std::nullopt);
    Touch(root_ / "empty.dat", "");
    EXPECT_EQ(ReadWholeFile(root_ / "empty.dat"), "");
    // The limit is inclusive: ten bytes pass with a limit of 10 and fail with 9.
    EXPECT_EQ(ReadWholeFile(root_ / "pack.dat", 10), "0123456789");
    EXPECT_EQ(ReadWholeFile(root_ / "pack.dat", 9), std::nullopt) << "larger than allowed";
}

// A FIFO is no file: reading it neither waits for a writer nor reads anything.
TEST_F(Files, AFifoIsNotWaitedOn) {
    const fs::path fifo = root_ / "Mode.dat";
    // Opening a FIFO for reading normally blocks until a writer appears, so a reader that does so
    // would hang this test instead of failing it.
    ASSERT_EQ(mkfifo(fifo.c_str(), 0644), 0);
    EXPECT_EQ(ReadWholeFile(fifo), std::nullopt);
    EXPECT_EQ(ReadFileBytes(fifo, 0, 4), std::nullopt);
    EXPECT_EQ(FileSize(fifo), std::nullopt);
    ItemReader r;
    EXPECT_FALSE(r.Open(fifo));
}

TEST_F(Files, AtomicWritesReplaceOrLeaveTheOldFile) {
    fs::path f = root_ / "Config.cfg";
    ASSERT_TRUE(WriteFileAtomic(f, "old"));
    ASSERT_TRUE(WriteFileAtomic(f, "new"));
    EXPECT_EQ(ReadWholeFile(f), "new");
    // No temporary file is left behind.
    EXPECT_EQ(std::distance(fs::directory_iterator(root_), fs::directory_iterator()), 1);
    // A write into a missing folder fails and changes nothing.
    EXPECT_FALSE(WriteFileAtomic(root_ / "nofolder" / "x", "y"));
    // A write over a folder fails and leaves it.
    fs::create_directory(root_ / "dir");
    Touch(root_ / "dir" / "keep");
    EXPECT_FALSE(WriteFileAtomic(root_ / "dir", "y"));
    EXPECT_TRUE(fs::is_directory(root_ / "dir"));
    // Config.cfg and dir are the two entries, so the failed write has left no temporary file
    // either.
    EXPECT_EQ(std::distance(fs::directory_iterator(root_), fs::directory_iterator()), 2);
    // The reason of a failure is the system's.
    std::error_code why;
    EXPECT_FALSE(WriteFileAtomic(root_ / "nofolder" / "x", "y", &why));
    EXPECT_EQ(why, std::errc::no_such_file_or_directory);
}

TEST(AtomicWriteTemp, OnlyTheWritersOwnNames) {
    int64_t pid = 0;
    // The form is a file name, ".tmp", a process number, "-" and a counter, so 1234 is read from
    // "tmp1234-0". The number is optional for the caller, as the next name shows.
    EXPECT_TRUE(IsAtomicWriteTemp("张三.kzs.tmp1234-0", &pid));
    EXPECT_EQ(pid, 1234);
    EXPECT_TRUE(IsAtomicWriteTemp("Config.cfg.tmp9-17"));
    // Each name breaks one part of that form: nothing before ".tmp", a missing or non-numeric
    // number, or something after the counter.
    for (const char* other : {"张三.kzs", ".tmp1-1", "a.tmp", "a.tmp1", "a.tmp-1", "a.tmp1-",
                              "a.tmpx-1", "a.tmp1-x", "a.tmp1-1.bak", "a.tmp1-1-2"}) {
        EXPECT_FALSE(IsAtomicWriteTemp(other)) << other;
    }
}

TEST_F(Files, GbkTextFilesRoundTrip) {
    fs::path f = root_ / "m.txt";
    ASSERT_TRUE(WriteGbkTextFile(f, "發窣 1\r\n"));
    // Each character takes two bytes in GBK, and the line end is written as given.
    EXPECT_EQ(ReadWholeFile(f), std::string("\xB0\x6C\xB8\x40 1\r\n"));
    EXPECT_EQ(ReadGbkTextFile(f), "發窣 1\r\n");
    EXPECT_EQ(ReadGbkTextFile(root_ / "none"), std::nullopt);
}

// The sample-data writers' files read back by SDL, the library the game loads them with.
using SampleWriters = TempFolder;

CanvasColor PixelAt(SDL_Surface* s, int x, int y) {
    // The pitch counts bytes, so the row is found before the cast. This holds only for surfaces
    // with 32 bits per pixel.
    auto* row = static_cast<const uint8_t*>(s->pixels) + y * s->pitch;
    uint32_t p = reinterpret_cast<const uint32_t*>(row)[x];
    return p & 0xFFFFFF;  // ARGB8888
}

TEST_F(SampleWriters, BmpFilesOfEveryDepthDecode) {
    const CanvasColor red = MakeRgb(255, 0, 0), blue = MakeRgb(0, 0, 255),
                      white = MakeRgb(255, 255, 255);
    // Rows of a BMP are filled up to a multiple of 4 bytes: 13 pixels take 39 bytes at 24 bits and
    // are stored in 40, and at 1 bit 2 bytes become 4.
    Canvas c(13, 7, blue);  // odd width: rows need padding at every depth
    FillRect(c, 0, 0, 5, 3, red);
    c.Put(12, 6, white);
    DrawLine(c, 0, 6, 3, 6, white);
    for (int bits : {24, 8, 4, 1}) {
        Canvas picture = c;
        // One bit has room for two colours, so the red block is made white and only blue and white
        // remain.
        if (bits == 1) FillRect(picture, 0, 0, 5, 3, white);  // two colours only
        std::string bytes = bits == 24 ? EncodeBmp24(picture) : EncodeBmpPalette(picture, bits);
        ASSERT_FALSE(bytes.empty()) << bits;
        SDL_Surface* loaded =
            SDL_LoadBMP_RW(SDL_RWFromConstMem(bytes.data(), int(bytes.size())), 1);
        ASSERT_NE(loaded, nullptr) << bits << SDL_GetError();
        EXPECT_EQ(static_cast<uint8_t>(bytes[28]), bits);  // the header's bits per pixel
        // Every depth is brought to the same 32-bit form, so that one pixel reader serves them
        // all.
        SDL_Surface* argb = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
        SDL_FreeSurface(loaded);
        ASSERT_NE(argb, nullptr);
        for (int y = 0; y < picture.h; ++y) {
            for (int x = 0; x < picture.w; ++x) {
                ASSERT_EQ(PixelAt(argb, x, y), picture.Get(x, y))
                    << bits << " at " << x << "," << y;
            }
        }
        SDL_FreeSurface(argb);
    }
    // Colours beyond the palette take the nearest entry.
    Canvas shades(2, 1);
    shades.Put(0, 0, MakeRgb(250, 0, 0));
    // The palette is given here: red 250 is 5 away from the entry 255 and 250 from black, so it
    // becomes 255.
    std::string bytes = EncodeBmpPalette(shades, 1, {MakeRgb(0, 0, 0), red});
    SDL_Surface* loaded = SDL_LoadBMP_RW(SDL_RWFromConstMem(bytes.data(), int(bytes.size())), 1);
    ASSERT_NE(loaded, nullptr);
    SDL_Surface* argb = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(loaded);
    ASSERT_NE(argb, nullptr);
    EXPECT_EQ(PixelAt(argb, 0, 0), red);
    EXPECT_EQ(PixelAt(argb, 1, 0), 0u);
    SDL_FreeSurface(argb);
    // Two bits per pixel is not a depth the encoder writes, and it says so with an empty string.
    EXPECT_TRUE(EncodeBmpPalette(shades, 2).empty());
    ASSERT_TRUE(WriteBmp24(root_ / "date" / "Item" / "1.bmp", c));
    // 54 bytes of headers and seven rows of 40 bytes, 334 in all.
    EXPECT_EQ(FileSize(root_ / "date" / "Item" / "1.bmp"), 54u + 40u * 7u);
}

TEST_F(SampleWriters, WaveFilesDecode) {
    ASSERT_TRUE(WriteToneWav(root_ / "Sound" / "a.wav", 440, 100));
    ASSERT_TRUE(WriteNoiseWav(root_ / "Sound" / "b.wav", 50, 7));
    // Noise from the same arguments must be the same each time, so that sample files can be
    // reproduced.
    EXPECT_EQ(NoiseSamples(50, 7), NoiseSamples(50, 7));
    for (const char* name : {"a.wav", "b.wav"}) {
        SDL_AudioSpec wave{};
        Uint8* buffer = nullptr;
        Uint32 length = 0;
        ASSERT_NE(SDL_LoadWAV((root_ / "Sound" / name).c_str(), &wave, &buffer, &length), nullptr)
            << SDL_GetError();
        EXPECT_EQ(wave.freq, 22050);
        EXPECT_EQ(wave.channels, 1);
        EXPECT_EQ(wave.format, AUDIO_S16LSB);
        // At 22050 samples a second, 100 ms are 2205 samples and 50 ms are 1102, rounded down.
        // Each sample takes two bytes.
        EXPECT_EQ(length, name[0] == 'a' ? 2205u * 2 : 1102u * 2);
        SDL_FreeWAV(buffer);
    }
}

TEST_F(SampleWriters, FolderTreeAndItemLines) {
    ASSERT_TRUE(WriteFolderTree(root_));
    for (const char* f :
         {"DATE\\MON", "date\\item", "Date\\Npc", "MAP", "save", "SOUND", "help", "pic"}) {
        // ResolvePath also returns a path for a missing folder, so only the check on disk shows
        // that the tree was made.
        EXPECT_TRUE(fs::is_directory(ResolvePath(root_, f))) << f;
    }
    // The comma inside the first name would split it in two if QuoteItem did not put quotes around
    // it.
    std::string line = ItemLine({QuoteItem("木剑,二"), "20", QuoteItem("窣")});
    EXPECT_EQ(line, "\"木剑,二\",20,\"窣\"\r\n");
    ItemReader r(Utf8ToGbk(line));
    EXPECT_EQ(AllItems(std::move(r)), (Items{"木剑,二", "20", "窣"}));
}

}  // namespace
}  // namespace kz
