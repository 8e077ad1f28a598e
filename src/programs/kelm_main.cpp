// Kelm: the same game under its own caption and instance; it has no back end of its own yet
// and runs on the 2D one.
#include "mainwindow/game_program.h"
#include "trade/trade_window.h"

int main() {
    kz::InstallTradeWindow();
    return kz::RunGameProgram("KZVelden KELM模式", "Kelm");
}
