#include "ondette/SkinDraw.h"

namespace ondette {

void DrawThreeSliceImage(HDC dc, const ondise::CItemImage& image, const RECT& dst) {
    if (!dc || !image.IsLoaded()) return;
    const int w = image.Width(), h = image.Height();
    const int middle = w - 2 * kSliceEdge;
    image.DrawPart(dc, RECT{dst.left, dst.top, dst.left + kSliceEdge, dst.bottom},
                   RECT{0, 0, kSliceEdge, h});
    // A picture or band too narrow for a middle slice keeps only its ends.
    if (middle > 0)
        image.DrawPart(dc, RECT{dst.left + kSliceEdge, dst.top, dst.right - kSliceEdge, dst.bottom},
                       RECT{kSliceEdge, 0, kSliceEdge + middle, h});
    image.DrawPart(dc, RECT{dst.right - kSliceEdge, dst.top, dst.right, dst.bottom},
                   RECT{w - kSliceEdge, 0, w, h});
}

int GetTextPixelWidth(HDC dc, std::u16string_view text) {
    const std::size_t end = text.find_last_not_of(u" \t\r\n");
    text = end == std::u16string_view::npos ? std::u16string_view() : text.substr(0, end + 1);
    SIZE extent{};
    TEXTMETRICW tm{};
    if (!::GetTextExtentPoint32W(dc, text.data(), static_cast<int>(text.size()), &extent) ||
        !::GetTextMetricsW(dc, &tm))
        return 0;
    const int width = extent.cx + tm.tmAveCharWidth;
    return width < 1 ? 0 : width;
}

}  // namespace ondette
