// The launcher program KZVelden: its one window, from start to the started game.
#pragma once

namespace kz {

// Shows the launcher window and runs it until the player starts a game or closes it.
int RunLauncher(int argc, char** argv);

}  // namespace kz
