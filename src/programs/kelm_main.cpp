// Kelm: the game drawn by the sprite back end, with tints and alpha.
#include "mainwindow/game_program.h"
#include "trade/trade_window.h"
#include "variants/kelm_program.h"

int main() {
    kz::InstallTradeWindow();
    return kz::RunGameProgram(kz::kKelmCaption, "Kelm", kz::KelmDisplay(), kz::InstallKelmHooks);
}
