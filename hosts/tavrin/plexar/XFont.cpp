/*
 * Measures text with fixed cell widths and keeps the fonts it makes in one function-local list.
 * Each CreateFontA call adds a new FixedFont, even for a repeated face and size, and returns a
 * bare pointer into that list. The pointer stays valid as the list grows, because the vector moves
 * unique_ptrs and not the fonts.
 */
#include "hosts/tavrin/plexar/XFont.h"

namespace {

class FixedFont : public ITTFont {
public:
    FixedFont(std::string face, int size, bool bold)
        : m_Face(std::move(face)), m_Size(size), m_Bold(bold) {}
    int GetCharWidth(unsigned char lead) const override {
        return lead > 0x80 ? kXFontWideWidth : kXFontNarrowWidth;
    }
    int GetHeight() const override { return kXFontHeight; }
    int GetTextWidth(std::string_view text) const override {
        int width = 0;
        for (std::size_t i = 0; i < text.size(); ++i) {
            auto b = static_cast<unsigned char>(text[i]);
            // A lead byte takes the next byte with it whatever that byte is: 41 B0 A1 measures 6 +
            // 12 = 18, and a lone B0 at the end 6.
            if (b > 0x80 && i + 1 < text.size()) {
                width += kXFontWideWidth;
                ++i;
            } else {
                width += kXFontNarrowWidth;
            }
        }
        return width;
    }
    const std::string& GetFace() const override { return m_Face; }
    int GetSize() const override { return m_Size; }
    bool IsBold() const override { return m_Bold; }

private:
    std::string m_Face;
    int m_Size;
    bool m_Bold;
};

std::vector<std::unique_ptr<FixedFont>>& Fonts() {
    static std::vector<std::unique_ptr<FixedFont>> fonts;
    return fonts;
}

}  // namespace

ITTFont* XFontCreate::CreateFontA(const char* face, int size, int, int, int, int bold, int) {
    Fonts().push_back(std::make_unique<FixedFont>(face ? face : "", size, bold != 0));
    return Fonts().back().get();
}

XFontCreate* XFontCreate::GetInstance() {
    static XFontCreate instance;
    return &instance;
}
