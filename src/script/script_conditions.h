// The script's three conditions: "#IF VAR OP N", "#ITEMCK NAME OP N" and "#MONCK NAME OP N".
#pragma once

#include <cstdint>
#include <string_view>

namespace kz {

// value OP n for OP ">", "<" or "="; any other operator (">=" too) is false.
bool CompareByOp(int32_t value, std::string_view op, int32_t n);

// A script variable against a whole-down number.
bool TestIf(std::string_view line);
// The number of bag slots holding an item of exactly that name.
bool TestItemCk(std::string_view line);
// The number of monsters of that kind standing in columns and rows 1..150.
bool TestMonCk(std::string_view line);

// The monsters of kind `name` whose codes stand in MapCells, columns and rows 1..150.
int32_t CountMonstersNamed(std::string_view name);

}  // namespace kz
