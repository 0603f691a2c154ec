// The chat window's room link bar along its bottom edge (up to three links
// from the room notice), with the tool band and the corner box that the
// window paints beside it. The bar drives the window's own three link labels.
#pragma once

#include <array>
#include <vector>

#include "hosts/ondise/controls/KqUrlLabel.h"
#include "mfc/Dc.h"
#include "ondette/RoomNotice.h"
#include "ondise/ItemListImage.h"

namespace ondette {

constexpr int kMaxRoomLinks = 3;
// The labels' area starts after the "房间主页" caption box.
constexpr int kLinkAreaLeft = 73;
constexpr int kLinkAreaRightMargin = 3;
constexpr int kLinkLabelTop = 22;  // from the client's bottom
constexpr int kLinkLabelHeight = 16;
constexpr COLORREF kLinkBarColour = 0xFFD9AC;

// Where the labels of n links go in a client rectangle, given the text
// widths of the first min(n, 3) labels.
struct ROOM_LINK_PLACES {
    int nMaxWidth = 0;  // per-link maximum, never below 0
    int nGap = 0;       // never below 0
    std::vector<CRect> rects;
};
ROOM_LINK_PLACES PlaceRoomLinks(const CRect& client, int count, const std::vector<int>& textWidths);

// Only web addresses may sit behind a room link; anything else gives none.
std::u16string RoomLinkAddress(std::u16string_view url);

}  // namespace ondette

class CRoomLinkBar {
public:
    // owner: the chat window; labels: its controls 5037, 5038 and 5039. The
    // chat window keeps both alive for as long as this bar.
    CRoomLinkBar(CWnd& owner, const std::array<CKqUrlLabel*, ondette::kMaxRoomLinks>& labels);

    // Reads the tool-band picture (a Windows path).
    void LoadToolBandImage(std::u16string_view path);

    // Room notice 150: puts links 1 to 3 with a text into their labels and
    // shows them, keeps the count and lays the labels out. A notice without
    // links leaves the labels as they were.
    void SetRoomLinks(const STRU_ROOM_NOTICE& notice);
    void LayoutRoomLinks();
    // Painting in the owner's client rectangle, in the window's paint order.
    void DrawToolBand(CDC& dc) const;
    void DrawRoomLinkBar(CDC& dc) const;
    void DrawCornerBox(CDC& dc) const;

    int LinkCount() const { return m_nLinkCount; }
    // The chat window's layout always has the link row.
    bool HasLinkRow() const { return m_bLinkRow; }

private:
    bool LabelsExist() const;
    CRect OwnerClient() const;
    void PaintRoomLinkBar(CDC& dc, const CRect& bar) const;

    CWnd& m_owner;
    std::array<CKqUrlLabel*, ondette::kMaxRoomLinks> m_labels;
    int m_nLinkCount = 0;
    bool m_bLinkRow = true;
    ondise::CItemImage m_imgToolBand;
};
