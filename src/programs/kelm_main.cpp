// The game program; its window comes with the main window.
int main() { return 0; }
