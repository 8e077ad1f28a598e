/*
 * Resolves the variable names of scripts to live game values. One table maps names to accessors
 * that return references, so the same lookup serves reading and writing; computed values and story
 * flags are handled beside it. GetVarValue tries the computed values, then the fields, then the
 * flags. DoChange picks a field or a flag, applies the operator to it and refreshes the stats.
 */
#include "script/script_variables.h"

#include <string>

#include "platform/core/random.h"
#include "platform/text/numeric.h"
#include "platform/text/text.h"
#include "script/script_args.h"
#include "world/attribute_panel.h"
#include "world/hooks.h"
#include "world/item_slots.h"
#include "world/messages.h"
#include "world/state.h"

namespace kz {

namespace {

// A variable backed by a 32-bit field: whether conditions can read it and which of the
// operators "=", "+", "-" "#CHANGE" accepts.
struct FieldVariable {
    std::string_view name;
    int32_t& (*field)();
    // When false, GetVarValue answers -1 although "#CHANGE" may still write the field.
    bool readable;
    // One character per accepted operator: LEVEL has "=+", so "#CHANGE LEVEL - 1" leaves the level
    // as it is.
    std::string_view writes;
};

// The lambda captures nothing and so converts to a plain function pointer. The explicit int32_t&
// is needed: a deduced return type would drop the reference, and writes could not reach the field.
#define KZ_HERO(f) []() -> int32_t& { return Hero.f; }

const FieldVariable kFieldVariables[] = {
    {"HP", KZ_HERO(HP), true, "=+-"},
    {"HPMAX", KZ_HERO(HpMax), true, "=+-"},
    {"MP", KZ_HERO(Mp), true, "=+-"},
    {"MPMAX", KZ_HERO(MpMax), true, "=+-"},
    {"DC", KZ_HERO(Dc), true, "=+-"},
    {"DCMAX", KZ_HERO(DcMax), true, "=+-"},
    {"MC", KZ_HERO(Mc), true, "=+-"},
    {"MCMAX", KZ_HERO(McMax), true, "=+-"},
    {"DF", KZ_HERO(Df), true, "=+-"},
    {"DFMAX", KZ_HERO(DfMax), true, "=+-"},
    {"MF", KZ_HERO(Mf), false, "=+-"},
    {"MFMAX", KZ_HERO(MfMax), false, "=+-"},
    {"DCSPEED", KZ_HERO(DcSpeed), true, "=+-"},
    {"NB", KZ_HERO(Nb), true, "=+-"},
    {"ACC", KZ_HERO(Acc), true, "=+-"},
    {"XIHP", KZ_HERO(XiHP), false, "=+-"},
    {"MABI", KZ_HERO(MaBi), false, "=+-"},
    {"MBSP", KZ_HERO(Paralysed), false, "=+-"},
    {"LEVEL", KZ_HERO(Level), true, "=+"},
    {"BBLEVEL", []() -> int32_t& { return Spirit.Level; }, false, "=+-"},
    {"HEAVY", KZ_HERO(Heavy), true, "=+-"},
    {"MONEY", KZ_HERO(Money), true, "=+-"},
    {"EX", KZ_HERO(Ex), false, "=+-"},
    {"SPPOINT", KZ_HERO(SpPoint), false, "=+-"},
    {"SXPOINT", KZ_HERO(LevelPoint), false, "=+-"},
};

#undef KZ_HERO

// Variables that are only read.
struct ReadVariable {
    std::string_view name;
    int32_t (*read)();
};

const ReadVariable kReadVariables[] = {
    {"RND", [] { return Int(Rnd() * 100); }},
    {"GAMELEVEL", [] { return static_cast<int32_t>(GameLevel); }},
    {"MAPS", [] { return static_cast<int32_t>(Hero.MapS); }},
    {"RPGIM", [] { return FreeBagSlots(); }},
    {"RPGFZ", [] { return FreeWeight(); }},
};

const FieldVariable* FindField(std::string_view name) {
    for (const FieldVariable& v : kFieldVariables) {
        if (v.name == name) return &v;
    }
    return nullptr;
}

// The story flag of "ET1".."ET40", or 0 for any other name.
int32_t StoryFlagNumber(std::string_view name) {
    // One or two digits after "ET" keep n at 99 or less, so it cannot overflow. "ET12" gives 1,
    // then 12.
    if (!name.starts_with("ET") || name.size() < 3 || name.size() > 4) return 0;
    int32_t n = 0;
    for (char c : name.substr(2)) {
        if (c < '0' || c > '9') return 0;
        n = n * 10 + (c - '0');
    }
    if (name[2] == '0') return 0;  // "ET01" is no flag name
    return n >= 1 && n <= kStoryFlagCount ? n : 0;
}

}  // namespace

// Names are compared exactly, without folding case, so "hp" is unknown here while DoChange
// upper-cases its argument first.
int32_t GetVarValue(std::string_view name) {
    for (const ReadVariable& v : kReadVariables) {
        if (v.name == name) return v.read();
    }
    if (const FieldVariable* v = FindField(name)) return v->readable ? v->field() : -1;
    if (const int32_t flag = StoryFlagNumber(name)) return Et[flag];
    return -1;
}

void DoChange(std::string_view line) {
    const std::string var = UCase(GetArg(line, 1));
    const std::string op = UCase(GetArg(line, 2));
    const std::string value = GetArg(line, 3);

    int32_t* field = nullptr;
    // Story flags have no table row and accept the three operators.
    std::string_view writes = "=+-";
    if (const FieldVariable* v = FindField(var)) {
        field = &v->field();
        writes = v->writes;
    } else if (const int32_t flag = StoryFlagNumber(var)) {
        field = &Et[flag];
    }
    // Still null for an unknown name and for the computed values such as MAPS, which therefore
    // cannot be written.
    if (field != nullptr) {
        const bool money = var == "MONEY";
        // An N of 2.6 counts as 3 for MONEY and as 2 for the other variables.
        const int32_t n = money ? WholeNearest(value) : WholeDown(value);
        // The length test comes first, so an empty operator is not indexed and "+=" is not taken
        // for "+".
        if (op.size() == 1 && writes.find(op[0]) != std::string_view::npos) {
            if (op == "=") *field = n;
            if (op == "+") *field = SatAdd(*field, n);
            // Widened before the sign is turned: negating -2147483648 would overflow 32 bits.
            if (op == "-") *field = SatAdd(*field, -static_cast<int64_t>(n));
        }
        if (money) {
            CallHook(hooks().PlayWav, std::string("钱"));
            AddMessage("金币" + value, 0, 255, 0);
        }
    }
    ShowStats();
}

}  // namespace kz
