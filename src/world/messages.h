// The twenty coloured message lines shown on the game view.
#pragma once

#include <string>

namespace kz {

constexpr int kMessageLife = 130;  // frames a new message line lives

// Shows a message line in the colour (r, g, b); dropped when all twenty lines are in use.
void AddMessage(const std::string& text, int r, int g, int b);

// One frame of ageing: a line expires on its 129th ageing and the lines below close up.
void AgeMessages();

}  // namespace kz
