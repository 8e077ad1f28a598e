// Connections and recordsets over SQLite: the game's databases and save files.
#pragma once

#include <concepts>
#include <cstdint>
#include <filesystem>
#include <initializer_list>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace kz {

// Every database failure: a file that cannot be opened, bad SQL, a Null or non-numeric value
// read as a number, a missing field. Callers that may fail catch it.
class DbError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The password of the game databases and save files. SQLite files have no password, so it
// is kept as a setting (default "qz41592053") and never used to open anything.
const std::string& DbPassword();
void SetDbPassword(std::string password);

// One value of a field or a bound parameter: Null, a whole number, a fraction or a text.
class DbValue {
public:
    DbValue() = default;
    DbValue(std::nullptr_t) {}  // NOLINT: written like a value
    template <std::integral T>
    DbValue(T v) : v_(static_cast<int64_t>(v)) {}        // NOLINT
    DbValue(double v) : v_(v) {}                         // NOLINT
    DbValue(const char* v) : v_(std::string(v)) {}       // NOLINT
    DbValue(std::string v) : v_(std::move(v)) {}         // NOLINT
    DbValue(std::string_view v) : v_(std::string(v)) {}  // NOLINT

    bool IsNull() const { return std::holds_alternative<std::monostate>(v_); }
    bool IsInt() const { return std::holds_alternative<int64_t>(v_); }
    bool IsDouble() const { return std::holds_alternative<double>(v_); }
    bool IsText() const { return std::holds_alternative<std::string>(v_); }

    // Strict conversions (DbError on Null or a text that is not a number): a fraction goes
    // to a whole number by rounding half to even; out of 32 bits raises too.
    int32_t AsInt() const;
    int64_t AsInt64() const;
    double AsDouble() const;
    // Numbers as the game writes them; Null raises.
    std::string AsText() const;

    const std::variant<std::monostate, int64_t, double, std::string>& raw() const { return v_; }
    friend bool operator==(const DbValue&, const DbValue&) = default;

private:
    std::variant<std::monostate, int64_t, double, std::string> v_;
};

// One field of the current row, read by name.
class DbField {
public:
    DbField(std::string name, const DbValue* value) : name_(std::move(name)), value_(value) {}
    bool IsNull() const { return value_->IsNull(); }
    int32_t AsInt() const;
    int64_t AsInt64() const;
    double AsDouble() const;
    std::string AsText() const;
    const DbValue& Value() const { return *value_; }

private:
    std::string name_;
    const DbValue* value_;
};

struct DbHandle;

// The rows of one query, read at once, with a current row. A query of one table's columns
// ("SELECT * FROM Save2 WHERE ...") can also be edited: Set then Update writes the current
// row back, AddNew then Set then Update inserts a row (which then becomes the current one).
// Moving to another row writes pending changes first; Close drops them.
class Recordset {
public:
    Recordset() = default;

    bool Eof() const { return current_ >= rows_.size() && !adding_; }
    bool Bof() const { return rows_.empty(); }
    void MoveNext();
    void MoveFirst();
    int32_t RecordCount() const { return static_cast<int32_t>(rows_.size()); }

    // A field of the current row by name, without regard to ASCII letter case. A missing
    // field, or no current row, raises DbError.
    DbField Field(std::string_view name) const;
    bool HasField(std::string_view name) const;
    int32_t FieldCount() const { return static_cast<int32_t>(names_.size()); }
    const std::string& FieldName(int32_t index) const;  // from 0

    // True when Set, AddNew and Update can write this query's rows back.
    bool Editable() const { return !table_.empty(); }
    void Set(std::string_view name, DbValue value);
    void AddNew();
    void Update();
    // Drops unsaved Set values and a pending AddNew.
    void CancelUpdate();

    void Close();

private:
    friend class Connection;
    int FieldIndex(std::string_view name) const;
    void RequireEditable() const;

    std::shared_ptr<DbHandle> db_;
    std::vector<std::string> names_;    // field names as the query gives them
    std::vector<std::string> columns_;  // the table's column behind each field
    std::vector<std::vector<DbValue>> rows_;
    std::vector<int64_t> rowids_;  // of each row, for editing
    std::string table_;            // the one table behind the query, empty: read-only
    size_t current_ = 0;
    bool adding_ = false;
    std::vector<DbValue> pending_;  // values of the row being edited or added
    std::vector<bool> changed_;     // which of them Set wrote
};

// How Connection::Open treats a missing file.
enum class DbOpenMode {
    kExisting,  // the file must exist (":memory:" is always allowed)
    kCreate,    // a missing file is created
    kReadOnly,  // the file must exist and is only read
};

class Connection {
public:
    Connection() = default;
    ~Connection();
    Connection(Connection&&) noexcept = default;
    Connection& operator=(Connection&&) noexcept;
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    // Opens a database file (or ":memory:"); DbError when it cannot. A missing file is never
    // created unless the mode says so.
    void Open(const std::filesystem::path& path, DbOpenMode mode = DbOpenMode::kExisting);
    // Opens the bytes of a database file as a database in memory: nothing is read from or
    // written to disk, and no journal or log file appears anywhere. kReadOnly refuses
    // writes; any other mode lets the work change the image, which Image then gives. An
    // image in write-ahead-log form is opened in the rollback journal form. DbError when
    // the bytes are no database.
    void OpenImage(std::string_view bytes, DbOpenMode mode = DbOpenMode::kExisting);
    // The open database as the bytes of a database file.
    std::string Image() const;
    void Close();
    bool IsOpen() const;

    // Runs one statement with `params` bound to its "?" places; the number of rows changed.
    int64_t Execute(std::string_view sql, const std::vector<DbValue>& params = {});
    // Runs one query and reads its rows.
    Recordset Query(std::string_view sql, const std::vector<DbValue>& params = {});
    // The rowid of the last insert.
    int64_t LastInsertRowId() const;

    void BeginTrans();
    void CommitTrans();
    void RollbackTrans();

private:
    std::shared_ptr<DbHandle> db_;
};

// A table or column name checked against the fixed names the caller allows: the name
// itself when listed, else DbError. Names are never taken from data unchecked.
std::string CheckIdentifier(std::string_view name, std::initializer_list<std::string_view> allowed);
bool IsAllowedIdentifier(std::string_view name, std::initializer_list<std::string_view> allowed);

// A fixed name quoted for SQL ("Save1" -> "\"Save1\""; quotes doubled).
std::string QuoteIdentifier(std::string_view name);

}  // namespace kz
