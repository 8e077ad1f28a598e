// The screenshot key: the game view copied into `GameScreen`'s stored picture and saved as
// a bitmap in the folder "Pic", named by the date, the time and a random number.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>

#include "platform/core/clock.h"

namespace kz {

// The file name: year, month, day, hour, minute and second without leading zeros, then the
// random number's integer part times 99, then ".bmp" ("20241395742.bmp").
std::string ScreenshotName(const LocalDateTime& t, double random);

// Takes the screenshot, never over an earlier one (the random part is drawn again while the
// name is taken), and tells its name. The path written, or empty when it failed.
std::filesystem::path TakeScreenshot();

}  // namespace kz
