// The Kelm build's back end as its start-up table installs it.
#pragma once

namespace kz {

// The Kelm loaders into every cache, and the aura colour of a worn set into hooks().
void InstallKelmDisplay();

}  // namespace kz
