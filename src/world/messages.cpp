#include "world/messages.h"

#include "world/state.h"

namespace kz {

void AddMessage(const std::string& text, int r, int g, int b) {
    for (int i = 1; i <= 20; ++i) {
        MessageRec& line = MessageLines[i];
        if (line.Life != 0) continue;
        line.Life = kMessageLife;
        line.Text = text;
        line.R = r;
        line.G = g;
        line.B = b;
        return;
    }
}

void AgeMessages() {
    for (int i = 1; i <= 20; ++i) {
        MessageRec& line = MessageLines[i];
        if (line.Life > 1) --line.Life;
        if (line.Life != 1) continue;
        // The line expires and the ones below move up; the line moved into place i is
        // not aged again in this pass.
        line.Life = 0;
        for (int j = i; j <= 20; ++j) MessageLines[j] = MessageLines[j + 1];
    }
}

}  // namespace kz
