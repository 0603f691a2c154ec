// The chat window's set-up (OnInitDialog), in the order the window relies on:
// the controls are bound and skinned, laid out, the panes are created, and
// the splitter, combo, tooltips and link labels follow.
#include <iterator>

#include "ondise/ChatDialog.h"
#include "ondise/RoomData.h"
#include "ondise/VariantProfile.h"

namespace {

constexpr COLORREF kTabStripBack = 0xFFEBC8;
constexpr COLORREF kToolRowColour = 0xFFD69E;
constexpr COLORREF kSendButtonBack = 0xFFFBF4;
constexpr COLORREF kSplitterFirstColour = 0xF3E2CD;
constexpr COLORREF kSplitterColour = 0xEAA95C;
constexpr int kSplitterStyle = 2;
constexpr int kTargetDropWidth = 135;
constexpr LONG kInputLimit = 70;
constexpr LONG kInputFontTwips = 220;
constexpr const char16_t* kInputFontFace = u"宋体";

struct BUTTON_TIP {
    UINT id;
    const char16_t* text;
};
constexpr BUTTON_TIP kToolTips[] = {
    {IDC_BTN_EMOTION, u"表情"}, {IDC_BTN_GIFT, u"送礼"},       {IDC_BTN_WINK, u"动漫传情"},
    {IDC_BTN_FONT, u"字体"},    {IDC_BTN_WHISPER, u"悄悄话"},  {IDC_BTN_VIEWMENU, u"屏控"},
    {IDC_BTN_PHOTO, u"相册"},   {IDC_BTN_RECORD, u"录制文本"}, {IDC_BTN_AUTOREPLY, u"自动回复"},
    {IDC_BTN_FLOWER, u"献花"},
};
// The ten buttons of the tool row, which share its colour.
constexpr UINT kToolRowButtons[] = {
    IDC_BTN_EMOTION,  IDC_BTN_GIFT,    IDC_BTN_WINK,      IDC_BTN_FONT,   IDC_BTN_PHOTO,
    IDC_BTN_VIEWMENU, IDC_BTN_WHISPER, IDC_BTN_AUTOREPLY, IDC_BTN_RECORD, IDC_BTN_FLOWER};

// What one skinned button of the set-up gets besides its picture.
struct BUTTON_SKIN {
    UINT id;
    const char16_t* file;
    bool transparent;
    bool textRight;  // text direction 4
    bool enabled;    // the skin's enabled state
};
// The buttons whose image the window does not keep, in the set-up's order.
constexpr BUTTON_SKIN kReleasedSkins[] = {
    {IDC_BTN_FLOWER, u"flower.png", true, false, false},
    {IDC_BTN_FONT, u"font.png", true, true, true},
    {IDC_BTN_PHOTO, u"btn_photo.png", true, true, true},
    {IDC_BTN_WHISPER, u"prichat.png", true, true, true},
    {IDC_BTN_VIEWMENU, u"btn_consrc.png", true, true, true},
    {IDC_BTN_RECORD, u"btn_savetxt.png", true, true, true},
};

}  // namespace

BOOL CChatDialog::OnInitDialog() {
    // A window without a skin gets the plain dialog's set-up from its base.
    CQZBaseDialog::OnInitDialog();
    m_TabCtrl.InitTooltip();
    m_TabCtrl.SetEnabledDBClickClosed(TRUE);
    m_TabCtrl.SetBkColor(kTabStripBack);

    m_InputEdit.m_bKeepPastedText = true;
    m_InputEdit.DrawImage();
    m_InputEdit.Init();

    SetUpButtonImages();

    LayoutToolBar();
    const CSkinImage moreTabs(SkinPath(u"chat_tab_more.png"));
    m_TabCtrl.SetFirstTabImage(&moreTabs);
    LayoutTabStrip();
    LayoutInput();

    m_InputEdit.SetDefImage(SkinPath(u"DefaultEmotion.GIF"));
    CreateFontBar();

    CHARFORMAT2W cf;
    cf.dwMask =
        CFM_BOLD | CFM_ITALIC | CFM_UNDERLINE | CFM_STRIKEOUT | CFM_SIZE | CFM_COLOR | CFM_FACE;
    cf.dwEffects = 0;
    cf.yHeight = kInputFontTwips;
    cf.crTextColor = 0;
    std::char_traits<char16_t>::copy(cf.szFaceName, kInputFontFace,
                                     std::char_traits<char16_t>::length(kInputFontFace) + 1);
    m_InputEdit.SetDefaultCharFormat(cf);

    // Where the toggle is the whisper control it is shown (it starts pressed).
    if (ondise::Profile().bWhisperToggle && m_btnWhisper.GetSafeHwnd())
        m_btnWhisper.ShowWindow(SW_SHOW);
    InitTargetList();
    CreatePanes();
    LayoutTabPages();

    m_InputEdit.SetBaseLimit(kInputLimit);
    m_InputEdit.SendMessage(EM_EXLIMITTEXT, 0, kInputLimit);
    m_InputEdit.LimitText(kInputLimit);

    UpdateWhisperCheck(CurrentTab());

    CreateSplitter();

    m_TargetCombo.SetWindowText(u"");
    m_TargetCombo.SetDroppedWidth(kTargetDropWidth);
    m_TargetCombo.EnableWindow(FALSE);

    SetUpTooltipsAndColours();
    m_Splitter.m_crLineColor = kSplitterColour;

    for (CKqUrlLabel& label : m_LinkLabels) {
        label.ShowWindow(SW_HIDE);
        label.SetEndEllipsis(true);
    }

    ReadRoomMode();
    if (IsRaceRoom()) {
        SkinRaceTabs();
        MoveRaceView();
    }
    if (!m_pShell && ondise::Profile().MakeChatShell)
        m_pShell = ondise::Profile().MakeChatShell(*this);
    if (m_pShell) m_pShell->OnInitDialog();
    return TRUE;
}

// The send, emotion, wink and gift images stay with the window; the others
// are released once their button took them.
void CChatDialog::SetUpButtonImages() {
    m_imgSend = std::make_unique<CSkinImage>(SkinPath(u"btn_send.png"));
    m_btnSend.SetImage(m_imgSend.get());
    m_imgEmotion = std::make_unique<CSkinImage>(SkinPath(u"btn_emotion.png"));
    m_btnEmotion.SetImage(m_imgEmotion.get());
    m_btnEmotion.SetTextDirection(CKqButton::kTextRight);
    m_imgWink = std::make_unique<CSkinImage>(SkinPath(u"btn_love.png"));
    m_btnWink.SetImage(m_imgWink.get());
    m_btnWink.SetTextDirection(CKqButton::kTextRight);
    m_btnWink.SetTransparent(true);
    m_imgGift = std::make_unique<CSkinImage>(SkinPath(u"btn_gift.png"));
    m_btnGift.SetImage(m_imgGift.get());
    m_btnGift.SetTextDirection(CKqButton::kTextRight);
    m_btnGift.SetTransparent(true);

    for (const BUTTON_SKIN& skin : kReleasedSkins) {
        CKqButton* button = Button(skin.id);
        const CSkinImage image(SkinPath(skin.file));
        button->SetImage(&image);
        button->SetTransparent(skin.transparent);
        if (skin.textRight) button->SetTextDirection(CKqButton::kTextRight);
        if (skin.enabled) button->SetEnabledButton(true);
    }
    m_btnWhisper.Down(true);
    m_btnRecord.Down(false);
    m_btnUnused.ShowWindow(SW_HIDE);
    const CSkinImage autoReply(SkinPath(u"btn_AutoChat.png"));
    m_btnAutoReply.SetImage(&autoReply);
    m_btnAutoReply.SetTransparent(true);
    m_btnAutoReply.SetTextDirection(CKqButton::kTextRight);
    m_btnAutoReply.SetEnabledButton(true);
    m_chkWhisper.m_crBackColor = kToolRowColour;
}

void CChatDialog::SetUpTooltipsAndColours() {
    for (const BUTTON_TIP& tip : kToolTips) Button(tip.id)->EnabledToolTip(tip.text);
    for (UINT id : kToolRowButtons) Button(id)->SetBackColor(kToolRowColour);
    m_btnSend.SetBackColor(kSendButtonBack);
    m_bAutoScroll = m_PublicPane.IsAutoScroll() ? 1 : 0;
}

// Both panes are children of the window; the private one shows the whispers
// while split screen is on.
void CChatDialog::CreatePanes() {
    for (CChatContentDlg* pane : {&m_PrivatePane, &m_PublicPane}) {
        if (pane->GetSafeHwnd()) continue;
        pane->SetOwner(this);
        pane->Create(m_hWnd);
    }
}

void CChatDialog::CreateSplitter() {
    if (m_Splitter.GetSafeHwnd()) return;
    m_Splitter.Create(WS_CHILD | WS_VISIBLE, RECT{}, this, IDC_SPLITTER);
    m_Splitter.m_crLineColor = kSplitterFirstColour;
    m_Splitter.SetStyle(kSplitterStyle);
}

// A build's own parts take their places between the show-room build's steps.
void CChatDialog::OnSize(UINT, int cx, int) {
    LayoutTabStrip();
    if (m_pShell) m_pShell->OnSize(cx);
    LayoutInput();
    LayoutToolBar();
    LayoutTabPages();
    if (m_pShell) m_pShell->LayoutBottomParts();
    PlaceFontBar();
    ReadRoomMode();
    if (IsRaceRoom()) {
        SkinRaceTabs();
        MoveRaceView();
    }
    Invalidate(TRUE);
}

void CChatDialog::OnShowWindow(BOOL, UINT) {
    if (CurrentTab() == 0) UpdateWhisperCheck(0);
}
