#include "world/hooks.h"

namespace kz {

Hooks& hooks() {
    static Hooks table;  // filled by the program's main, or by a test
    return table;
}

}  // namespace kz
