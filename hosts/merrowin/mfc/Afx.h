// The few framework pieces the casual-game module uses beside its outside
// libraries: the message box (recorded, never modal here) and the bitmap the
// host hands to the chat view.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "mfc/Dialog.h"  // IDOK
#include "win32/WinTypes.h"

constexpr UINT MB_OK = 0x00000000;

// Records the GBK text and answers IDOK, as a person pressing OK would.
int AfxMessageBox(const char* text, UINT type = MB_OK, UINT helpId = 0);

namespace afx {

struct MessageBoxRecord {
    std::string text;
    UINT type = MB_OK;
    UINT helpId = 0;
};
// Every box shown since the last clear, oldest first.
std::vector<MessageBoxRecord> MessageBoxes();
void ClearMessageBoxes();

}  // namespace afx

// A device-independent picture: width × height pixels, 0x00RRGGBB.
class CBitmap {
public:
    CBitmap() = default;
    CBitmap(int width, int height, std::uint32_t fill = 0)
        : m_width(width),
          m_height(height),
          m_pixels(static_cast<std::size_t>(width > 0 && height > 0 ? width * height : 0), fill) {}
    int Width() const { return m_width; }
    int Height() const { return m_height; }
    bool IsEmpty() const { return m_pixels.empty(); }

private:
    int m_width = 0;
    int m_height = 0;
    std::vector<std::uint32_t> m_pixels;
};
