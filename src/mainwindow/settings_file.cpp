/*
 * Keeps three copies of each switch in step: the flag the game reads, the check box, and one item
 * of a comma-separated line in the file. `SettingFields` ties them together, and its order is the
 * file's order. Reading goes from file to flags to boxes; a click goes from box to flag to file.
 * Since setting a box can itself run a click, reading may end in writing.
 */
#include "mainwindow/settings_file.h"

#include <vector>

#include "platform/files/binary.h"
#include "platform/files/item_reader.h"
#include "platform/files/paths.h"
#include "platform/text/numeric.h"
#include "world/attribute_panel.h"
#include "world/hooks.h"
#include "world/state.h"

namespace kz {
namespace {

// Accepts digits with at most one leading minus: "-1" passes, while "", "-", "+1" and " 1" do not.
// The size of the number is not tested.
bool IsWholeNumber(const std::string& item) {
    size_t i = item.size() > 1 && item[0] == '-' ? 1 : 0;
    if (i >= item.size()) return false;
    for (; i < item.size(); ++i) {
        if (item[i] < '0' || item[i] > '9') return false;
    }
    return true;
}

}  // namespace

const std::array<SettingField, 7>& SettingFields() {
    // Inserting or reordering entries changes the meaning of files already written, as items are
    // matched by position alone.
    static const std::array<SettingField, 7> fields = {{
        {"LGameMusic", "游戏音效", &GameMusic},
        {"LFullHP", "全屏显示怪物体力", &FullHP},
        {"LFullItem", "全屏显示道具名称", &FullItem},
        {"LAutoItem", "自动拣取脚下道具", &AutoItem},
        {"LActNumber", "伤害数值显示", &ActNumber},
        {"LMgcLock", "魔法锁定", &MgcLock},
        {"LlistMinMap", "小地图显示", &ShowMinMap},
    }};
    return fields;
}

std::filesystem::path ConfigPath() {
    return ProgramPath("Config.cfg");
}

void WriteConfig() {
    std::string line;
    for (const SettingField& f : SettingFields()) {
        const Control* box = MainControl(f.check_box);
        if (!line.empty()) line += ",";
        // The box has precedence over the flag, which serves only when the control does not exist.
        line += StrInt(box ? box->Value() : *f.flag);
    }
    WriteFileAtomic(ConfigPath(), line + "\r\n");
}

void PlaceMinimapBox(bool shown) {
    if (Control* box = MainControl("Pminimap")) {
        if (shown) {
            // The box's own size is passed back, so only its place changes.
            box->MoveTwips(9210, 120, box->WidthTwips(), box->HeightTwips());
        } else {
            box->MoveTwips(10485, -1155, box->WidthTwips(), box->HeightTwips());
        }
    }
}

void ReadConfig() {
    const auto& fields = SettingFields();
    std::vector<std::string> items;
    ItemReader reader;
    if (reader.Open(ConfigPath())) {
        while (!reader.Eof() && items.size() < fields.size()) items.push_back(reader.ReadItem());
    }
    for (size_t i = 0; i < fields.size(); ++i) {
        // What the file lacks, or holds as no number, keeps what the check box shows.
        if (i >= items.size()) items.emplace_back();
        // A file holding "1,0" sets the first two switches, and the other five are filled from
        // their boxes, or from their flags where there is no box.
        if (!IsWholeNumber(items[i])) {
            const Control* box = MainControl(fields[i].check_box);
            items[i] = StrInt(box ? box->Value() : *fields[i].flag);
        }
        *fields[i].flag = items[i] != "0" ? 1 : 0;
    }
    PlaceMinimapBox(ShowMinMap == 1);
    // The boxes come last, when all items are in memory. A changed box rewrites the file while
    // later boxes still show old values; the last change leaves the file with the final ones.
    for (size_t i = 0; i < fields.size(); ++i) {
        if (Control* box = MainControl(fields[i].check_box)) box->SetValue(ValInt(items[i]));
    }
}

void SettingClicked(const SettingField& field) {
    const Control* box = MainControl(field.check_box);
    if (!box) return;
    *field.flag = box->Value() != 0 ? 1 : 0;
    // The minimap switch is recognised by the address of its flag, so the table must keep pointing
    // at `ShowMinMap`.
    if (field.flag == &ShowMinMap) PlaceMinimapBox(ShowMinMap == 1);
    // The flag is already updated here: switching the sound on is heard, switching it off is
    // silent.
    if (GameMusic == 1) CallHook(hooks().PlayWav, std::string("按键2"));
    WriteConfig();
}

}  // namespace kz
