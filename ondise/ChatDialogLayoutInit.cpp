// The chat window's set-up (OnInitDialog), in the order the window relies on:
// the controls are bound and skinned, laid out, the panes are created, and
// the splitter, combo, tooltips and link labels follow.
#include <iterator>

#include "ondise/ChatDialog.h"
#include "ondise/ChatWindowProfile.h"
#include "ondise/RoomData.h"
#include "ondise/VariantProfile.h"

namespace {

// A COLORREF reads 0x00BBGGRR, so 0xFFEBC8 is blue FF, green EB and red C8: a light blue, not the
// cream it would be as an RGB value.
constexpr COLORREF kTabStripBack = 0xFFEBC8;
constexpr COLORREF kToolRowColour = 0xFFD69E;
constexpr COLORREF kSplitterFirstColour = 0xF3E2CD;
constexpr COLORREF kSplitterColour = 0xEAA95C;
constexpr int kSplitterStyle = 2;
constexpr int kTargetDropWidth = 135;
constexpr LONG kInputLimit = 70;
// Character heights are given in twips, twenty to the point, so 220 is an 11 point font.
constexpr LONG kInputFontTwips = 220;
constexpr const char16_t* kInputFontFace = u"宋体";

}  // namespace

BOOL CChatDialog::OnInitDialog() {
    // A window without a skin gets the plain dialog's set-up from its base.
    CQZBaseDialog::OnInitDialog();
    m_TabCtrl.InitTooltip();
    m_TabCtrl.SetEnabledDBClickClosed(TRUE);
    if (ondise::ChatWindow().bTabStripBackColour) m_TabCtrl.SetBkColor(kTabStripBack);

    m_InputEdit.m_bKeepPastedText = true;
    m_InputEdit.DrawImage();
    m_InputEdit.Init();

    // This runs before the layout steps, so they place buttons that already have their images.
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
    // With dwEffects at 0, the four style bits in the mask switch bold, italic, underline and
    // strikeout off instead of leaving them as they are.
    cf.dwEffects = 0;
    cf.yHeight = kInputFontTwips;
    cf.crTextColor = 0;
    // The + 1 copies the terminating zero too: the two characters of the face name make three code
    // units, well within szFaceName.
    std::char_traits<char16_t>::copy(cf.szFaceName, kInputFontFace,
                                     std::char_traits<char16_t>::length(kInputFontFace) + 1);
    m_InputEdit.SetDefaultCharFormat(cf);

    InitTargetList();
    CreatePanes();
    LayoutTabPages();

    m_InputEdit.SetBaseLimit(kInputLimit);
    // EM_EXLIMITTEXT takes the limit in lParam, and wParam stays 0. The same 70 goes to all three
    // calls, so change them together through kInputLimit.
    m_InputEdit.SendMessage(EM_EXLIMITTEXT, 0, kInputLimit);
    m_InputEdit.LimitText(kInputLimit);

    UpdateWhisperCheck(CurrentTab());

    CreateSplitter();

    m_TargetCombo.SetWindowText(u"");
    m_TargetCombo.SetDroppedWidth(kTargetDropWidth);
    m_TargetCombo.EnableWindow(FALSE);

    SetUpTooltipsAndColours();
    // CreateSplitter gave the line its first colour. This replaces it, so it has to come after
    // that call.
    m_Splitter.m_crLineColor = kSplitterColour;

    for (CKqUrlLabel& label : m_LinkLabels) {
        label.ShowWindow(SW_HIDE);
        label.SetEndEllipsis(true);
    }

    // The mode is read right before IsRaceRoom is asked, as in OnSize.
    ReadRoomMode();
    if (IsRaceRoom()) {
        SkinRaceTabs();
        MoveRaceView();
    }
    // The shell is made last, so its own OnInitDialog finds the controls, panes and splitter in
    // place. A shell that is already there is kept, and a build without a factory goes on without
    // one.
    if (!m_pShell && ondise::Profile().MakeChatShell)
        m_pShell = ondise::Profile().MakeChatShell(*this);
    if (m_pShell) m_pShell->OnInitDialog();
    // TRUE lets the dialog manager set the focus to the first control itself.
    return TRUE;
}

// The send, emotion, wink and gift images stay with the window; the others
// are released once their button took them.
void CChatDialog::SetUpButtonImages() {
    const ondise::CHAT_WINDOW_PROFILE& window = ondise::ChatWindow();
    for (const ondise::SKINNED_BUTTON& skin : window.buttonSkins) {
        // The result is used at once, so each id in the skin table must be one that Button can
        // resolve.
        CKqButton* button = Button(skin.id);
        auto image = std::make_unique<CSkinImage>(SkinPath(skin.file));
        button->SetImage(image.get());
        if (skin.textRight) button->SetTextDirection(CKqButton::kTextRight);
        if (skin.transparent) button->SetTransparent(true);
        if (skin.enabled) button->SetEnabledButton(true);
        // The value has three states: negative leaves the button as it is, 0 releases it and a
        // positive value presses it.
        if (skin.down >= 0) button->Down(skin.down != 0);
        // Moving the unique_ptr does not move the image, so the pointer given to SetImage still
        // holds for a kept image. An image that is not kept is freed at the end of this pass.
        if (std::unique_ptr<CSkinImage>* kept = KeptImage(skin.id)) *kept = std::move(image);
    }
    m_btnUnused.ShowWindow(SW_HIDE);
    if (window.pszButtonBackImage) {
        // One image serves all the listed buttons, so the window owns it beyond this call.
        m_imgButtonBack = std::make_unique<CSkinImage>(SkinPath(window.pszButtonBackImage));
        for (UINT id : window.backImageButtons) Button(id)->SetBkImage(m_imgButtonBack.get());
    }
    if (window.pszComboBackImage) m_imgComboBack = CSkinImage(SkinPath(window.pszComboBackImage));
    if (window.pszComboItemImage) m_imgComboItem = CSkinImage(SkinPath(window.pszComboItemImage));
    if (m_chkWhisper.GetSafeHwnd()) m_chkWhisper.m_crBackColor = kToolRowColour;
}

// Returns the address of the owning member, so that the caller can move an image into it, or null
// for a button whose image is not kept.
std::unique_ptr<CSkinImage>* CChatDialog::KeptImage(UINT id) {
    switch (id) {
        case IDC_BTN_SEND:
            return &m_imgSend;
        case IDC_BTN_EMOTION:
            return &m_imgEmotion;
        case IDC_BTN_WINK:
            return &m_imgWink;
        case IDC_BTN_GIFT:
            return &m_imgGift;
        default:
            return nullptr;
    }
}

void CChatDialog::SetUpTooltipsAndColours() {
    const ondise::CHAT_WINDOW_PROFILE& window = ondise::ChatWindow();
    for (const ondise::SKINNED_TIP& tip : window.tooltips) Button(tip.id)->EnabledToolTip(tip.text);
    for (UINT id : window.toolRowButtons) Button(id)->SetBackColor(window.crToolRow);
    m_btnSend.SetBackColor(window.crSendBack);
    // Reads the state from the public pane, so CreatePanes must have run before.
    m_bAutoScroll = m_PublicPane.IsAutoScroll() ? 1 : 0;
}

// Both panes are children of the window; the private one shows the whispers
// while split screen is on.
void CChatDialog::CreatePanes() {
    for (CChatContentDlg* pane : {&m_PrivatePane, &m_PublicPane}) {
        // A pane that already has its window is left alone, so a second call creates nothing
        // twice.
        if (pane->GetSafeHwnd()) continue;
        // Owner and settings are set first, so the pane has them while its window is being
        // created.
        pane->SetOwner(this);
        pane->SetSettings(m_viewSettings);
        pane->Create(m_hWnd);
    }
}

void CChatDialog::CreateSplitter() {
    if (m_Splitter.GetSafeHwnd()) return;
    // The empty rectangle gives the splitter no area until it is placed.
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
    // The shell is called twice: with the new width before the input is laid out, and here, after
    // the window's own controls have their places.
    if (m_pShell) m_pShell->LayoutBottomParts();
    PlaceFontBar();
    ReadRoomMode();
    if (IsRaceRoom()) {
        SkinRaceTabs();
        MoveRaceView();
    }
    // The whole client area is redrawn because OnPaint measures from the right and bottom edges.
    // The tool row, for example, runs from 111 to 85 pixels above the bottom and moves with each
    // change of height.
    Invalidate(TRUE);
}

void CChatDialog::OnShowWindow(BOOL, UINT) {
    if (CurrentTab() == 0) UpdateWhisperCheck(0);
}
