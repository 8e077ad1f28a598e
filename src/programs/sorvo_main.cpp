// Sorvo: the game drawn by the 2D back end.
#include "mainwindow/game_program.h"

int main() {
    return kz::RunGameProgram("KZVelden SORVO模式", "Sorvo");
}
