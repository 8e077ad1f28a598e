// KZVelden: the launcher.
#include "launcher/launcher.h"

int main(int argc, char** argv) {
    return kz::RunLauncher(argc, argv);
}
