// Text files of the sample game folder, written in GBK.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace kz {

// Writes the UTF-8 text as GBK (parent folders made); false on failure.
bool WriteGbkText(const std::filesystem::path& path, std::string_view utf8);

// One text item as the item reader reads it back: in double quotes.
std::string QuoteItem(std::string_view text);

// Items joined by commas and ended by CR LF, each written as given (quote texts that hold
// commas with QuoteItem).
std::string ItemLine(const std::vector<std::string>& items);

}  // namespace kz
