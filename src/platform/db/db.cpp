/*
 * Runs SQL through SQLite with bound values and gives results as rows held in memory. Connection
 * opens a file or a memory image; its Query reads the rows at once into a Recordset, whose values
 * are converted on demand through DbField and DbValue. Edits gather in the recordset's pending_
 * row and reach the table in Update, which a move or another AddNew also calls. Connection and
 * recordsets share one DbHandle, so closing the connection makes later writes of its recordsets
 * throw, while rows already read stay readable. Failures are thrown as DbError.
 */
#include "platform/db/db.h"

#include <sqlite3.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <type_traits>

#include "platform/text/numeric.h"
#include "platform/text/text.h"

namespace kz {

// The open database behind a connection and the recordsets it gave; `db` is null once closed.
struct DbHandle {
    sqlite3* db = nullptr;
};

namespace {

std::string g_db_password = "qz41592053";  // kept as a setting only: SQLite has no password

struct StmtDeleter {
    void operator()(sqlite3_stmt* s) const { sqlite3_finalize(s); }
};
using Stmt = std::unique_ptr<sqlite3_stmt, StmtDeleter>;

// sqlite3_errmsg tells of the latest call on the connection, so Fail has to run before another
// SQLite call is made on it.
[[noreturn]] void Fail(sqlite3* db, std::string_view what) {
    std::string message(what);
    if (db) {
        message += ": ";
        message += sqlite3_errmsg(db);
    }
    throw DbError(message);
}

// Connection::Close sets the shared handle's db to null, so a recordset that outlives its
// connection is stopped here instead of using a closed pointer.
sqlite3* Require(const std::shared_ptr<DbHandle>& h) {
    if (!h || !h->db) throw DbError("the database is not open");
    return h->db;
}

bool IsBlank(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == ';';
}

// Prepares exactly one statement: a second one after it is refused, so no text can add a
// statement of its own. Returns null (without raising) when `quiet` and the SQL is bad.
Stmt Prepare(sqlite3* db, std::string_view sql, bool quiet = false) {
    sqlite3_stmt* raw = nullptr;
    const char* tail = nullptr;
    int rc = sqlite3_prepare_v2(db, sql.data(), static_cast<int>(sql.size()), &raw, &tail);
    Stmt stmt(raw);
    // Empty SQL or a lone comment gives SQLITE_OK with a null statement, hence the second test.
    if (rc != SQLITE_OK || !stmt) {
        if (quiet) return nullptr;
        Fail(db, "bad SQL \"" + std::string(sql) + "\"");
    }
    for (const char* p = tail; p && p < sql.data() + sql.size(); ++p) {
        if (!IsBlank(*p)) {
            if (quiet) return nullptr;
            throw DbError("more than one statement in \"" + std::string(sql) + "\"");
        }
    }
    return stmt;
}

void Bind(sqlite3* db, sqlite3_stmt* stmt, const std::vector<DbValue>& params) {
    int wanted = sqlite3_bind_parameter_count(stmt);
    // The count must match exactly, since SQLite would run a parameter left unbound as NULL
    // without complaint.
    if (wanted != static_cast<int>(params.size())) {
        throw DbError("the statement takes " + std::to_string(wanted) + " values, " +
                      std::to_string(params.size()) + " given");
    }
    for (int i = 0; i < wanted; ++i) {
        const DbValue& v = params[static_cast<size_t>(i)];
        int rc = std::visit(
            [&](const auto& x) {
                using T = std::decay_t<decltype(x)>;
                if constexpr (std::is_same_v<T, std::monostate>) {
                    return sqlite3_bind_null(stmt, i + 1);
                } else if constexpr (std::is_same_v<T, int64_t>) {
                    return sqlite3_bind_int64(stmt, i + 1, x);
                } else if constexpr (std::is_same_v<T, double>) {
                    return sqlite3_bind_double(stmt, i + 1, x);
                } else {
                    // SQLITE_TRANSIENT makes SQLite copy the bytes, so the parameter list need not
                    // outlive the binding. Passing the size keeps zero bytes inside the text.
                    return sqlite3_bind_text(stmt, i + 1, x.data(), static_cast<int>(x.size()),
                                             SQLITE_TRANSIENT);
                }
            },
            v.raw());
        if (rc != SQLITE_OK) Fail(db, "cannot bind a value");
    }
}

DbValue ColumnValue(sqlite3_stmt* stmt, int i) {
    switch (sqlite3_column_type(stmt, i)) {
        case SQLITE_INTEGER:
            return DbValue(static_cast<int64_t>(sqlite3_column_int64(stmt, i)));
        case SQLITE_FLOAT:
            return DbValue(sqlite3_column_double(stmt, i));
        case SQLITE_NULL:
            return DbValue();
        default: {
            // Text and blobs both become a string of their exact bytes. An empty blob comes back
            // as a null pointer, which std::string must not be given.
            const auto* p = static_cast<const char*>(sqlite3_column_blob(stmt, i));
            int n = sqlite3_column_bytes(stmt, i);
            return DbValue(std::string(p ? p : "", static_cast<size_t>(n)));
        }
    }
}

// The word has to be given in capitals, since only the text is raised. "select*" matches SELECT
// through the star, while "selection" does not match.
bool StartsWithWord(std::string_view text, std::string_view word) {
    if (text.size() < word.size()) return false;
    for (size_t i = 0; i < word.size(); ++i) {
        char c = text[i];
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
        if (c != word[i]) return false;
    }
    return text.size() == word.size() || IsBlank(text[word.size()]) || text[word.size()] == '*';
}

std::string_view SkipBlanks(std::string_view s) {
    while (!s.empty() && IsBlank(s.front())) s.remove_prefix(1);
    return s;
}

// A text that is wholly a number (blanks around it allowed): sign, digits, one decimal
// point, an exponent. "12abc", "" and "inf" are not.
bool ParseNumberText(std::string_view text, double& out, bool& whole, int64_t& whole_value) {
    while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
    while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
    // The sign is taken off by hand because std::from_chars accepts no leading plus. A second
    // sign, as in "+-5", then fails for want of digits.
    bool negative = false;
    if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    size_t i = 0, digits = 0;
    bool point = false;
    while (i < text.size() && ((text[i] >= '0' && text[i] <= '9') || (text[i] == '.' && !point))) {
        if (text[i] == '.') {
            point = true;
        } else {
            ++digits;
        }
        ++i;
    }
    if (digits == 0) return false;
    bool exponent = false;
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        exponent = true;
        size_t j = i + 1;
        if (j < text.size() && (text[j] == '+' || text[j] == '-')) ++j;
        size_t exp_digits = 0;
        while (j < text.size() && text[j] >= '0' && text[j] <= '9') ++j, ++exp_digits;
        if (exp_digits == 0) return false;
        i = j;
    }
    if (i != text.size()) return false;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    if (ec != std::errc() || end != text.data() + text.size()) return false;
    if (negative) out = -out;
    whole = false;
    // Plain digits are parsed again as an integer, since a double is not exact beyond 2^53:
    // "9007199254740993" would come out as 9007199254740992. Digits above the int64_t maximum
    // leave whole false, and the caller has the double.
    if (!point && !exponent) {
        uint64_t u = 0;
        auto r = std::from_chars(text.data(), text.data() + text.size(), u);
        if (r.ec == std::errc() && u <= uint64_t{std::numeric_limits<int64_t>::max()}) {
            whole = true;
            whole_value = negative ? -static_cast<int64_t>(u) : static_cast<int64_t>(u);
        }
    }
    return true;
}

// Rounds halves to the even neighbour: 2.5 has the even floor 2 and stays there, 3.5 has floor 3
// and becomes 4, -2.5 has floor -3 and becomes -2. The bounds lie just inside the int64_t range,
// so the final cast cannot overflow. NaN needs its own test because both comparisons are false for
// it.
int64_t RoundToInt64(double d) {
    if (std::isnan(d) || d >= 9.2e18 || d <= -9.2e18) throw DbError("number out of range");
    double r = std::floor(d);
    double diff = d - r;
    if (diff > 0.5 || (diff == 0.5 && std::fmod(r, 2.0) != 0.0)) r += 1.0;
    return static_cast<int64_t>(r);
}

}  // namespace

const std::string& DbPassword() {
    return g_db_password;
}
void SetDbPassword(std::string password) {
    g_db_password = std::move(password);
}

// ---- DbValue

int64_t DbValue::AsInt64() const {
    if (auto* i = std::get_if<int64_t>(&v_)) return *i;
    if (auto* d = std::get_if<double>(&v_)) return RoundToInt64(*d);
    if (auto* s = std::get_if<std::string>(&v_)) {
        double d = 0;
        bool whole = false;
        int64_t w = 0;
        if (!ParseNumberText(*s, d, whole, w)) throw DbError("\"" + *s + "\" is not a number");
        // A whole text skips the double and keeps its digits; "2.5" and "1e3" go through the
        // rounding and give 2 and 1000.
        return whole ? w : RoundToInt64(d);
    }
    throw DbError("Null where a number is needed");
}

// Rounding comes before the range check: 2147483647.4 fits, while 2147483647.5 rounds to
// 2147483648 and throws.
int32_t DbValue::AsInt() const {
    int64_t v = AsInt64();
    if (v < std::numeric_limits<int32_t>::min() || v > std::numeric_limits<int32_t>::max()) {
        throw DbError(std::to_string(v) + " does not fit in 32 bits");
    }
    return static_cast<int32_t>(v);
}

double DbValue::AsDouble() const {
    if (auto* i = std::get_if<int64_t>(&v_)) return static_cast<double>(*i);
    if (auto* d = std::get_if<double>(&v_)) return *d;
    if (auto* s = std::get_if<std::string>(&v_)) {
        double d = 0;
        bool whole = false;
        int64_t w = 0;
        if (!ParseNumberText(*s, d, whole, w)) throw DbError("\"" + *s + "\" is not a number");
        return d;
    }
    throw DbError("Null where a number is needed");
}

std::string DbValue::AsText() const {
    if (auto* i = std::get_if<int64_t>(&v_)) return StrInt(*i);
    if (auto* d = std::get_if<double>(&v_)) return StrDouble(*d);
    if (auto* s = std::get_if<std::string>(&v_)) return *s;
    throw DbError("Null where a text is needed");
}

// ---- DbField

namespace {
// Runs a conversion and puts the field's name before the message of a DbError, since the
// conversions in DbValue know nothing of the field.
template <class F>
auto WithName(const std::string& name, F f) {
    try {
        return f();
    } catch (const DbError& e) {
        throw DbError("field " + name + ": " + e.what());
    }
}
}  // namespace

int32_t DbField::AsInt() const {
    return WithName(name_, [&] { return value_->AsInt(); });
}
int64_t DbField::AsInt64() const {
    return WithName(name_, [&] { return value_->AsInt64(); });
}
double DbField::AsDouble() const {
    return WithName(name_, [&] { return value_->AsDouble(); });
}
std::string DbField::AsText() const {
    return WithName(name_, [&] { return value_->AsText(); });
}

// ---- Recordset

int Recordset::FieldIndex(std::string_view name) const {
    // An exact match anywhere wins over one that differs in case, so with fields "ID" and "id"
    // each name finds its own. Of equal names the first is taken.
    for (size_t i = 0; i < names_.size(); ++i) {
        if (names_[i] == name) return static_cast<int>(i);
    }
    for (size_t i = 0; i < names_.size(); ++i) {
        if (EqualsIgnoreCase(names_[i], name)) return static_cast<int>(i);
    }
    return -1;
}

bool Recordset::HasField(std::string_view name) const {
    return FieldIndex(name) >= 0;
}

const std::string& Recordset::FieldName(int32_t index) const {
    if (index < 0 || static_cast<size_t>(index) >= names_.size()) {
        throw DbError("no field number " + std::to_string(index));
    }
    return names_[static_cast<size_t>(index)];
}

// The pending row is read before the current one, so values given to Set are seen before Update.
// The pointer passed on leads into pending_ or rows_, whose contents Update and Close move or
// clear.
DbField Recordset::Field(std::string_view name) const {
    int i = FieldIndex(name);
    if (i < 0) throw DbError("no field \"" + std::string(name) + "\"");
    if (!pending_.empty()) return DbField(names_[size_t(i)], &pending_[size_t(i)]);
    if (current_ >= rows_.size()) throw DbError("no current record");
    return DbField(names_[size_t(i)], &rows_[current_][size_t(i)]);
}

void Recordset::MoveNext() {
    // A waiting edit is written first, for Update finds its row through current_. Past the last
    // record current_ equals rows_.size(), which Field and Set report as no current record.
    if (!pending_.empty()) Update();
    if (current_ < rows_.size()) ++current_;
}

void Recordset::MoveFirst() {
    if (!pending_.empty()) Update();
    current_ = 0;
}

// Query sets table_ only for rows it fetched with their rowid, so an empty name means that a row
// could not be found again for writing.
void Recordset::RequireEditable() const {
    if (table_.empty()) throw DbError("this query cannot be edited");
    Require(db_);
}

void Recordset::Set(std::string_view name, DbValue value) {
    RequireEditable();
    int i = FieldIndex(name);
    if (i < 0) throw DbError("no field \"" + std::string(name) + "\"");
    // The first Set copies the whole current record and later ones change that copy. An empty
    // pending_ can stand for "no edit" because an editable recordset has at least one field.
    if (pending_.empty()) {
        if (current_ >= rows_.size()) throw DbError("no current record");
        pending_ = rows_[current_];
        changed_.assign(names_.size(), false);
    }
    pending_[size_t(i)] = std::move(value);
    changed_[size_t(i)] = true;
}

void Recordset::AddNew() {
    RequireEditable();
    // An earlier edit is written before its row is replaced. adding_ is set afterwards because
    // Update ends by clearing it.
    if (!pending_.empty()) Update();
    pending_.assign(names_.size(), DbValue());
    changed_.assign(names_.size(), false);
    adding_ = true;
}

void Recordset::CancelUpdate() {
    pending_.clear();
    changed_.clear();
    adding_ = false;
}

// Writes only the changed fields, as an INSERT after AddNew and otherwise as an UPDATE by rowid.
// With field b of table t set to 7, the SQL is UPDATE "t" SET "b" = ? WHERE rowid = ? and the
// values are 7 and the rowid, in that order. If the write itself throws, pending_ stays, so the
// edit can be tried again or dropped with CancelUpdate.
void Recordset::Update() {
    if (pending_.empty()) return;
    RequireEditable();
    sqlite3* db = Require(db_);
    std::string sql;
    std::vector<DbValue> params;
    if (adding_) {
        std::string cols, marks;
        for (size_t i = 0; i < names_.size(); ++i) {
            // A field that was not set is left out, so the table's default applies to it instead
            // of the Null in pending_.
            if (!changed_[i]) continue;
            if (!cols.empty()) {
                cols += ", ";
                marks += ", ";
            }
            // columns_ holds the table's own name where names_ may hold an alias: SELECT a AS b
            // gives a in columns_ and b in names_.
            cols += QuoteIdentifier(columns_[i]);
            marks += "?";
            params.push_back(pending_[i]);
        }
        sql = "INSERT INTO " + QuoteIdentifier(table_) +
              (cols.empty() ? " DEFAULT VALUES" : " (" + cols + ") VALUES (" + marks + ")");
    } else {
        std::string sets;
        for (size_t i = 0; i < names_.size(); ++i) {
            if (!changed_[i]) continue;
            if (!sets.empty()) sets += ", ";
            sets += QuoteIdentifier(columns_[i]) + " = ?";
            params.push_back(pending_[i]);
        }
        if (sets.empty()) {
            CancelUpdate();
            return;
        }
        sql = "UPDATE " + QuoteIdentifier(table_) + " SET " + sets + " WHERE rowid = ?";
        params.emplace_back(rowids_[current_]);
    }
    Stmt stmt = Prepare(db, sql);
    Bind(db, stmt.get(), params);
    if (sqlite3_step(stmt.get()) != SQLITE_DONE) Fail(db, "cannot write the record");
    if (adding_) {
        // Read the new row back, so defaults the table filled in are seen.
        int64_t rowid = sqlite3_last_insert_rowid(db);
        std::string cols;
        for (size_t i = 0; i < columns_.size(); ++i) {
            if (i) cols += ", ";
            cols += QuoteIdentifier(columns_[i]);
        }
        Stmt read =
            Prepare(db, "SELECT " + cols + " FROM " + QuoteIdentifier(table_) + " WHERE rowid = ?");
        Bind(db, read.get(), {DbValue(rowid)});
        std::vector<DbValue> row = pending_;
        if (sqlite3_step(read.get()) == SQLITE_ROW) {
            for (size_t i = 0; i < columns_.size(); ++i) row[i] = ColumnValue(read.get(), int(i));
        }
        rows_.push_back(std::move(row));
        rowids_.push_back(rowid);
        current_ = rows_.size() - 1;
    } else {
        rows_[current_] = std::move(pending_);
    }
    CancelUpdate();
}

void Recordset::Close() {
    CancelUpdate();
    db_.reset();
    names_.clear();
    columns_.clear();
    rows_.clear();
    rowids_.clear();
    table_.clear();
    current_ = 0;
}

// ---- Connection

Connection::~Connection() {
    Close();
}

Connection& Connection::operator=(Connection&& other) noexcept {
    if (this != &other) {
        // DbHandle has no destructor, so replacing the pointer without Close would leave the old
        // database open.
        Close();
        db_ = std::move(other.db_);
    }
    return *this;
}

void Connection::Open(const std::filesystem::path& path, DbOpenMode mode) {
    Close();
    bool memory = path == ":memory:";
    if (!memory && mode != DbOpenMode::kCreate) {
        std::error_code ec;
        if (!std::filesystem::is_regular_file(path, ec)) {
            throw DbError("database file not found: " + path.string());
        }
    }
    int flags = mode == DbOpenMode::kReadOnly ? SQLITE_OPEN_READONLY : SQLITE_OPEN_READWRITE;
    if (mode == DbOpenMode::kCreate) flags |= SQLITE_OPEN_CREATE;
    sqlite3* raw = nullptr;
    int rc = sqlite3_open_v2(path.c_str(), &raw, flags, nullptr);
    if (rc != SQLITE_OK) {
        // SQLite usually gives a handle even when opening fails, and its message must be taken
        // before that handle is closed. The handle is null when memory ran out; sqlite3_close
        // accepts null.
        std::string message = "cannot open database " + path.string() + ": " +
                              (raw ? sqlite3_errmsg(raw) : sqlite3_errstr(rc));
        sqlite3_close(raw);
        throw DbError(message);
    }
    sqlite3_extended_result_codes(raw, 1);
    sqlite3_busy_timeout(raw, 2000);
    db_ = std::make_shared<DbHandle>();
    db_->db = raw;
    // A file that is no database (a save file still behind its header) fails here, at once.
    try {
        Query("SELECT count(*) FROM sqlite_master");
    } catch (const DbError& e) {
        Close();
        throw DbError("not a database: " + path.string());
    }
}

// Opens an empty memory database and puts a copy of the bytes in its place, so the caller's buffer
// is not needed afterwards. Changes do not flow back into it; Image gives the changed state.
void Connection::OpenImage(std::string_view bytes, DbOpenMode mode) {
    Close();
    sqlite3* raw = nullptr;
    int rc = sqlite3_open_v2(":memory:", &raw, SQLITE_OPEN_READWRITE, nullptr);
    if (rc != SQLITE_OK) {
        sqlite3_close(raw);
        throw DbError(std::string("cannot open a database in memory: ") + sqlite3_errstr(rc));
    }
    db_ = std::make_shared<DbHandle>();
    db_->db = raw;
    // SQLite takes the buffer over (and may grow it) only when it comes from its allocator.
    const auto size = static_cast<sqlite3_int64>(bytes.size());
    // sqlite3_malloc64 returns null for a size of 0, which would look like a lack of memory, so an
    // empty image still asks for 1 byte.
    auto* image = static_cast<unsigned char*>(sqlite3_malloc64(bytes.empty() ? 1 : bytes.size()));
    if (image == nullptr) {
        Close();
        throw DbError("no memory for a database image");
    }
    std::copy(bytes.begin(), bytes.end(), image);
    // Bytes 18 and 19 of the file header give the journal form; 2 is the write-ahead log,
    // which a database in memory cannot keep.
    static constexpr std::string_view kMagic{"SQLite format 3\0", 16};
    if (bytes.size() >= 100 && bytes.substr(0, kMagic.size()) == kMagic) {
        if (image[18] == 2) image[18] = 1;
        if (image[19] == 2) image[19] = 1;
    }
    // FREEONCLOSE gives the buffer to SQLite, which frees it on closing and also when
    // sqlite3_deserialize fails, so it must not be freed here. RESIZEABLE lets a writable database
    // outgrow the image.
    const unsigned flags = SQLITE_DESERIALIZE_FREEONCLOSE |
                           (mode == DbOpenMode::kReadOnly ? SQLITE_DESERIALIZE_READONLY
                                                          : SQLITE_DESERIALIZE_RESIZEABLE);
    rc = sqlite3_deserialize(raw, "main", image, size, size, flags);
    if (rc != SQLITE_OK) {
        Close();
        throw DbError(std::string("cannot open a database image: ") + sqlite3_errstr(rc));
    }
    sqlite3_extended_result_codes(raw, 1);
    try {
        Query("SELECT count(*) FROM sqlite_master");
    } catch (const DbError&) {
        Close();
        throw DbError("not a database image");
    }
}

std::string Connection::Image() const {
    sqlite3* db = Require(db_);
    sqlite3_int64 size = 0;
    unsigned char* bytes = sqlite3_serialize(db, "main", &size, 0);
    if (bytes == nullptr) {
        if (size == 0) return {};  // an empty database has no pages to give
        Fail(db, "cannot take the database image");
    }
    std::string out(reinterpret_cast<const char*>(bytes), static_cast<size_t>(size));
    sqlite3_free(bytes);
    return out;
}

void Connection::Close() {
    if (db_ && db_->db) {
        sqlite3_close_v2(db_->db);
        // The null is seen by the recordsets that share the handle; resetting db_ alone would
        // leave them a pointer to a closed database.
        db_->db = nullptr;
    }
    db_.reset();
}

bool Connection::IsOpen() const {
    return db_ && db_->db;
}

int64_t Connection::Execute(std::string_view sql, const std::vector<DbValue>& params) {
    sqlite3* db = Require(db_);
    Stmt stmt = Prepare(db, sql);
    Bind(db, stmt.get(), params);
    int rc;
    while ((rc = sqlite3_step(stmt.get())) == SQLITE_ROW) {
    }
    if (rc != SQLITE_DONE) Fail(db, "cannot run \"" + std::string(sql) + "\"");
    // The count belongs to the connection's latest INSERT, UPDATE or DELETE; a statement of
    // another kind, such as BEGIN, leaves it as it was.
    return sqlite3_changes64(db);
}

Recordset Connection::Query(std::string_view sql, const std::vector<DbValue>& params) {
    sqlite3* db = Require(db_);
    Recordset rs;
    rs.db_ = db_;

    // A plain SELECT of one table's columns also fetches each row's rowid, so the rows can be
    // written back. Anything else (joins, aggregates, DISTINCT, compounds) is read-only.
    Stmt stmt;
    bool with_rowid = false;
    std::string_view body = SkipBlanks(sql);
    if (StartsWithWord(body, "SELECT")) {
        std::string_view rest = SkipBlanks(body.substr(6));
        if (!StartsWithWord(rest, "DISTINCT") && !StartsWithWord(rest, "ALL")) {
            // SELECT a FROM t is tried as SELECT rowid, a FROM t. Where that cannot be prepared,
            // as for a UNION whose halves then differ in column count, the quiet Prepare gives
            // null and the SQL is prepared as written further down.
            std::string edited = "SELECT rowid, " + std::string(rest);
            stmt = Prepare(db, edited, true);
            if (stmt) {
                int n = sqlite3_column_count(stmt.get());
                const char* table = sqlite3_column_table_name(stmt.get(), 0);
                // Column 0 is the added rowid and names the table that the others must share. For
                // count(*) SQLite gives no table name, so such a result stays read-only.
                bool one_table = table != nullptr && n > 1;
                for (int i = 1; one_table && i < n; ++i) {
                    const char* t = sqlite3_column_table_name(stmt.get(), i);
                    const char* d = sqlite3_column_database_name(stmt.get(), i);
                    one_table = t && std::string_view(t) == table && d &&
                                std::string_view(d) == "main" &&
                                sqlite3_column_origin_name(stmt.get(), i) != nullptr;
                }
                if (one_table &&
                    sqlite3_bind_parameter_count(stmt.get()) == static_cast<int>(params.size())) {
                    with_rowid = true;
                    rs.table_ = table;
                } else {
                    stmt.reset();
                }
            }
        }
    }
    if (!stmt) stmt = Prepare(db, sql);
    Bind(db, stmt.get(), params);

    int first = with_rowid ? 1 : 0;
    int n = sqlite3_column_count(stmt.get());
    for (int i = first; i < n; ++i) {
        const char* name = sqlite3_column_name(stmt.get(), i);
        rs.names_.emplace_back(name ? name : "");
        const char* origin = with_rowid ? sqlite3_column_origin_name(stmt.get(), i) : nullptr;
        rs.columns_.emplace_back(origin ? origin : "");
    }
    int rc;
    // The rows are read to the end here and the statement goes with the call, so later changes to
    // the table do not show in the recordset.
    while ((rc = sqlite3_step(stmt.get())) == SQLITE_ROW) {
        std::vector<DbValue> row;
        row.reserve(static_cast<size_t>(n - first));
        for (int i = first; i < n; ++i) row.push_back(ColumnValue(stmt.get(), i));
        rs.rows_.push_back(std::move(row));
        rs.rowids_.push_back(with_rowid ? sqlite3_column_int64(stmt.get(), 0) : 0);
    }
    if (rc != SQLITE_DONE) Fail(db, "cannot run \"" + std::string(sql) + "\"");
    return rs;
}

int64_t Connection::LastInsertRowId() const {
    return sqlite3_last_insert_rowid(Require(db_));
}

void Connection::BeginTrans() {
    // BEGIN does not nest in SQLite: a second one before CommitTrans or RollbackTrans throws
    // DbError.
    Execute("BEGIN");
}
void Connection::CommitTrans() {
    Execute("COMMIT");
}
void Connection::RollbackTrans() {
    Execute("ROLLBACK");
}

// ---- Names

bool IsAllowedIdentifier(std::string_view name, std::initializer_list<std::string_view> allowed) {
    for (std::string_view a : allowed) {
        if (a == name) return true;
    }
    return false;
}

// Table and column names cannot be bound as values, so a name meant for SQL text is checked
// against the caller's list, byte for byte and with case. The result comes back unquoted.
std::string CheckIdentifier(std::string_view name,
                            std::initializer_list<std::string_view> allowed) {
    if (!IsAllowedIdentifier(name, allowed)) {
        throw DbError("\"" + std::string(name) + "\" is not a known table or column");
    }
    return std::string(name);
}

std::string QuoteIdentifier(std::string_view name) {
    std::string out = "\"";
    for (char c : name) {
        // A quote inside the name is doubled: a"b becomes "a""b".
        if (c == '"') out += '"';
        out += c;
    }
    out += '"';
    return out;
}

}  // namespace kz
