#include "world/hero_list.h"

#include <algorithm>
#include <cstdio>
#include <system_error>

#include "platform/text/numeric.h"
#include "platform/text/text.h"
#include "world/attribute_panel.h"
#include "world/hooks.h"
#include "world/save_file.h"

namespace kz {

std::vector<HeroListEntry> SaveEntries;  // the entries of `IdList`, with their files

namespace {

constexpr int32_t kHeroNameMax = 4;

// A character of the CJK ideograph blocks that GBK holds.
bool IsChineseCharacter(uint32_t c) {
    return (c >= 0x3400 && c <= 0x4DBF) || (c >= 0x4E00 && c <= 0x9FFF) ||
           (c >= 0xF900 && c <= 0xFAFF);
}

// The length test comes first, because substr throws when size() - 3 wraps round.
bool EndsWithKzs(const std::string& name) {
    return name.size() >= 3 && EqualsIgnoreCase(name.substr(name.size() - 3), "kzs");
}

// The list entry of one save file; SaveError or DbError when it is not a readable save.
HeroListEntry ReadEntry(const std::filesystem::path& file) {
    HeroListEntry entry;
    entry.file = file;
    WithSaveDatabase(file, SaveAccess::kRead, [&](Connection& db) {
        Recordset rs = db.Query("SELECT * FROM Save1");
        if (rs.Eof()) throw SaveError("no hero row");
        entry.id = rs.Field("ID").AsText();
        const std::string zhiye = rs.Field("ZhiYe").AsText();
        const int32_t level = rs.Field("Level").AsInt();
        const std::string date = rs.Field("Date").AsText();
        entry.text = HeroEntryText(entry.id, zhiye, level, GeneralDateText(date));
    });
    const std::string expected = entry.id + ".kzs";
    if (!IsHeroName(entry.id) || !EqualsIgnoreCase(file.filename().string(), expected)) {
        throw SaveError("the hero's name does not name the file " + file.string());
    }
    return entry;
}

}  // namespace

std::string Spaces(int32_t n) {
    return Space(n);
}

bool IsHeroName(std::string_view id) {
    const int32_t n = Len(id);
    if (n < 1 || n > kHeroNameMax || !IsValidUtf8(id)) return false;
    for (int32_t i = 1; i <= n; ++i) {
        if (!IsChineseCharacter(AscW(Mid(id, i, 1)))) return false;
    }
    // The ranges above also take in characters GBK lacks; two bytes apiece and an unchanged round
    // trip prove that the name survives GBK.
    return GbkLength(id) == 2 * n && GbkToUtf8(Utf8ToGbk(id)) == id;
}

// A name of two characters gets 8 - 4 = 4 blanks; a level text of four or more characters gets
// none.
std::string HeroEntryText(std::string_view id, std::string_view zhiye, int32_t level,
                          std::string_view date) {
    const std::string digits = Str(level);
    return std::string(id) + Spaces(8 - 2 * Len(id)) + " 职业：" + std::string(zhiye) + " 等级：" +
           digits + Spaces(4 - Len(digits)) + std::string(date);
}

std::string GeneralDateText(std::string_view date) {
    int y = 0, mo = 0, d = 0, h = 0, mi = 0, s = 0;
    const std::string text(date);
    // Text without six numbers in this form comes back unchanged. %d reads "08" as 8, so
    // "2025-01-09 08:03:07" becomes "2025/1/9 8:03:07".
    if (std::sscanf(text.c_str(), "%d-%d-%d %d:%d:%d", &y, &mo, &d, &h, &mi, &s) != 6) return text;
    char out[40];
    std::snprintf(out, sizeof out, "%d/%d/%d %d:%02d:%02d", y, mo, d, h, mi, s);
    return out;
}

bool ListSaves() {
    SaveEntries.clear();
    Control* list = MainControl("IdList");
    if (list) list->ClearList();
    std::vector<std::filesystem::path> files;
    std::error_code ec;
    for (const auto& f : std::filesystem::directory_iterator(SaveFolder(), ec)) {
        if (f.is_regular_file(ec) && EndsWithKzs(f.path().filename().string())) {
            files.push_back(f.path());
        }
    }
    std::sort(files.begin(), files.end());
    for (const std::filesystem::path& file : files) {
        try {
            SaveEntries.push_back(ReadEntry(file));
        } catch (const std::exception&) {
            CallHook(hooks().MessageBox, std::string(kUnreadableSaveText), 0);
            CallHook(hooks().CloseDisplay, ExitStatus::Fatal);
            return false;
        }
        if (list) list->AddItem(SaveEntries.back().text);
    }
    return true;
}

// Null also when no line is selected or the control is absent. The pointer lasts until the next
// ListSaves clears the vector.
const HeroListEntry* SelectedSaveEntry() {
    Control* list = MainControl("IdList");
    if (!list) return nullptr;
    const int32_t i = list->ListIndex();
    if (i < 0 || i >= static_cast<int32_t>(SaveEntries.size())) return nullptr;
    return &SaveEntries[static_cast<size_t>(i)];
}

}  // namespace kz
