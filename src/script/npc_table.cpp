/*
 * Looks up one NPC's script in a database opened read-only for the length of a single call, with
 * failures and missing rows both ending as an empty text.
 */
#include "script/npc_table.h"

#include "platform/db/db.h"
#include "platform/files/paths.h"

namespace kz {

std::filesystem::path NpcTablePath() {
    return ProgramPath("Date\\Mon\\75.dat");
}

std::string ReadNpcScript(std::string_view npc_code, std::string_view map_name) {
    try {
        Connection db;
        db.Open(NpcTablePath(), DbOpenMode::kReadOnly);
        // The lowest rowid wins when several rows match; both texts are bound as parameters, so
        // quotes in them stay data.
        Recordset rs = db.Query(
            "SELECT Inf FROM NPC WHERE NpcCode = ? COLLATE NOCASE AND map = ? COLLATE NOCASE "
            "ORDER BY rowid LIMIT 1",
            {npc_code, map_name});
        if (rs.Eof()) return {};
        const DbField inf = rs.Field("Inf");
        return inf.IsNull() ? std::string() : inf.AsText();
    } catch (const DbError&) {
        // A missing or broken table: the NPC has nothing to say.
        return {};
    }
}

}  // namespace kz
