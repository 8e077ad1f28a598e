/*
 * Runs real SQL against SQLite through a connection and the recordsets it hands out, and checks
 * what comes back or that DbError is thrown. Data goes from a statement and its bound values into
 * a recordset, whose fields are read by name and converted on request. Edits go the other way: Set
 * changes the current row, and Update or a move to another row writes it to the table, which a
 * second query then confirms. The fixture builds its small table anew for each test, so no test
 * sees another's changes. Later tests also open databases from files and from byte images.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "mkdata/writers/sqlite_writer.h"
#include "platform/db/db.h"

namespace kz {
namespace {

namespace fs = std::filesystem;

// A connection to ":memory:" holding one small item table.
class Db : public ::testing::Test {
protected:
    void SetUp() override {
        db_.Open(":memory:");
        // The Types are inserted as 1, 20, 12, so ORDER BY Type gives 金创药, 布衣, 木剑, an order that
        // differs from the order of insertion. The nullptr becomes a Null, which the conversion
        // tests rely on.
        WriteTable(db_, "Item",
                   {{"Name", "TEXT"}, {"Type", "INTEGER"}, {"Weight", "REAL"}, {"Note", "TEXT"}},
                   {{"金创药", 1, 0.5, nullptr}, {"木剑", 20, 2.5, "12"}, {"布衣", 12, 3.5, "x"}});
    }
    Connection db_;
};

TEST_F(Db, FieldsByNameWithoutRegardToCase) {
    Recordset rs = db_.Query("SELECT * FROM Item ORDER BY Type");
    ASSERT_EQ(rs.RecordCount(), 3);
    EXPECT_EQ(rs.Field("name").AsText(), "金创药");
    EXPECT_EQ(rs.Field("TYPE").AsInt(), 1);
    EXPECT_TRUE(rs.Field("Note").IsNull());
    rs.MoveNext();
    EXPECT_EQ(rs.Field("Name").AsText(), "布衣");
    rs.MoveNext();
    // The third move passes the last of the three rows, so there is no current row and even an
    // existing column throws below.
    rs.MoveNext();
    EXPECT_TRUE(rs.Eof());
    EXPECT_THROW(rs.Field("Name"), DbError);
    rs.MoveNext();  // stays at the end
    EXPECT_TRUE(rs.Eof());
    // The rows stay with the recordset after its end is reached, so it can start over without a
    // new query.
    rs.MoveFirst();
    EXPECT_EQ(rs.Field("Type").AsInt(), 1);
    EXPECT_THROW(rs.Field("Nope"), DbError);
    EXPECT_EQ(rs.FieldCount(), 4);
    EXPECT_EQ(rs.FieldName(3), "Note");
}

TEST_F(Db, StrictConversions) {
    Recordset rs = db_.Query("SELECT * FROM Item ORDER BY Type");
    EXPECT_THROW(rs.Field("Note").AsInt(), DbError);   // Null
    EXPECT_THROW(rs.Field("Note").AsText(), DbError);  // Null
    EXPECT_THROW(rs.Field("Name").AsInt(), DbError);   // not a number
    EXPECT_EQ(rs.Field("Weight").AsInt(), 0);          // 0.5 to the even 0
    EXPECT_EQ(rs.Field("Weight").AsText(), "0.5");
    rs.MoveNext();  // 布衣: weight 3.5, note "x"
    // 3.5 lies halfway between 3 and 4 and goes to the even 4. The 2.5 of the next row goes down
    // to 2, so a conversion that rounds every half up would fail there.
    EXPECT_EQ(rs.Field("Weight").AsInt(), 4);
    EXPECT_THROW(rs.Field("Note").AsDouble(), DbError);
    rs.MoveNext();  // 木剑: weight 2.5, note "12"
    EXPECT_EQ(rs.Field("Weight").AsInt(), 2);
    EXPECT_EQ(rs.Field("Note").AsInt(), 12);
    EXPECT_EQ(rs.Field("Type").AsText(), "20");
    EXPECT_DOUBLE_EQ(rs.Field("Type").AsDouble(), 20.0);

    // The whole text must be a decimal number, with blanks allowed around it. "12abc" fails
    // because of its tail, and "inf", "nan" and "0x10" fail although the C library's strtod would
    // take them.
    const std::pair<DbValue, bool> texts[] = {
        {DbValue(" 42 "), true}, {DbValue("-7"), true},     {DbValue("1e3"), true},
        {DbValue(""), false},    {DbValue("12abc"), false}, {DbValue("inf"), false},
        {DbValue("nan"), false}, {DbValue("0x10"), false},  {DbValue("."), false},
    };
    for (const auto& [v, numeric] : texts) {
        if (numeric) {
            EXPECT_NO_THROW(v.AsInt()) << v.AsText();
        } else {
            EXPECT_THROW(v.AsInt(), DbError) << v.AsText();
            EXPECT_THROW(v.AsDouble(), DbError) << v.AsText();
        }
    }
    EXPECT_EQ(DbValue("1e3").AsInt(), 1000);
    // 2^40 does not fit in 32 bits and its low 32 bits are all zero, so a plain cast would give 0
    // where an error is wanted.
    EXPECT_THROW(DbValue(int64_t{1} << 40).AsInt(), DbError);
    EXPECT_EQ(DbValue(int64_t{1} << 40).AsInt64(), int64_t{1} << 40);
    EXPECT_THROW(DbValue(1e300).AsInt(), DbError);
    // This is 2^53 + 1, the first whole number a double cannot hold. Reading the text by way of a
    // double would give a number ending in 992.
    EXPECT_EQ(DbValue("9007199254740993").AsInt64(), 9007199254740993);
}

TEST_F(Db, BoundValuesWithQuotes) {
    // The text holds both kinds of quote, a semicolon and a comment mark. Pasted into the
    // statement it would end the literal early; bound to a placeholder it stays plain data and is
    // found again unchanged.
    const std::string tricky = "O'Brien\"; DROP TABLE Item; --";
    // Execute returns the number of rows changed.
    EXPECT_EQ(db_.Execute("INSERT INTO Item (Name, Type) VALUES (?, ?)", {tricky, 0}), 1);
    Recordset rs = db_.Query("SELECT Type FROM Item WHERE Name = ?", {tricky});
    ASSERT_EQ(rs.RecordCount(), 1);
    EXPECT_EQ(rs.Field("type").AsInt(), 0);
    EXPECT_EQ(db_.Query("SELECT * FROM Item").RecordCount(), 4);
    // Wrong numbers of values and a second statement are refused.
    EXPECT_THROW(db_.Query("SELECT * FROM Item WHERE Name = ?"), DbError);
    EXPECT_THROW(db_.Execute("DELETE FROM Item WHERE Type = ?", {1, 2}), DbError);
    // Both statements are refused together: the count of 4 below shows that not even the first
    // DELETE ran.
    EXPECT_THROW(db_.Execute("DELETE FROM Item; DELETE FROM Item"), DbError);
    EXPECT_THROW(db_.Query("SELECT * FROM NoSuchTable"), DbError);
    EXPECT_EQ(db_.Query("SELECT * FROM Item").RecordCount(), 4);
}

TEST_F(Db, UpdateWritesTheCurrentRowBack) {
    // Type >= 12 leaves two rows, 布衣 (12) and then 木剑 (20). The lower-case keywords and column
    // names must not keep the result from being editable.
    Recordset rs = db_.Query("select * from Item where Type >= ? order by Type", {12});
    ASSERT_TRUE(rs.Editable());
    rs.Set("note", "edited");
    rs.Set("Weight", 9.25);
    EXPECT_EQ(rs.Field("Note").AsText(), "edited");  // the edit is seen before Update
    rs.Update();
    rs.MoveNext();
    rs.Set("Type", 21);
    // This move goes past the last row, and the pending Type of 21 must be written even so.
    rs.MoveNext();  // moving on writes the pending change
    // A new query reads the table itself, not the edited rows held by rs. Names sort by their
    // UTF-8 bytes, which puts 布衣 first, then 木剑, then 金创药.
    Recordset check = db_.Query("SELECT Name, Note, Weight, Type FROM Item ORDER BY Name");
    std::vector<std::string> seen;
    for (; !check.Eof(); check.MoveNext()) {
        seen.push_back(check.Field("Name").AsText() + ":" +
                       (check.Field("Note").IsNull() ? "-" : check.Field("Note").AsText()) + ":" +
                       check.Field("Weight").AsText() + ":" + check.Field("Type").AsText());
    }
    EXPECT_EQ(seen, (std::vector<std::string>{"布衣:edited:9.25:12", "木剑:12:2.5:21",
                                              "金创药:-:0.5:1"}));
    // Nothing else but Set fields changed, and Close drops pending edits.
    Recordset again = db_.Query("SELECT * FROM Item WHERE Name = ?", {"木剑"});
    again.Set("Note", "dropped");
    again.Close();
    EXPECT_EQ(db_.Query("SELECT * FROM Item WHERE Name = ?", {"木剑"}).Field("Note").AsText(),
              "12");
}

TEST_F(Db, AddNewInsertsAndBecomesCurrent) {
    db_.Execute("CREATE TABLE Save2 (Slot INTEGER, Name TEXT, Dc INTEGER DEFAULT 5)");
    Recordset rs = db_.Query("SELECT * FROM Save2");
    // An empty result stands at its end at once, yet it is editable because its columns still come
    // from one table.
    EXPECT_TRUE(rs.Eof());
    EXPECT_TRUE(rs.Editable());
    rs.AddNew();
    // The new row is current before it is written, so that Set has a row to work on.
    EXPECT_FALSE(rs.Eof());
    rs.Set("Slot", 1);
    rs.Set("NAME", "木剑");
    rs.Update();
    EXPECT_EQ(rs.RecordCount(), 1);
    EXPECT_EQ(rs.Field("Dc").AsInt(), 5);  // the table's default, read back
    rs.AddNew();
    rs.Set("Slot", 2);
    rs.AddNew();  // a second AddNew saves the first
    rs.Set("Slot", 3);
    rs.Update();
    Recordset check = db_.Query("SELECT Slot FROM Save2 ORDER BY Slot");
    std::vector<int> slots;
    for (; !check.Eof(); check.MoveNext()) slots.push_back(check.Field("Slot").AsInt());
    EXPECT_EQ(slots, (std::vector<int>{1, 2, 3}));
}

TEST_F(Db, QueriesThatCannotBeEditedAreReadOnly) {
    // In these results a row or value does not stand for one row or column of one table: a count,
    // merged duplicates, a join, a union and a computed value. There is no single place to write
    // an edit to.
    const char* read_only[] = {
        "SELECT count(*) AS n FROM Item",
        "SELECT DISTINCT Type FROM Item",
        "SELECT a.Name FROM Item a JOIN Item b ON a.Type = b.Type",
        "SELECT Name FROM Item UNION SELECT Name FROM Item",
        "SELECT Type + 1 AS t FROM Item",
    };
    for (const char* sql : read_only) {
        Recordset rs = db_.Query(sql);
        EXPECT_FALSE(rs.Editable()) << sql;
        EXPECT_GT(rs.RecordCount(), 0) << sql;
        // The name comes from the result itself, so the error can only come from the recordset
        // being read-only and not from an unknown column.
        EXPECT_THROW(rs.Set(rs.FieldName(0), 1), DbError) << sql;
        EXPECT_THROW(rs.AddNew(), DbError) << sql;
    }
    EXPECT_EQ(db_.Query("SELECT count(*) AS n FROM Item").Field("N").AsInt(), 3);
}

TEST_F(Db, RollbackUndoesTheTransaction) {
    db_.BeginTrans();
    db_.Execute("DELETE FROM Item");
    // The connection sees its own uncommitted delete. The recordset is still alive when the
    // transaction is rolled back, and this must not hinder the rollback.
    Recordset rs = db_.Query("SELECT * FROM Item");
    EXPECT_EQ(rs.RecordCount(), 0);
    db_.RollbackTrans();
    EXPECT_EQ(db_.Query("SELECT * FROM Item").RecordCount(), 3);
    db_.BeginTrans();
    db_.Execute("DELETE FROM Item WHERE Type = ?", {1});
    db_.CommitTrans();
    EXPECT_EQ(db_.Query("SELECT * FROM Item").RecordCount(), 2);
    EXPECT_THROW(db_.CommitTrans(), DbError);  // no transaction open
}

TEST_F(Db, ARecordsetOutlivingItsConnectionFailsCleanly) {
    Recordset rs = db_.Query("SELECT * FROM Item");
    db_.Close();
    EXPECT_FALSE(db_.IsOpen());
    EXPECT_EQ(rs.Field("Type").AsInt(), 1);  // rows read already stay readable
    // Edits need the connection, so they throw as soon as it is closed, while reading uses only
    // rows already fetched.
    EXPECT_THROW(rs.Set("Type", 2), DbError);
    EXPECT_THROW(rs.AddNew(), DbError);
    EXPECT_THROW(db_.Query("SELECT 1"), DbError);
}

// Table names cannot be bound as values, so a name has to equal an entry of a fixed list before it
// goes into SQL. Unlike field lookup, this comparison regards case.
TEST(DbNames, OnlyAllowedIdentifiers) {
    EXPECT_EQ(CheckIdentifier("Mon2", {"Mon1", "Mon2", "Mon3"}), "Mon2");
    EXPECT_THROW(CheckIdentifier("Mon4", {"Mon1", "Mon2", "Mon3"}), DbError);
    EXPECT_THROW(CheckIdentifier("Mon1; DROP TABLE x", {"Mon1"}), DbError);
    EXPECT_FALSE(IsAllowedIdentifier("mon1", {"Mon1"}));
    // SQL writes a double quote inside a quoted name as two, so a"b becomes "a""b".
    EXPECT_EQ(QuoteIdentifier("a\"b"), "\"a\"\"b\"");
    EXPECT_EQ(DbPassword(), "qz41592053");
    SetDbPassword("other");
    EXPECT_EQ(DbPassword(), "other");
    // The setting outlives this test, so the first value is put back for tests that run later in
    // the same process.
    SetDbPassword("qz41592053");
}

TEST(DbFiles, OpenNeverCreatesUnlessAsked) {
    std::string tmpl = (fs::temp_directory_path() / "kz-db-XXXXXX").string();
    // mkdtemp replaces the six X in place, which is why it gets the string's own writable
    // characters.
    ASSERT_NE(mkdtemp(tmpl.data()), nullptr);
    fs::path dir = tmpl;
    Connection db;
    EXPECT_THROW(db.Open(dir / "74.dat"), DbError);
    EXPECT_FALSE(fs::exists(dir / "74.dat"));
    EXPECT_THROW(db.Open(dir / "74.dat", DbOpenMode::kReadOnly), DbError);

    // The writer makes the missing folder Mon itself; Open would not.
    WriteTable(dir / "Mon" / "74.dat", "Item", {{"Name", "TEXT"}, {"Type", "INTEGER"}},
               {{"木剑", 20}});
    db.Open(dir / "Mon" / "74.dat");
    EXPECT_EQ(db.Query("SELECT Type FROM Item").Field("Type").AsInt(), 20);
    db.Close();
    db.Open(dir / "Mon" / "74.dat", DbOpenMode::kReadOnly);
    EXPECT_THROW(db.Execute("DELETE FROM Item"), DbError);
    db.Close();

    // A file that is no database (a save still behind its header) is refused at once.
    {
        std::FILE* f = std::fopen((dir / "junk.kzs").c_str(), "wb");
        ASSERT_NE(f, nullptr);
        // The first 20 characters push the SQLite signature away from offset 0, the only place
        // where it counts.
        std::fputs("20-byte header......SQLite format 3", f);
        std::fclose(f);
    }
    EXPECT_THROW(db.Open(dir / "junk.kzs"), DbError);
    EXPECT_FALSE(db.IsOpen());

    CreateEmptyDatabase(dir / "Sk.dat");
    EXPECT_NO_THROW(db.Open(dir / "Sk.dat"));
    db.Close();
    fs::remove_all(dir);
}

// A database opened from the bytes of its file: read, changed and given back as bytes,
// with nothing on disk.
TEST_F(Db, ImagesInMemory) {
    const std::string image = db_.Image();
    // The signature is 15 characters and a zero byte. The explicit length keeps that zero in the
    // expected string.
    ASSERT_EQ(image.substr(0, 16), std::string("SQLite format 3\0", 16));

    Connection copy;
    copy.OpenImage(image);
    copy.Execute("UPDATE Item SET Type = 99 WHERE Name = ?", {"木剑"});
    copy.Execute("CREATE TABLE Big(x)");
    // 200 rows of 100 random bytes are about 20,000 bytes, more than the free room of the existing
    // pages, so the image has to gain pages.
    for (int i = 0; i < 200; ++i) copy.Execute("INSERT INTO Big VALUES (randomblob(100))");
    const std::string changed = copy.Image();
    EXPECT_GT(changed.size(), image.size()) << "the image grows";

    Connection back;
    back.OpenImage(changed, DbOpenMode::kReadOnly);
    EXPECT_EQ(back.Query("SELECT Type FROM Item WHERE Name = '木剑'").Field("Type").AsInt(), 99);
    EXPECT_THROW(back.Execute("DELETE FROM Item"), DbError);
    // The connection is still open on the changed image and is opened again without Close. The old
    // Type of 20 shows that the new image replaced it, and that work on the copy left the first
    // string alone.
    back.OpenImage(image, DbOpenMode::kReadOnly);
    EXPECT_EQ(back.Query("SELECT Type FROM Item WHERE Name = '木剑'").Field("Type").AsInt(), 20);

    // An image in write-ahead-log form opens, and comes back in the rollback form.
    std::string wal = image;
    // Bytes 18 and 19 of an SQLite header are the write and read versions: 2 stands for the
    // write-ahead log, 1 for the rollback journal.
    wal[18] = wal[19] = 2;
    Connection logged;
    logged.OpenImage(wal);
    EXPECT_EQ(logged.Query("SELECT count(*) AS n FROM Item").Field("n").AsInt(), 3);
    EXPECT_EQ(logged.Image()[18], 1);

    // A failed open also gives up the database that was open before.
    EXPECT_THROW(back.OpenImage("this is no database at all"), DbError);
    EXPECT_FALSE(back.IsOpen());
    back.OpenImage("");  // no bytes: an empty database
    EXPECT_THROW(back.Query("SELECT * FROM Save1"), DbError);
}

}  // namespace
}  // namespace kz
