/*
 * Fills, places and paints a row of room links at the bottom of a window. SetRoomLinks copies a
 * notice's texts and addresses into the labels and stores the count; LayoutRoomLinks then measures
 * those texts and moves the labels to the rectangles that PlaceRoomLinks computes. The paint
 * methods read the owner's client rectangle afresh on each call, so they follow a resize, while
 * the labels stay put until LayoutRoomLinks runs again.
 */
#include "ondette/RoomLinkBar.h"

#include <algorithm>

#include "ondette/SkinDraw.h"
#include "ondise/ChatContentDlg.h"

namespace ondette {

namespace {

// Room link bar.
constexpr int kBarInset = 3;
constexpr int kBarTop = 28;  // from the client's bottom
constexpr int kBottomBand = 40;
// COLORREF holds blue in the high byte and red in the low one, so this is red CB, green E7, blue
// FF: a light blue.
constexpr COLORREF kBarOuterColour = 0xFFE7CB;
constexpr COLORREF kCaptionBoxColour = 0xFFE4C5;
constexpr int kCaptionBoxWidth = 70;
constexpr COLORREF kCaptionColour = 0x473006;
constexpr char16_t kCaption[] = u"房间主页";
// Per link: 5 px of spacing; the area keeps 8 px more.
constexpr int kLinkSpacing = 5;
constexpr int kLinkAreaSlack = 8;

// Tool band and corner box, from the client's edges.
constexpr int kToolBandLeft = 3;
constexpr int kToolBandRight = 5;
constexpr int kToolBandTop = 146;
constexpr int kToolBandBottom = 117;
constexpr COLORREF kCornerBoxColour = 0xFFFFFF;
constexpr int kCornerLeft = 64, kCornerTop = 116, kCornerRight = 4, kCornerBottom = 51;

}  // namespace

ROOM_LINK_PLACES PlaceRoomLinks(const CRect& client, int count,
                                const std::vector<int>& textWidths) {
    ROOM_LINK_PLACES places;
    // Also keeps the division by count below from dividing by zero.
    if (count < 1) return places;
    // With a client from 0 to 400 and 3 links, the area runs from 73 to 397 and each label may
    // take (397 - 15 - 73 - 8) / 3 = 100 px.
    const int areaLeft = client.left + kLinkAreaLeft;
    const int areaRight = client.right - kLinkAreaRightMargin;
    // A narrow window would make both negative: labels then shrink to nothing
    // and start at the area's left edge instead of before it.
    places.nMaxWidth =
        std::max(0, (areaRight - kLinkSpacing * count - areaLeft - kLinkAreaSlack) / count);
    // The count comes from the notice and may exceed the three labels; the size of textWidths is a
    // limit too, so that textWidths[i] stays in range.
    const std::size_t shown =
        std::min({static_cast<std::size_t>(count), static_cast<std::size_t>(kMaxRoomLinks),
                  textWidths.size()});
    std::vector<int> widths;
    int sum = 0;
    for (std::size_t i = 0; i < shown; ++i) {
        // std::clamp needs its upper bound not below the lower one, which the max with 0 above
        // ensures.
        widths.push_back(std::clamp(textWidths[i], 0, places.nMaxWidth));
        sum += widths.back();
    }
    // One gap goes before each link and one after the last, hence count + 1. In the example, three
    // 60 px labels leave (397 - 180 - 73) / 4 = 36, so they start at 109, 205 and 301.
    places.nGap = std::max(0, (areaRight - sum - areaLeft) / (count + 1));
    const int top = client.bottom - kLinkLabelTop;
    int x = areaLeft + places.nGap;
    for (int w : widths) {
        places.rects.emplace_back(x, top, x + w, top + kLinkLabelHeight);
        x += w + places.nGap;
    }
    return places;
}

std::u16string RoomLinkAddress(std::u16string_view url) {
    // An address in which UrlHost finds no host becomes empty; one with a host passes unchanged.
    return UrlHost(url).empty() ? std::u16string() : std::u16string(url);
}

}  // namespace ondette

CRoomLinkBar::CRoomLinkBar(CWnd& owner,
                           const std::array<CKqUrlLabel*, ondette::kMaxRoomLinks>& labels)
    : m_owner(owner), m_labels(labels) {}

void CRoomLinkBar::LoadToolBandImage(std::u16string_view path) {
    m_imgToolBand.Load(path);
}

bool CRoomLinkBar::LabelsExist() const {
    // A single null or destroyed label makes the whole check fail, so callers can use each label
    // without testing it again.
    return std::all_of(m_labels.begin(), m_labels.end(), [](const CKqUrlLabel* label) {
        return label && ::IsWindow(label->GetSafeHwnd());
    });
}

CRect CRoomLinkBar::OwnerClient() const {
    CRect client;
    if (m_owner.GetSafeHwnd()) m_owner.GetClientRect(&client);
    return client;
}

void CRoomLinkBar::SetRoomLinks(const STRU_ROOM_NOTICE& notice) {
    if (notice.wLinkCount == 0 || !notice.pLinks || !LabelsExist()) return;
    m_bLinkRow = true;
    // Caps the index at the number of labels, since wLinkCount can be larger.
    const int shown = std::min<int>(notice.wLinkCount, ondette::kMaxRoomLinks);
    for (int i = 0; i < shown; ++i) {
        const STRU_ROOM_LINK_INFO& link = notice.pLinks[i];
        if (link.strText.IsEmpty()) continue;
        CKqUrlLabel& label = *m_labels[i];
        label.SetWindowText(link.strText);
        label.SetUrl(ondette::RoomLinkAddress(link.strUrl.View()));
        label.ShowWindow(SW_SHOW);
    }
    // Must be stored before the layout, which does nothing while the count is below 1. The full
    // count is kept, not the capped one.
    m_nLinkCount = notice.wLinkCount;
    LayoutRoomLinks();
}

void CRoomLinkBar::LayoutRoomLinks() {
    if (!LabelsExist() || m_nLinkCount < 1) return;
    m_bLinkRow = true;
    const int shown = std::min(m_nLinkCount, ondette::kMaxRoomLinks);
    std::vector<int> widths;
    for (int i = 0; i < shown; ++i) {
        CKqUrlLabel& label = *m_labels[i];
        HDC dc = ::GetDC(label.GetSafeHwnd());
        widths.push_back(ondette::GetTextPixelWidth(dc, label.GetWindowTextString().View()));
        ::ReleaseDC(label.GetSafeHwnd(), dc);
    }
    const ondette::ROOM_LINK_PLACES places =
        ondette::PlaceRoomLinks(OwnerClient(), m_nLinkCount, widths);
    // Runs over the rectangles returned, which number at most three, and not over the stored
    // count.
    for (std::size_t i = 0; i < places.rects.size(); ++i) {
        CKqUrlLabel& label = *m_labels[i];
        label.MoveWindow(places.rects[i]);
        label.SetBkColor(ondette::kLinkBarColour);
        label.SetHandCursor(true);
    }
}

void CRoomLinkBar::DrawRoomLinkBar(CDC& dc) const {
    // For a 400 by 300 client the bar spans 3 to 397 across and 272 to 297 down.
    const CRect client = OwnerClient();
    PaintRoomLinkBar(dc,
                     CRect(client.left + ondette::kBarInset, client.bottom - ondette::kBarTop,
                           client.right - ondette::kBarInset, client.bottom - ondette::kBarInset));
}

void CRoomLinkBar::PaintRoomLinkBar(CDC& dc, const CRect& bar) const {
    using namespace ondette;
    const CRect client = OwnerClient();
    // Painted from back to front: the bottom band, the outer bar, then the same bar shrunk by 1
    // px, which leaves the outer colour as a thin frame.
    dc.FillSolidRect(CRect(client.left, client.bottom - kBottomBand, client.right, client.bottom),
                     kLinkBarColour);
    dc.FillSolidRect(bar, kBarOuterColour);
    dc.FillSolidRect(CRect(bar.left + 1, bar.top + 1, bar.right - 1, bar.bottom - 1),
                     kLinkBarColour);
    CRect caption(bar.left + 1, bar.top + 1, bar.left + 1 + kCaptionBoxWidth, bar.bottom - 1);
    dc.FillSolidRect(caption, kCaptionBoxColour);
    // Transparent mode lets the caption box's fill show behind the text.
    const HDC hdc = dc.GetSafeHdc();
    ::SetBkMode(hdc, TRANSPARENT);
    ::SetTextColor(hdc, kCaptionColour);
    ::DrawTextW(hdc, kCaption, -1, &caption,
                DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_END_ELLIPSIS);
}

void CRoomLinkBar::DrawToolBand(CDC& dc) const {
    using namespace ondette;
    const CRect client = OwnerClient();
    const CRect band(client.left + kToolBandLeft, client.bottom - kToolBandTop,
                     client.right - kToolBandRight, client.bottom - kToolBandBottom);
    DrawThreeSliceImage(dc.GetSafeHdc(), m_imgToolBand, band);
    // Closes the band with a 1 px line directly beneath it; this is drawn even when the picture is
    // not loaded.
    dc.FillSolidRect(CRect(band.left, band.bottom, band.right, band.bottom + 1), kLinkBarColour);
}

void CRoomLinkBar::DrawCornerBox(CDC& dc) const {
    using namespace ondette;
    const CRect client = OwnerClient();
    // The top offset of 116 is the band's 117 less that 1 px line, so the box starts right below
    // it. Change these offsets together.
    dc.FillSolidRect(CRect(client.right - kCornerLeft, client.bottom - kCornerTop,
                           client.right - kCornerRight, client.bottom - kCornerBottom),
                     kCornerBoxColour);
}
