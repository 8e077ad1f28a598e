// Kelm: the same game under its own caption and instance; it has no back end of its own yet
// and runs on the 2D one.
#include "mainwindow/game_program.h"

int main() {
    return kz::RunGameProgram("KZVelden KELM模式", "Kelm");
}
