// Sorvo: the game drawn by the 2D back end.
#include "mainwindow/game_program.h"
#include "trade/trade_window.h"

int main() {
    kz::InstallTradeWindow();
    return kz::RunGameProgram(kz::kSorvoCaption, "Sorvo", kz::SorvoDisplay(),
                              kz::InstallSorvoDisplay);
}
