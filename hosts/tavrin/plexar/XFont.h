// Fonts of the widget library. Metrics are fixed so that layouts are the same
// on every machine: every single-byte character is kXFontNarrowWidth pixels
// wide, every GBK double-byte character kXFontWideWidth, every line
// kXFontHeight high, whatever face or size was asked for.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

constexpr int kXFontNarrowWidth = 6;
constexpr int kXFontWideWidth = 12;
constexpr int kXFontHeight = 12;

class ITTFont {
public:
    virtual ~ITTFont() = default;
    // Width of one character whose first byte is lead (a double-byte
    // character when lead is above 0x80).
    virtual int GetCharWidth(unsigned char lead) const = 0;
    virtual int GetHeight() const = 0;
    // Width of a GBK text; a lead byte at the very end counts as narrow.
    virtual int GetTextWidth(std::string_view text) const = 0;
    virtual const std::string& GetFace() const = 0;
    virtual int GetSize() const = 0;
    virtual bool IsBold() const = 0;
};

class XFontCreate {
public:
    // The library's one font maker.
    static XFontCreate* GetInstance();
    // The library keeps every font it made until the process ends, as the
    // original does; callers never free them.
    static ITTFont* CreateFontA(const char* face, int size, int a, int b, int c, int bold,
                                int charset);
};
