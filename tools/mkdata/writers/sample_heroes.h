// Three sample heroes in the save folder, one of each profession, who have learned every
// skill of their profession's tree with the active ones bound to F1 to F5, so that a player
// can try the skills at once (new heroes learn them on the skills page).
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace kz {

// One sample hero: the name, the profession and his skill strings M1 to M15.
struct SampleHero {
    std::string id;
    std::string zhiye;
    std::vector<std::string> skills;
};

const std::vector<SampleHero>& SampleHeroes();

// Writes "Save/<name>.kzs" of every sample hero under the game folder.
bool WriteSampleHeroes(const std::filesystem::path& root);

}  // namespace kz
