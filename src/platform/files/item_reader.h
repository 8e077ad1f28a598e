// The comma-separated item reader over a GBK text file: items and lines, as the classic
// "Input #" and "Line Input #" read them.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>

namespace kz {

class ItemReader {
public:
    ItemReader() = default;
    // Reads over the given GBK bytes.
    explicit ItemReader(std::string gbk_bytes);

    // Reads the whole file once; false (and an empty reader) when it cannot be read.
    bool Open(const std::filesystem::path& path);

    // True once every byte has been consumed.
    bool Eof() const { return pos_ >= bytes_.size(); }

    // The next item, as UTF-8. Leading blanks and tabs are skipped; an item ends at a comma
    // or a line end (CR, LF or CR LF), which is consumed. An item that starts with a double
    // quote runs to the next double quote (commas and line ends included) and the rest up
    // to the comma or line end is skipped. Trailing blanks of an unquoted item are dropped.
    // Past the end: "".
    std::string ReadItem();

    // The next item's leading number (Val), and the same rounded to 32 bits.
    double ReadNumber();
    int32_t ReadInt();

    // The rest of the current line without its line end, as UTF-8 ("" past the end).
    std::string ReadLine();

    // Byte position in the file, for messages.
    size_t Position() const { return pos_; }

private:
    void SkipToItemEnd();

    std::string bytes_;
    size_t pos_ = 0;
};

}  // namespace kz
