/*
 * Loads one difficulty's monster table into the global MonKinds and MonKindCount and looks kinds
 * up by name. LoadMonKinds empties both first, sizes the array from the query's row count, then
 * has ReadKind turn each row into a record, with SplitDropList unpacking the drop text. On a
 * database error it empties them again, so the two globals describe either a whole table or
 * nothing.
 */
#include "world/monster_table.h"

#include <string>

#include "platform/db/db.h"
#include "platform/files/paths.h"
#include "platform/text/numeric.h"
#include "platform/text/text.h"
#include "world/hooks.h"
#include "world/state.h"

namespace kz {
namespace {

// A Null is caught before the conversion, so an unfilled cell gives 0 instead of reaching AsInt.
int32_t IntField(const Recordset& rs, std::string_view name) {
    DbField f = rs.Field(name);
    return f.IsNull() ? 0 : f.AsInt();
}

std::string TextField(const Recordset& rs, std::string_view name) {
    DbField f = rs.Field(name);
    return f.IsNull() ? std::string() : f.AsText();
}

void ReadKind(const Recordset& rs, MonKindRec& k) {
    k.MonName = TextField(rs, "MonName");
    k.Pic = IntField(rs, "Pic");
    k.Wav = TextField(rs, "Wav");
    k.Hp = IntField(rs, "Hp");
    k.Dc = IntField(rs, "Dc");
    k.DcMax = IntField(rs, "DcMax");
    k.Df = IntField(rs, "Df");
    k.DfMax = IntField(rs, "DfMax");
    k.Mf = IntField(rs, "mf");
    k.MfMax = IntField(rs, "MfMax");
    k.Nb = IntField(rs, "Nb");
    k.Ex = IntField(rs, "Ex");
    k.Eye = IntField(rs, "Eye");
    k.Type = IntField(rs, "Type");
    k.ActType = IntField(rs, "ActType");
    k.XiHP = IntField(rs, "XiHP");
    k.MaBi = IntField(rs, "MaBi");
    k.zd = IntField(rs, "zd");
    k.DcSpeed = IntField(rs, "DcSpeed");
    k.StepSpeed = IntField(rs, "StepSpeed");
    k.DcSleep = IntField(rs, "DcSleep");
    k.R = IntField(rs, "R");
    k.G = IntField(rs, "G");
    k.B = IntField(rs, "B");
    k.A = IntField(rs, "A");
    k.Event = IntField(rs, "Event");
    SplitDropList(TextField(rs, "Items"), k);
}

void NoKinds() {
    MonKinds.Redim(0);
    MonKindCount = 0;
}

}  // namespace

// Old names and chances are cleared first, because a list shorter than the previous one would
// leave its tail behind. Example: "20/A 5/B 7/C" gives Items[1] "A", Items[32] "20", Items[2] "B",
// Items[33] "5" and Items[0] "2"; C has no blank after it.
void SplitDropList(std::string_view items, MonKindRec& kind) {
    for (std::string& s : kind.Items) s.clear();
    int32_t j = 0;
    std::string_view rest = items;
    for (size_t blank = rest.find(' '); blank != std::string_view::npos; blank = rest.find(' ')) {
        std::string_view token = rest.substr(0, blank);
        rest.remove_prefix(blank + 1);
        const size_t slash = token.find('/');
        // A token without "/" names nothing; past the 30th there is no room.
        if (slash == std::string_view::npos || j >= kDropCount) continue;
        // Counting before storing keeps names in 1..30 and chances in 32..61, the last index of
        // Items.
        ++j;
        kind.Items[j] = std::string(token.substr(slash + 1));
        kind.Items[j + 31] = std::string(token.substr(0, slash));
    }
    kind.Items[0] = StrInt(j);
}

bool LoadMonKinds(int32_t level) {
    NoKinds();
    const std::string table = "Mon" + StrInt(level);
    std::string problem;
    try {
        const std::string name = CheckIdentifier(table, {"Mon1", "Mon2", "Mon3"});
        Connection db;
        db.Open(ProgramPath(kMonsterDatabase), DbOpenMode::kReadOnly);
        Recordset rs = db.Query("SELECT * FROM " + QuoteIdentifier(name) + " ORDER BY rowid");
        // The count is set before any row is read, so a failure midway relies on the NoKinds call
        // after the catch.
        MonKindCount = rs.RecordCount();
        MonKinds.Redim(MonKindCount);
        for (int32_t i = 1; !rs.Eof() && i <= MonKindCount; ++i, rs.MoveNext())
            ReadKind(rs, MonKinds[i]);
        rs.Close();
        db.Close();
        return true;
    } catch (const DbError& e) {
        problem = e.what();
    }
    NoKinds();
    CallHook(hooks().MessageBox, "怪物数据读取失败：" + table + "（" + problem + "）", 0);
    return false;
}

int32_t FindMonKind(std::string_view name) {
    // Kinds are numbered from 1, which leaves 0 free to mean not found. InRange stops the scan
    // should the count exceed the array.
    for (int32_t i = 1; i <= MonKindCount && MonKinds.InRange(i); ++i) {
        if (MonKinds[i].MonName == name) return i;
    }
    return 0;
}

}  // namespace kz
