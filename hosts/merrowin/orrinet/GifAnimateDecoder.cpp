/*
 * Decodes a GIF held in memory into full-size pictures. DecodeGif reads the header and then walks
 * the blocks: ReadExtension stores the delay, transparency and disposal for the next image, and
 * ReadImage unpacks that image, paints it on a shared canvas and saves a copy of the canvas as a
 * frame. All parts read through one Reader, so they must consume the bytes in file order. Damage
 * ends the walk, but frames finished before it are kept.
 */
#include "hosts/merrowin/orrinet/GifAnimateDecoder.h"

#include <algorithm>
#include <array>

namespace {

constexpr int kMaxCodeBits = 12;
constexpr int kMaxCodes = 1 << kMaxCodeBits;
constexpr std::uint8_t kExtensionIntroducer = 0x21;
constexpr std::uint8_t kImageSeparator = 0x2C;
constexpr std::uint8_t kTrailer = 0x3B;
constexpr std::uint8_t kGraphicControlLabel = 0xF9;

// A forward-only cursor over bytes it does not own. m_pos never passes the end, so the
// subtractions in Skip and Bytes cannot wrap around. A failed Word may have used up one byte, so
// callers give up on the first failure.
class Reader {
public:
    explicit Reader(std::string_view bytes) : m_bytes(bytes) {}
    bool Byte(std::uint8_t& out) {
        if (m_pos >= m_bytes.size()) return false;
        out = static_cast<std::uint8_t>(m_bytes[m_pos++]);
        return true;
    }
    bool Word(int& out) {
        std::uint8_t lo = 0, hi = 0;
        if (!Byte(lo) || !Byte(hi)) return false;
        out = lo | (hi << 8);
        return true;
    }
    bool Skip(std::size_t count) {
        if (m_bytes.size() - m_pos < count) return false;
        m_pos += count;
        return true;
    }
    bool Bytes(std::size_t count, std::string_view& out) {
        if (m_bytes.size() - m_pos < count) return false;
        out = m_bytes.substr(m_pos, count);
        m_pos += count;
        return true;
    }
    // Data sub-blocks up to the empty block; appended to out when given.
    bool SubBlocks(std::vector<std::uint8_t>* out) {
        for (;;) {
            std::uint8_t size = 0;
            if (!Byte(size)) return false;
            if (size == 0) return true;
            std::string_view block;
            if (!Bytes(size, block)) return false;
            if (out != nullptr) out->insert(out->end(), block.begin(), block.end());
        }
    }

private:
    std::string_view m_bytes;
    std::size_t m_pos = 0;
};

bool ReadColourTable(Reader& in, int sizeBits, std::vector<COLORREF>& table) {
    // The size field holds 0 to 7, which gives 2 to 256 colours: 2 means 1 << 3, or 8.
    const int count = 1 << (sizeBits + 1);
    table.resize(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) {
        std::uint8_t r = 0, g = 0, b = 0;
        if (!in.Byte(r) || !in.Byte(g) || !in.Byte(b)) return false;
        table[static_cast<std::size_t>(i)] = RGB(r, g, b);
    }
    return true;
}

// Decodes LZW data into at most pixelCount colour indices; a short or
// damaged stream leaves the rest of out at 0.
void DecodeLzw(const std::vector<std::uint8_t>& data, int minCodeBits, std::size_t pixelCount,
               std::vector<std::uint8_t>& out) {
    out.assign(pixelCount, 0);
    // Codes below clear stand for single colours, clear resets the table, and end closes the data.
    // New strings start at end + 1: with minCodeBits 2, clear is 4, end is 5, the first string is
    // 6 and codes start 3 bits wide.
    const int clear = 1 << minCodeBits;
    const int end = clear + 1;
    std::array<std::uint16_t, kMaxCodes> prefix{};
    std::array<std::uint8_t, kMaxCodes> suffix{};
    std::array<std::uint8_t, kMaxCodes> first{};
    std::array<std::uint8_t, kMaxCodes> stack{};
    for (int i = 0; i < clear; ++i) {
        suffix[static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(i);
        first[static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(i);
    }
    int codeBits = minCodeBits + 1;
    int next = end + 1;
    int previous = -1;
    std::size_t written = 0;
    std::size_t bitPos = 0;
    const std::size_t totalBits = data.size() * 8;
    while (written < pixelCount && bitPos + static_cast<std::size_t>(codeBits) <= totalBits) {
        int code = 0;
        // Codes are packed from the lowest bit of each byte upwards and may run across bytes.
        for (int b = 0; b < codeBits; ++b, ++bitPos) {
            if (data[bitPos / 8] & (1u << (bitPos % 8))) code |= 1 << b;
        }
        if (code == clear) {
            codeBits = minCodeBits + 1;
            next = end + 1;
            previous = -1;
            continue;
        }
        if (code == end) return;
        // Refuses codes that have no entry yet. The one exception is code == next, the string
        // about to be added, which needs a previous code to build on. Right after a clear only a
        // single colour is valid.
        if (code > next || (code == next && previous < 0) || (previous < 0 && code > end)) return;
        // Adds the previous string plus the first colour of the current one. If the code is the
        // new slot itself, that colour is the previous string's own first. With minCodeBits 2, the
        // codes 1 and 6 store slot 6 as 1 followed by 1, and the output is 1, 1, 1.
        if (previous >= 0 && next < kMaxCodes) {
            const auto slot = static_cast<std::size_t>(next);
            prefix[slot] = static_cast<std::uint16_t>(previous);
            suffix[slot] = first[code == next ? static_cast<std::size_t>(previous)
                                              : static_cast<std::size_t>(code)];
            first[slot] = first[static_cast<std::size_t>(previous)];
            ++next;
            // Codes grow by a bit as soon as the next slot would not fit: at 8, 3 bits become 4.
            // At 12 bits the width stays, and a full table is used unchanged until a clear.
            if (next == (1 << codeBits) && codeBits < kMaxCodeBits) ++codeBits;
        }
        std::size_t depth = 0;
        // Following the prefixes yields the string from its last colour to its first, so it goes
        // through the stack to be written in order. Each prefix is smaller than its slot, so the
        // walk ends at a single colour.
        for (int c = code; depth < stack.size(); c = prefix[static_cast<std::size_t>(c)]) {
            stack[depth++] = suffix[static_cast<std::size_t>(c)];
            if (c < clear) break;
        }
        while (depth > 0 && written < pixelCount) out[written++] = stack[--depth];
        previous = code;
    }
}

// Row order of an interlaced image: every 8th from 0, every 8th from 4,
// every 4th from 2, every 2nd from 1.
std::vector<int> RowOrder(int height, bool interlaced) {
    std::vector<int> rows;
    if (!interlaced) {
        for (int y = 0; y < height; ++y) rows.push_back(y);
        return rows;
    }
    // For a height of 10 the order is 0, 8, 4, 2, 6, 1, 3, 5, 7, 9.
    constexpr int kStart[4] = {0, 4, 2, 1};
    constexpr int kStep[4] = {8, 8, 4, 2};
    for (int pass = 0; pass < 4; ++pass)
        for (int y = kStart[pass]; y < height; y += kStep[pass]) rows.push_back(y);
    return rows;
}

struct Control {
    int delayMs = kGifDefaultDelayMs;
    int transparent = -1;
    int disposal = 0;
};

bool ReadImage(Reader& in, GifPicture& picture, const std::vector<COLORREF>& globalTable,
               const Control& control, std::vector<COLORREF>& canvas) {
    int left = 0, top = 0, width = 0, height = 0;
    std::uint8_t flags = 0, minCodeBits = 0;
    if (!in.Word(left) || !in.Word(top) || !in.Word(width) || !in.Word(height) || !in.Byte(flags))
        return false;
    std::vector<COLORREF> localTable;
    if ((flags & 0x80) && !ReadColourTable(in, flags & 0x07, localTable)) return false;
    const std::vector<COLORREF>& table = localTable.empty() ? globalTable : localTable;
    std::vector<std::uint8_t> data;
    // The upper limit of 11 keeps the first code width, one bit more, within kMaxCodeBits and the
    // single colours within the tables.
    if (!in.Byte(minCodeBits) || minCodeBits < 1 || minCodeBits > 11 || !in.SubBlocks(&data))
        return false;
    std::vector<std::uint8_t> indices;
    DecodeLzw(data, minCodeBits, static_cast<std::size_t>(width) * static_cast<std::size_t>(height),
              indices);
    // Taken before painting, because disposal 3 puts this state back.
    const std::vector<COLORREF> before = canvas;
    const std::vector<int> rows = RowOrder(height, (flags & 0x40) != 0);
    for (std::size_t r = 0; r < rows.size(); ++r) {
        for (int x = 0; x < width; ++x) {
            const int index =
                indices[r * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)];
            const int cx = left + x;
            const int cy = top + rows[r];
            // Transparent pixels keep what earlier images left there. Without transparency the
            // value is -1, which no index equals. Parts of the image outside the canvas are
            // dropped.
            if (index == control.transparent || cx >= picture.width || cy >= picture.height)
                continue;
            const auto at = static_cast<std::size_t>(cy) * static_cast<std::size_t>(picture.width) +
                            static_cast<std::size_t>(cx);
            canvas[at] = static_cast<std::size_t>(index) < table.size()
                             ? table[static_cast<std::size_t>(index)]
                             : RGB(0, 0, 0);
        }
    }
    // The frame is saved before disposal, which only prepares the canvas for the next image: 3
    // restores the earlier state, 2 clears this image's rectangle, and other values leave the
    // canvas as painted.
    picture.frames.push_back({canvas, std::max(control.delayMs, kGifMinDelayMs)});
    if (control.disposal == 3) canvas = before;
    if (control.disposal == 2) {
        for (int y = top; y < top + height && y < picture.height; ++y)
            for (int x = left; x < left + width && x < picture.width; ++x)
                canvas[static_cast<std::size_t>(y) * static_cast<std::size_t>(picture.width) +
                       static_cast<std::size_t>(x)] = kGifClear;
    }
    return true;
}

bool ReadExtension(Reader& in, Control& control) {
    std::uint8_t label = 0;
    if (!in.Byte(label)) return false;
    if (label != kGraphicControlLabel) return in.SubBlocks(nullptr);
    std::uint8_t size = 0, flags = 0, index = 0;
    int delay = 0;
    if (!in.Byte(size) || size < 4 || !in.Byte(flags) || !in.Word(delay) || !in.Byte(index) ||
        !in.Skip(size - 4u))
        return false;
    // The delay is stored in hundredths of a second: 5 becomes 50 ms, and 0 takes the default.
    control.delayMs = delay > 0 ? delay * 10 : kGifDefaultDelayMs;
    // With flags 0x09 the lowest bit makes index the transparent colour, and the three bits from
    // bit 2 give disposal 2.
    control.transparent = (flags & 0x01) ? index : -1;
    control.disposal = (flags >> 2) & 0x07;
    return in.SubBlocks(nullptr);
}

}  // namespace

bool DecodeGif(std::string_view bytes, GifPicture& picture) {
    picture = GifPicture();
    Reader in(bytes);
    std::string_view signature;
    if (!in.Bytes(6, signature) || (signature != "GIF87a" && signature != "GIF89a")) return false;
    int width = 0, height = 0;
    std::uint8_t flags = 0;
    if (!in.Word(width) || !in.Word(height) || !in.Byte(flags) || !in.Skip(2)) return false;
    // Checked before the canvas is allocated, as its size comes from these two numbers.
    if (width <= 0 || height <= 0 || width > kGifMaxSide || height > kGifMaxSide) return false;
    picture.width = width;
    picture.height = height;
    std::vector<COLORREF> globalTable;
    if ((flags & 0x80) && !ReadColourTable(in, flags & 0x07, globalTable)) return false;
    std::vector<COLORREF> canvas(static_cast<std::size_t>(width) * static_cast<std::size_t>(height),
                                 kGifClear);
    Control control;
    while (picture.frames.size() < kGifMaxFrames) {
        std::uint8_t block = 0;
        if (!in.Byte(block) || block == kTrailer) break;
        bool ok = false;
        if (block == kExtensionIntroducer) ok = ReadExtension(in, control);
        if (block == kImageSeparator) {
            ok = ReadImage(in, picture, globalTable, control, canvas);
            // The settings apply to one image only; the next starts from the defaults unless it
            // has its own extension.
            control = Control();
        }
        // Also reached for an unknown block type, where ok was never set.
        if (!ok) break;
    }
    return !picture.frames.empty();
}
