/*
 * Turns the settings line into flags and check boxes, and back again. ReadConfig parses the bytes
 * all or nothing, falls back on the defaults, and hands the values to the flags and boxes before
 * it compares the file with them. WriteConfig collects the box values and writes them through
 * ConfigText. Both directions walk the table of SettingFields, so its order is the order of the
 * items in the file.
 */
#include "world/settings_file.h"

#include <optional>

#include "platform/files/binary.h"
#include "platform/files/item_reader.h"
#include "platform/files/paths.h"
#include "platform/text/numeric.h"
#include "world/attribute_panel.h"
#include "world/state.h"

namespace kz {
namespace {

using Values = std::array<int32_t, 7>;

// A minus sign counts only with something after it: "-5" passes, while "-", "+5", "1.0" and an
// empty item fail.
bool IsWholeNumber(const std::string& item) {
    size_t i = item.size() > 1 && item[0] == '-' ? 1 : 0;
    if (i >= item.size()) return false;
    for (; i < item.size(); ++i) {
        if (item[i] < '0' || item[i] > '9') return false;
    }
    return true;
}

// The seven values of the file's bytes, each 0 or 1; none when the bytes hold fewer than
// seven items or an item that is no whole number.
std::optional<Values> ParseConfig(const std::string& bytes) {
    ItemReader reader(bytes);
    Values values{};
    for (int32_t& value : values) {
        // Checked before each read, so a short file gives no values at all instead of a
        // half-filled set. Items after the seventh are not looked at here.
        if (reader.Eof()) return std::nullopt;
        const std::string item = reader.ReadItem();
        if (!IsWholeNumber(item)) return std::nullopt;
        value = ValInt(item) != 0 ? 1 : 0;
    }
    return values;
}

}  // namespace

const std::array<SettingField, 7>& SettingFields() {
    // Moving a row changes the meaning of existing files and must be matched in kDefaultSettings,
    // which goes by position too.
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

std::string ConfigText(const Values& values) {
    std::string line;
    for (int32_t value : values) {
        if (!line.empty()) line += ",";
        line += value != 0 ? "1" : "0";
    }
    return line + "\r\n";
}

void WriteConfig() {
    Values values{};
    for (size_t i = 0; i < values.size(); ++i) {
        const SettingField& f = SettingFields()[i];
        const Control* box = MainControl(f.check_box);
        // A box wins over its flag. ConfigText later turns any value but 0 into "1".
        values[i] = box ? box->Value() : *f.flag;
    }
    WriteFileAtomic(ConfigPath(), ConfigText(values));
}

void PlaceMinimapBox(bool shown) {
    if (Control* box = MainControl("Pminimap")) {
        if (shown) {
            box->MoveTwips(9210, 120, box->WidthTwips(), box->HeightTwips());
        } else {
            box->MoveTwips(10485, -1155, box->WidthTwips(), box->HeightTwips());
        }
    }
}

void ReadConfig() {
    const std::optional<std::string> bytes = ReadWholeFile(ConfigPath());
    const std::optional<Values> read = bytes ? ParseConfig(*bytes) : std::nullopt;
    const Values values = read.value_or(kDefaultSettings);
    const auto& fields = SettingFields();
    for (size_t i = 0; i < fields.size(); ++i) *fields[i].flag = values[i];
    PlaceMinimapBox(ShowMinMap == 1);
    for (size_t i = 0; i < fields.size(); ++i) {
        // A click set off here can write the file while later boxes still show their old values,
        // so the comparison below has to wait until the loop is done.
        if (Control* box = MainControl(fields[i].check_box)) box->SetValue(values[i]);
    }
    // A box that changed has written the file already; a file that still differs from what
    // was read (missing, garbled, a 2 for a 1) is written now.
    const std::optional<std::string> now = ReadWholeFile(ConfigPath());
    if (!now || *now != ConfigText(values)) WriteConfig();
}

}  // namespace kz
