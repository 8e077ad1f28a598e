/*
 * Walks a GBK byte buffer with one cursor, pos_, and converts each piece to UTF-8 only once it has
 * been cut out. ReadItem, and the two number reads built on it, stop after a comma or line end,
 * while ReadLine passes over commas; since they share the cursor they can be mixed, each going on
 * where the last one stopped. An empty item and the end of the data both give "", so Eof has to be
 * asked before the read to tell them apart.
 */
#include "platform/files/item_reader.h"

#include "platform/files/binary.h"
#include "platform/text/numeric.h"
#include "platform/text/text.h"

namespace kz {

// GBK trail bytes are 0x40 and above, so the bytes looked for here (quote, comma, blank,
// tab, CR, LF) are never the second half of a Chinese character.

ItemReader::ItemReader(std::string gbk_bytes) : bytes_(std::move(gbk_bytes)) {}

bool ItemReader::Open(const std::filesystem::path& path) {
    pos_ = 0;
    auto bytes = ReadWholeFile(path);
    if (!bytes) {
        bytes_.clear();
        return false;
    }
    bytes_ = std::move(*bytes);
    return true;
}

void ItemReader::SkipToItemEnd() {
    while (pos_ < bytes_.size()) {
        char c = bytes_[pos_++];
        if (c == ',' || c == '\n') return;
        if (c == '\r') {
            if (pos_ < bytes_.size() && bytes_[pos_] == '\n') ++pos_;
            return;
        }
    }
}

// With the bytes [ ab , "x,y" z] CR LF [5], three calls give "ab", "x,y" and "5".
std::string ItemReader::ReadItem() {
    const size_t size = bytes_.size();
    while (pos_ < size && (bytes_[pos_] == ' ' || bytes_[pos_] == '\t')) ++pos_;
    if (pos_ >= size) return {};
    std::string_view all(bytes_);
    if (bytes_[pos_] == '"') {
        size_t start = pos_ + 1;
        size_t close = all.find('"', start);
        // A quote that is never closed takes the rest of the data as its item.
        if (close == std::string_view::npos) close = size;
        std::string item = GbkToUtf8(all.substr(start, close - start));
        pos_ = close < size ? close + 1 : size;
        SkipToItemEnd();
        return item;
    }
    size_t start = pos_;
    size_t end = all.find_first_of(",\r\n", start);
    if (end == std::string_view::npos) end = size;
    size_t last = end;
    while (last > start && (bytes_[last - 1] == ' ' || bytes_[last - 1] == '\t')) --last;
    // Stops on the delimiter itself, so the skip consumes just that one and ",," still yields an
    // empty item.
    pos_ = end;
    SkipToItemEnd();
    return GbkToUtf8(all.substr(start, last - start));
}

double ItemReader::ReadNumber() {
    return Val(ReadItem());
}

int32_t ItemReader::ReadInt() {
    return ValInt(ReadItem());
}

std::string ItemReader::ReadLine() {
    const size_t size = bytes_.size();
    if (pos_ >= size) return {};
    std::string_view all(bytes_);
    size_t start = pos_;
    size_t end = all.find_first_of("\r\n", start);
    if (end == std::string_view::npos) end = size;
    pos_ = end;
    if (pos_ < size) {
        if (bytes_[pos_] == '\r' && pos_ + 1 < size && bytes_[pos_ + 1] == '\n') ++pos_;
        ++pos_;
    }
    return GbkToUtf8(all.substr(start, end - start));
}

}  // namespace kz
