#include "script/script_args.h"

#include "platform/text/numeric.h"

namespace kz {

std::string GetArg(std::string_view line, int n) {
    // The appended " !" makes the last argument end in a blank like the others.
    std::string rest = std::string(line) + " !";
    size_t blank = rest.find(' ');
    rest.erase(0, blank + 1);  // the command word
    std::string result;
    for (int i = 0; i < n; ++i) {
        blank = rest.find(' ');
        if (blank == std::string::npos) break;
        result = rest.substr(0, blank);
        rest.erase(0, blank + 1);
    }
    return result;
}

int32_t WholeDown(std::string_view text) {
    return Int(Val(text));
}

int32_t WholeNearest(std::string_view text) {
    return RoundHalfEven(Val(text));
}

}  // namespace kz
