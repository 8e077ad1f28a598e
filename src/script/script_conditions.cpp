/*
 * Evaluates the script's condition lines, which differ only in where the left-hand value comes
 * from: a variable, the bag or the map. Each test hands its value source to one shared routine
 * that parses the line and compares. The tests only return a result; the caller turns it into
 * skipping.
 */
#include "script/script_conditions.h"

#include <string>

#include "script/script_args.h"
#include "script/script_variables.h"
#include "world/item_slots.h"
#include "world/state.h"

namespace kz {

namespace {

constexpr int kMonCkSpan = 150;  // the monster count looks at columns and rows 1..150 only

// OP = argument 2, N = argument 3 whole-down, the value only read when OP is one.
template <class ValueOf>
bool TestLine(std::string_view line, ValueOf value_of) {
    // A line cut short repeats its last argument, so "#IF A >" compares with the number read from
    // ">", which is 0.
    const std::string op = GetArg(line, 2);
    if (op != ">" && op != "<" && op != "=") return false;
    const int32_t n = ArgDown(line, 3);
    return CompareByOp(value_of(GetArg(line, 1)), op, n);
}

}  // namespace

bool CompareByOp(int32_t value, std::string_view op, int32_t n) {
    if (op == ">") return value > n;
    if (op == "<") return value < n;
    if (op == "=") return value == n;
    return false;
}

bool TestIf(std::string_view line) {
    return TestLine(line, [](const std::string& name) { return GetVarValue(name); });
}

bool TestItemCk(std::string_view line) {
    return TestLine(line, [](const std::string& name) { return CountItem(name); });
}

bool TestMonCk(std::string_view line) {
    return TestLine(line, [](const std::string& name) { return CountMonstersNamed(name); });
}

// Walks 22,500 cells on each call. Both indices are range-checked before use, so a code without a
// valid monster or kind counts nothing; the name must match exactly.
int32_t CountMonstersNamed(std::string_view name) {
    int32_t count = 0;
    for (int x = 1; x <= kMonCkSpan; ++x) {
        for (int y = 1; y <= kMonCkSpan; ++y) {
            const std::string& code = MapCells.Get(x, y);
            if (code.empty() || code[0] != 'M') continue;
            const int32_t n = MonsterAt(x, y);
            if (!Mons.InRange(n)) continue;
            const int32_t kind = Mons[n].Kind;
            if (MonKinds.InRange(kind) && MonKinds[kind].MonName == name) ++count;
        }
    }
    return count;
}

}  // namespace kz
