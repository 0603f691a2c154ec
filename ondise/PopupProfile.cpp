/*
 * Holds the constant popup settings of one build, which the popups read through Popups().
 */
#include "ondise/PopupProfile.h"

#include "ondise/ImageListCtrl.h"
#include "ondise/PickerPaint.h"

namespace ondise {

namespace {
// The second fill starts one pixel further in, so the first stays visible as a one-pixel border.
constexpr COLORREF kFontBarFills[] = {0xFFC779, 0xFFEBC8};
}  // namespace

// The face list offset makes a list 260 - 110 = 150 pixels wide and 298 high, whose bottom lies on
// the strip's top edge.
const POPUP_PROFILE kOndisePopups = {
    .crPickerBackground = kPickerBackground,
    .crGridBackground = kGridBackground,
    .bGridClickGuard = true,
    .bGridRepaintsHover = false,
    .MakeEmotionPicker = nullptr,
    .RegisterOwnTemplates = nullptr,
    .crFontBoxBackground = 0xFFFBF4,
    .fontBarFills = kFontBarFills,
    .bFontListsPaint = true,
    .rcFaceListOffset = {110, -298, 260, 0},
    .rcSizeListOffset = {273, -120, 323, 0},
    .bFontListGuard = true,
    .bFontListFocusesStrip = true,
    .bFontListSizedOnSize = true,
    .crMenuRowBackground = 0xFFEBC8,
    .bPaletteBackground = true,
    .bColorDialogParented = true,
    .pszDefaultReply = u"您好，我暂时离开一会儿，稍后会和您联系。",
    .pszReplyEditorClass = u"RichEdit20A",
    .pszReplyEmotionButton = u"选择表情",
    .crReplyListBackground = 0xFFFBF4,
    .bReplySizedAndCentred = true,
    .bReplyRefreshesFrame = true,
};

}  // namespace ondise
