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
constexpr int kInputFromBottom = 116;
constexpr int kInputHeight = 60;
constexpr int kInputRightMargin = 63;
constexpr int kSendSize = 52;
constexpr int kSendFromRight = 57;
constexpr int kSendFromBottom = 113;
constexpr int kTabStripFromBottom = 56;
constexpr int kTabStripHeight = 21;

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
};

}  // namespace

const ondise::IChatLayoutRule& OlderChatLayout() {
    static const COlderChatLayout layout;
    return layout;
}

}  // namespace ondette
