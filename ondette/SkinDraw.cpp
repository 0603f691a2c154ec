/*
 * Draws a sliced skin image and measures caption text through GDI.
 */
#include "ondette/SkinDraw.h"

namespace ondette {

void DrawThreeSliceImage(HDC dc, const ondise::CItemImage& image, const RECT& dst) {
    if (!dc || !image.IsLoaded()) return;
    image.DrawThreeSlice(dc, dst, kSliceEdge);
}

int GetTextPixelWidth(HDC dc, std::u16string_view text) {
    const std::size_t end = text.find_last_not_of(u" \t\r\n");
    text = end == std::u16string_view::npos ? std::u16string_view() : text.substr(0, end + 1);
    SIZE extent{};
    TEXTMETRICW tm{};
    if (!::GetTextExtentPoint32W(dc, text.data(), static_cast<int>(text.size()), &extent) ||
        !::GetTextMetricsW(dc, &tm))
        return 0;
    // The extra average character leaves slack around the caption: an extent of 40 px and an
    // average of 6 give 46.
    const int width = extent.cx + tm.tmAveCharWidth;
    return width < 1 ? 0 : width;
}

}  // namespace ondette
