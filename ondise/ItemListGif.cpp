/*
 * Decodes the first frame of a GIF held in memory into colours and alpha the size of the logical
 * screen. DecodeGif walks the blocks with a Reader, remembers the transparent index from a graphic
 * control extension, and at the first image block unpacks the LZW data into colour indices, which
 * it then places row by row through the palette. The Reader's failure flag is sticky and its reads
 * give 0 past the end, so callers may read several fields and test once afterwards.
 */
#include "ondise/ItemListGif.h"

#include <array>
#include <string>

namespace ondise {

namespace {

constexpr int kMaxLzwCodes = 4096;
constexpr int kMaxLzwBits = 12;
constexpr std::uint8_t kExtension = 0x21;
constexpr std::uint8_t kImage = 0x2C;
constexpr std::uint8_t kTrailer = 0x3B;
constexpr std::uint8_t kGraphicControl = 0xF9;

// Reads the bytes of a GIF with bounds; a read past the end sets the failure.
class Reader {
public:
    explicit Reader(std::string_view bytes) : m_bytes(bytes) {}
    bool Failed() const { return m_failed; }
    std::uint8_t Byte() {
        if (m_pos >= m_bytes.size()) {
            m_failed = true;
            return 0;
        }
        return static_cast<std::uint8_t>(m_bytes[m_pos++]);
    }
    // Low byte first: 0x40 then 0x01 gives 320. The separate statement for lo fixes the order of
    // the two reads.
    int Word() {
        const int lo = Byte();
        return lo | (Byte() << 8);
    }
    void Skip(std::size_t n) {
        // Compares with what is left instead of adding to m_pos, so a large n cannot wrap. m_pos
        // never passes the size, which keeps the subtraction valid.
        if (n > m_bytes.size() - m_pos) {
            m_failed = true;
            m_pos = m_bytes.size();
            return;
        }
        m_pos += n;
    }
    // The data of a run of sub-blocks, up to its empty terminator.
    std::string SubBlocks() {
        std::string data;
        // Byte gives 0 past the end, the same as a terminator, so the loop also stops on cut data;
        // the failure flag tells the two apart.
        for (std::uint8_t n = Byte(); n != 0 && !m_failed; n = Byte()) {
            if (n > m_bytes.size() - m_pos) {
                m_failed = true;
                break;
            }
            data.append(m_bytes.substr(m_pos, n));
            m_pos += n;
        }
        return data;
    }

private:
    std::string_view m_bytes;
    std::size_t m_pos = 0;
    bool m_failed = false;
};

using Palette = std::vector<COLORREF>;

Palette ReadPalette(Reader& in, int bits) {
    // The size is a power of two: bits 1 to 8 give 2 to 256 colours, three bytes each.
    Palette palette(static_cast<std::size_t>(1) << bits);
    for (auto& c : palette) {
        // Declared one after another because the order of calls inside the RGB arguments would not
        // be fixed.
        const std::uint8_t r = in.Byte(), g = in.Byte(), b = in.Byte();
        c = RGB(r, g, b);
    }
    return palette;
}

// Decodes LZW data into at most count colour indices; false on a code that
// the table does not hold yet.
bool DecodeLzw(const std::string& data, int minBits, std::size_t count,
               std::vector<std::uint8_t>& out) {
    if (minBits < 1 || minBits > kMaxLzwBits - 1) return false;
    // The codes below clear stand for single colours. With minBits 2, clear is 4, end is 5, the
    // first table entry is 6 and codes start 3 bits wide.
    const int clear = 1 << minBits, end = clear + 1;
    std::array<std::uint16_t, kMaxLzwCodes> prefix{};
    std::array<std::uint8_t, kMaxLzwCodes> suffix{};
    std::array<std::uint8_t, kMaxLzwCodes> stack{};
    for (int i = 0; i < clear; ++i) suffix[i] = static_cast<std::uint8_t>(i);
    int bits = minBits + 1, next = end + 1, previous = -1;
    std::uint8_t first = 0;
    std::uint32_t buffer = 0;
    int held = 0;
    for (std::size_t pos = 0; out.size() < count;) {
        // Codes are packed from the low bit up and may cross bytes. At most 11 bits are held
        // before a byte is added, so 19 bits fit the buffer easily.
        while (held < bits) {
            if (pos >= data.size()) return true;  // short data: what came is kept
            buffer |= static_cast<std::uint32_t>(static_cast<std::uint8_t>(data[pos++])) << held;
            held += 8;
        }
        const int code = static_cast<int>(buffer & ((1u << bits) - 1));
        buffer >>= bits;
        held -= bits;
        // Old table entries need no wiping: next falls back, and codes above it are refused until
        // they are filled again.
        if (code == clear) {
            bits = minBits + 1;
            next = end + 1;
            previous = -1;
            continue;
        }
        if (code == end) return true;
        // The first code after a clear has no predecessor, so it adds no table entry and must be a
        // single colour.
        if (previous < 0) {
            if (code >= clear) return false;
            out.push_back(static_cast<std::uint8_t>(code));
            first = static_cast<std::uint8_t>(code);
            previous = code;
            continue;
        }
        if (code > next) return false;
        int top = 0, walk = code;
        // The code names the entry about to be made: the previous string followed by its own first
        // colour. With minBits 2, the codes 1, 6 give 1 and then 1, 1. That last colour is pushed
        // first because the stack is emptied backwards.
        if (code == next) {
            stack[top++] = first;
            walk = previous;
        }
        // Each entry holds its last colour and the code of the rest, so the walk yields the string
        // from back to front and ends on a single colour.
        while (walk >= clear) {
            if (top >= kMaxLzwCodes) return false;
            stack[top++] = suffix[walk];
            walk = prefix[walk];
        }
        stack[top++] = static_cast<std::uint8_t>(walk);
        first = static_cast<std::uint8_t>(walk);
        while (top > 0 && out.size() < count) out.push_back(stack[--top]);
        // A full table takes no more entries, and codes stay 12 bits wide until a clear.
        if (next < kMaxLzwCodes) {
            prefix[next] = static_cast<std::uint16_t>(previous);
            suffix[next] = first;
            ++next;
            // The width grows as soon as next no longer fits: with 3-bit codes, when next reaches
            // 8.
            if (next == (1 << bits) && bits < kMaxLzwBits) ++bits;
        }
        previous = code;
    }
    return true;
}

// Row order of an interlaced frame: every 8th from 0, every 8th from 4,
// every 4th from 2, every 2nd from 1.
std::vector<int> RowOrder(int height, bool interlaced) {
    std::vector<int> rows;
    rows.reserve(static_cast<std::size_t>(height));
    if (!interlaced) {
        for (int y = 0; y < height; ++y) rows.push_back(y);
        return rows;
    }
    // A height of 8 gives the rows 0, 4, 2, 6, 1, 3, 5, 7.
    const int starts[] = {0, 4, 2, 1}, steps[] = {8, 8, 4, 2};
    for (int pass = 0; pass < 4; ++pass)
        for (int y = starts[pass]; y < height; y += steps[pass]) rows.push_back(y);
    return rows;
}

}  // namespace

// Input shorter than six bytes gives a shorter substr, which simply does not match.
bool IsGif(std::string_view bytes) {
    return bytes.substr(0, 6) == "GIF87a" || bytes.substr(0, 6) == "GIF89a";
}

bool DecodeGif(std::string_view bytes, int maxSide, GifFrame& frame) {
    if (!IsGif(bytes)) return false;
    Reader in(bytes);
    in.Skip(6);
    const int width = in.Word(), height = in.Word();
    const std::uint8_t flags = in.Byte();
    // Passes over the background colour index and the pixel aspect ratio.
    in.Skip(2);
    if (in.Failed() || width <= 0 || height <= 0 || width > maxSide || height > maxSide)
        return false;
    Palette global;
    // The top bit says that a global palette follows, and the low three bits hold its size
    // exponent less one: 7 means 256 colours.
    if (flags & 0x80) global = ReadPalette(in, (flags & 7) + 1);
    // Indices run from 0 to 255, so -1 matches none of them.
    int transparent = -1;
    while (!in.Failed()) {
        // Past the end this gives 0, which is no block mark, so a file without a trailer leaves by
        // the image test below.
        const std::uint8_t block = in.Byte();
        if (block == kTrailer) return false;  // no frame
        if (block == kExtension) {
            const std::uint8_t label = in.Byte();
            const std::string data = in.SubBlocks();
            // The four bytes are flags, a two-byte delay and the transparent index, which counts
            // only when the lowest flag bit is set.
            if (label == kGraphicControl && data.size() >= 4 && (data[0] & 1))
                transparent = static_cast<std::uint8_t>(data[3]);
            continue;
        }
        if (block != kImage) return false;
        const int left = in.Word(), top = in.Word(), w = in.Word(), h = in.Word();
        const std::uint8_t imageFlags = in.Byte();
        const Palette local =
            (imageFlags & 0x80) ? ReadPalette(in, (imageFlags & 7) + 1) : Palette{};
        // A frame's own palette wins over the global one; with neither, the picture is refused
        // below.
        const Palette& palette = local.empty() ? global : local;
        const int minBits = in.Byte();
        const std::string data = in.SubBlocks();
        if (in.Failed() || palette.empty()) return false;
        std::vector<std::uint8_t> indices;
        // A side of 0 makes count 0, so no indices come back and the divisions by w below are not
        // reached.
        const std::size_t count = static_cast<std::size_t>(w) * static_cast<std::size_t>(h);
        if (!DecodeLzw(data, minBits, count, indices)) return false;

        // The caller's frame is first touched here, so a refused picture leaves it as it was.
        frame.width = width;
        frame.height = height;
        frame.pixels.assign(static_cast<std::size_t>(width) * height, 0);
        // Alpha starts at 0, so pixels outside the frame, or lost to short data, stay transparent.
        frame.alpha.assign(static_cast<std::size_t>(width) * height, 0);
        const std::vector<int> rows = RowOrder(h, (imageFlags & 0x40) != 0);
        for (std::size_t i = 0; i < indices.size(); ++i) {
            // With w 4 and left 10, index 6 lands at x 12 in the second row stored.
            const int x = left + static_cast<int>(i % static_cast<std::size_t>(w));
            const int y = top + rows[i / static_cast<std::size_t>(w)];
            const int index = indices[i];
            // The frame may reach beyond the logical screen. Left and top are never negative, so
            // the upper bounds are enough.
            if (x >= width || y >= height || index == transparent) continue;
            if (static_cast<std::size_t>(index) >= palette.size()) continue;
            const std::size_t at = static_cast<std::size_t>(y) * width + x;
            frame.pixels[at] = palette[static_cast<std::size_t>(index)];
            frame.alpha[at] = 0xFF;
        }
        return true;
    }
    return false;
}

}  // namespace ondise
