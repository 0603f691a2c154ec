/*
 * Computes where the chat window's parts go from the client rectangle, without moving any window.
 * The one class holds no state: its methods turn the rectangle and the room and split-screen flags
 * into rectangles and points for the caller to apply. Only the lower pane's height travels both
 * ways, as PlacePanes hands back the clamped value. The bottom parts are measured up from r.bottom
 * and the panes start from r.top, so a taller window moves the former and stretches the latter.
 */
#include "ondette/ChatWindowLayout.h"

#include "ondise/ChatDialog.h"

namespace ondette {

namespace {

constexpr int kWhisperX = 10;
constexpr int kWhisperFromBottom = 143;
constexpr int kWhisperWidth = 57;
constexpr int kWhisperHeight = 23;
constexpr int kComboX = 73;
constexpr int kComboFromBottom = 141;
constexpr int kComboWidth = 80;
constexpr int kComboHeight = 18;
constexpr int kToolRowX = 159;
constexpr int kToolRowFromBottom = 144;
constexpr int kToolButtonSize = 24;
constexpr int kToolButtonGap = 6;
// The emotion button, then the rest of the row in this order.
constexpr UINT kToolRow[] = {IDC_BTN_EMOTION, IDC_BTN_FONT,   IDC_BTN_VIEWMENU,
                             IDC_BTN_PHOTO,   IDC_BTN_RECORD, IDC_BTN_AUTOREPLY};
// Gift and wink are never shown; this build has no flower button and no
// whisper check box.
constexpr UINT kHidden[] = {IDC_BTN_GIFT, IDC_BTN_WINK, IDC_BTN_FLOWER, IDC_CHECK_WHISPER};
constexpr int kInputX = 3;
// The input's bottom edge, 116 - 60 = 56 px above the client's, is also the tab strip's top, so
// changing one alone opens a gap or an overlap.
constexpr int kInputFromBottom = 116;
constexpr int kInputHeight = 60;
// Taken off r.right to give a width, not an edge: starting at 3, the input ends at r.right - 60, 3
// px short of the send button.
constexpr int kInputRightMargin = 63;
constexpr int kSendSize = 52;
constexpr int kSendFromRight = 57;
constexpr int kSendFromBottom = 113;
constexpr int kTabStripFromBottom = 56;
constexpr int kTabStripHeight = 21;

// The pane area under the title bar and above the tool band.
constexpr int kPaneMargin = 3;
constexpr int kPaneTop = 29;
constexpr int kRaceTabsHeight = 25;  // the contest tabs' band in contest rooms
constexpr int kRacePaneTop = kPaneTop + kRaceTabsHeight;
constexpr int kPaneAreaFromBottom = 146;
// With kViewHeightCut also taken off, the view ends 142 + 4 = 146 px above the client's bottom,
// level with the pane area.
constexpr int kViewFromBottom = 142;
constexpr int kViewInset = 4;  // the view keeps off the frame on the right
constexpr int kViewWidthCut = 2;
constexpr int kViewHeightCut = 4;
constexpr int kPaneWidthCut = 2;
// Must equal kSplitterHeight, because the splitter fills exactly the band left between the two
// panes.
constexpr int kPaneGap = 4;  // between the public pane and the splitter
constexpr int kSplitterHeight = 4;
constexpr int kSplitterRange = 60;
constexpr int kRaceTabsX = 2;
constexpr int kRaceTabsRightMargin = 7;
// The contest window's right edge where split screen is on / off.
constexpr int kRaceTrimSplit = 1;
constexpr int kRaceLayoutTrim = 4;
constexpr int kRaceMoveTrim = 3;
constexpr int kFontBarX = 5;
constexpr int kFontBarFromBottom = 176;

CRect At(int x, int y, int width, int height) {
    return CRect(x, y, x + width, y + height);
}

class COlderChatLayout final : public ondise::IChatLayoutRule {
public:
    ondise::BOTTOM_PLACES PlaceBottom(const CRect& r) const override {
        ondise::BOTTOM_PLACES places;
        places.whisper =
            At(kWhisperX, r.bottom - kWhisperFromBottom, kWhisperWidth, kWhisperHeight);
        places.combo = At(kComboX, r.bottom - kComboFromBottom, kComboWidth, kComboHeight);
        // The step is 24 + 6 = 30, so the six buttons start at 159, 189, 219, 249, 279 and 309
        // whatever the window's width.
        int x = kToolRowX;
        for (UINT id : kToolRow) {
            places.tools.emplace_back(
                id, At(x, r.bottom - kToolRowFromBottom, kToolButtonSize, kToolButtonSize));
            x += kToolButtonSize + kToolButtonGap;
        }
        places.hidden.assign(std::begin(kHidden), std::end(kHidden));
        places.input =
            At(kInputX, r.bottom - kInputFromBottom, r.right - kInputRightMargin, kInputHeight);
        places.send =
            At(r.right - kSendFromRight, r.bottom - kSendFromBottom, kSendSize, kSendSize);
        places.tabStrip =
            At(r.left + 1, r.bottom - kTabStripFromBottom, r.right - r.left - 2, kTabStripHeight);
        return places;
    }

    CRect PlaceChatView(const CRect& r, bool isPublic, bool raceRoom,
                        bool splitScreen) const override {
        // Only a contest room's public view starts below the tabs and skips the right inset. In a
        // 400 by 500 client at (0, 0) without split screen it is 395 by 300 at (3, 54), against
        // 391 by 325 at (3, 29) in an ordinary room.
        const bool racePublic = isPublic && raceRoom;
        const int left = r.left + kPaneMargin;
        const int top = r.top + (racePublic ? kRacePaneTop : kPaneTop);
        const int bottom = r.bottom - kViewFromBottom;
        int right = (splitScreen || !isPublic) ? r.right - kPaneMargin : r.right;
        if (!racePublic) right -= kViewInset;
        return At(left, top, right - left - kViewWidthCut, bottom - top - kViewHeightCut);
    }

    ondise::PANE_PLACES PlacePanes(const CRect& r, bool raceRoom, int& h) const override {
        const CRect area(r.left + kPaneMargin, r.top + kPaneTop, r.right - kPaneMargin,
                         r.bottom - kPaneAreaFromBottom);
        ondise::PANE_PLACES places;
        places.nSplitterMin = area.top + kSplitterRange;
        places.nSplitterMax = area.bottom - kSplitterRange;
        // Clamped first, since the places below derive from h, and the caller keeps the value
        // used. In a 400 by 500 client the area runs from y 29 to 354, so a final h of 100 puts
        // the splitter at 250 to 254.
        h = ondise::ClampLowerPaneHeight(h, area.Height());
        const int lowerTop = area.bottom - h;
        const int width = area.Width();
        // The tabs' band comes off the height as well as the top, so the pane still ends at the
        // splitter in a contest room.
        places.publicPane = raceRoom ? At(area.left, area.top + kRaceTabsHeight, width,
                                          lowerTop - area.top - kPaneGap - kRaceTabsHeight)
                                     : At(area.left, area.top, width - kPaneWidthCut,
                                          lowerTop - area.top - kPaneGap);
        places.lowerPane = At(area.left, lowerTop, width - kPaneWidthCut, h);
        places.splitter =
            At(area.left, lowerTop - kSplitterHeight, width - kPaneWidthCut, kSplitterHeight);
        return places;
    }

    CRect PlaceRaceTabs(const CRect& r) const override {
        return At(r.left + kRaceTabsX, r.top + kPaneTop, r.right - kRaceTabsRightMargin,
                  kRaceTabsHeight);
    }

    ondise::RACE_VIEW_PLACE PlaceRaceView(bool raceRoom, bool splitScreen) const override {
        return {POINT{kPaneMargin, raceRoom ? kRacePaneTop : kPaneTop},
                splitScreen ? kRaceTrimSplit : kRaceLayoutTrim,
                splitScreen ? kRaceTrimSplit : kRaceMoveTrim};
    }

    POINT FontBarOrigin(const CRect& r) const override {
        return POINT{kFontBarX, r.bottom - kFontBarFromBottom};
    }
};

}  // namespace

const ondise::IChatLayoutRule& OlderChatLayout() {
    static const COlderChatLayout layout;
    return layout;
}

}  // namespace ondette
