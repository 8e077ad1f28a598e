// The two builds for the tables that run every row under both: the rules each program
// installs at start-up (its skill runners' rules included) and the test names they give.
#pragma once

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <tuple>

#include "effects/skill_runner.h"
#include "variants/kelm_program.h"

namespace kz::testing {

struct Build {
    const char* name;
    void (*install)();
};

inline void InstallSorvoBuild() {
    UseSorvoRules();
    SetSkillRules(SkillRules{});
}
inline void InstallKelmBuild() {
    InstallKelmRules();
    SetSkillRules(KelmSkillRules());
}

inline const Build kSorvoBuild{"Sorvo", InstallSorvoBuild};
inline const Build kKelmBuild{"Kelm", InstallKelmBuild};

inline bool IsKelm(const Build& b) {
    return b.install == InstallKelmBuild;
}

inline void PrintTo(const Build& b, std::ostream* os) {
    *os << b.name;
}

// Both builds, to combine with a table's rows.
inline auto BothBuilds() {
    return ::testing::Values(kSorvoBuild, kKelmBuild);
}

// "Build_Row": the test name of a (build, row) parameter.
struct BuildRowName {
    template <class Param>
    std::string operator()(const ::testing::TestParamInfo<Param>& info) const {
        return std::string(std::get<0>(info.param).name) + "_" + std::get<1>(info.param).name;
    }
};

}  // namespace kz::testing
