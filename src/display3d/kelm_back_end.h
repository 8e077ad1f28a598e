// The Kelm build's back end as its start-up table installs it.
#pragma once

namespace kz {

// The Kelm loaders into every cache, and into hooks() the Kelm frame, end, map load and
// ending and the aura colour of a worn set.
void InstallKelmDisplay();

}  // namespace kz
