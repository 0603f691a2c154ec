// The chat window's private messages from its own controls, the host and the
// worker thread, its tool-row buttons, its timers and the popups' toggle.
#include <string>

#include "hosts/ondise/MsgIds.h"
#include "hosts/ondise/controls/KqMenu.h"
#include "ondise/ChatDialog.h"
#include "ondise/ChatWindowProfile.h"
#include "ondise/RoomData.h"
#include "win32/Files.h"
#include "win32/Shell.h"

namespace {

constexpr UINT kMsgModalBegin = 1227;
constexpr UINT kMsgModalEnd = 1228;
constexpr UINT kMsgCharFormat = 1324;
constexpr UINT kMsgVideoHelp = 1468;
constexpr UINT kMsgCopyRoomAddress = 1469;
constexpr UINT kMsgAutoReplyClosed = CDlgAutoReply::kMsgAutoReplyOff;
constexpr UINT kMsgEndPickers = 2138;
constexpr UINT kMsgHidePopups = 2147;
constexpr UINT kMsgMembershipPage = 4026;
constexpr UINT kMsgHallName = 11025;
constexpr UINT kMsgTogglePopups = WM_USER + 1111;
constexpr UINT kMsgTogglePopupsAndFocus = WM_USER + 1112;
constexpr UINT kMsgPlaceFontBar = WM_USER + 1113;
constexpr UINT kMsgUserPathChanged = WM_USER + 1022;
// A bit within lParam, to be tested with a mask and not by comparing the whole value.
constexpr LPARAM kBackgroundChanged = 0x400;
constexpr WORD kCmdNothing1 = 32771;
constexpr WORD kCmdNothing2 = 32772;

constexpr UINT_PTR kFocusTimer = 100;
constexpr UINT_PTR kPickerGuardTimer = 102;
// SW_SHOW is not zero, so a popup state of 0 can stand for "do not bring it back".
constexpr int kPopupRestore = SW_SHOW;

constexpr int kReportFont = 28;
constexpr int kReportPicFolder = 30;
constexpr int kReportRecord = 31;
constexpr int kReportAutoReply = 32;

const char16_t kRoomEntryPath[] = u"room_entry1.jsp?hall_id=";
const char16_t kAddressCopied[] = u"已将房间URL地址成功复制到系统剪切板中。";
const char16_t kPicFolder[] = u"pic";

// A stored handle can outlast its window, so IsWindow is asked as well.
bool HasWindow(const CWnd* wnd) {
    return wnd && wnd->GetSafeHwnd() && ::IsWindow(wnd->GetSafeHwnd());
}

// std::to_string gives only ASCII digits and a minus sign, so each char can be widened by itself.
std::u16string Decimal(long long n) {
    const std::string digits = std::to_string(n);
    return std::u16string(digits.begin(), digits.end());
}

}  // namespace

// Tries to open the file with share mode 0, which fails while another handle is open on it. A file
// that does not exist is not in use. Other failures to open, such as denied access, count as in
// use.
bool IsFileInUse(const std::u16string& path) {
    if (::GetFileAttributesW(path.c_str()) == INVALID_FILE_ATTRIBUTES) return false;
    HANDLE file = ::CreateFileW(path.c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr,
                                OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) return true;
    ::CloseHandle(file);
    return false;
}

// The private messages are looked at first, and each message then goes on to CDialog, whose result
// is returned. OnPrivateMessage can therefore neither stop a message nor answer it.
LRESULT CChatDialog::WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) {
    OnPrivateMessage(msg, wParam, lParam);
    return CDialog::WindowProc(msg, wParam, lParam);
}

void CChatDialog::OnPrivateMessage(UINT msg, WPARAM wParam, LPARAM lParam) {
    switch (msg) {
        case kMsgModalBegin:
            NotifyModal(MSG_MODAL_OPEN, lParam);
            return;
        case kMsgModalEnd:
            NotifyModal(MSG_MODAL_CLOSE, lParam);
            return;
        case kMsgCharFormat:
            if (lParam)
                m_InputEdit.SetSelectionCharFormat(*reinterpret_cast<const CHARFORMAT2W*>(lParam));
            return;
        case kMsgVideoHelp: {
            STRU_CHANNEL_MSG block;
            block.wMsgID = MSG_3015;
            SendBlockToHost(&block);
            return;
        }
        case kMsgCopyRoomAddress:
            CopyRoomAddress();
            return;
        // OnPickerItemPicked sends this with SendMessageW, so the pick behind lParam only has to
        // live until the handler returns.
        case kMsgPickedItem:
            OnPickedItemMessage(static_cast<char>(wParam),
                                reinterpret_cast<const STRU_ITEM_PICK*>(lParam));
            return;
        case kMsgAutoReplyClosed:
            // The button and the flag follow the editor, which closed without a click on the
            // button.
            m_btnAutoReply.Down(false);
            ClearAutoReplyFlag();
            return;
        case kMsgEndPickers:
            EndPickers();
            return;
        case kMsgHidePopups:
            // Builds whose profile leaves bHostPopupMessages off ignore this message and the next.
            if (ondise::ChatWindow().bHostPopupMessages) HidePopups();
            return;
        case kMsgMembershipPage:
            if (ondise::ChatWindow().bHostPopupMessages) OpenMembershipPage();
            return;
        case kMsgHallName:
            SendHallName();
            return;
        default:
            return;
    }
}

// TRUE means that the message was handled and *result holds its answer. With FALSE, *result is
// left untouched and must not be used.
BOOL CChatDialog::OnPopupMessage(UINT msg, WPARAM wParam, LPARAM lParam, LRESULT* result) {
    switch (msg) {
        case kMsgTogglePopups:
            TogglePopups(static_cast<int>(wParam));
            *result = 0;
            return TRUE;
        case kMsgTogglePopupsAndFocus:
            TogglePopups(static_cast<int>(wParam));
            // Flips between 0 and 1 with each message, whatever the popups did, so the host has to
            // send these messages in pairs to end where it began.
            m_nFocusBlock = m_nFocusBlock == 0 ? 1 : 0;
            *result = 0;
            return TRUE;
        case kMsgPlaceFontBar:
            if (HasWindow(FontBarWnd())) PlaceFontBar();
            *result = 0;
            return TRUE;
        case kMsgUserPathChanged:
            // With the notice switched off, the message counts as not handled.
            if (!ondise::ChatWindow().bUserPathNotice) return FALSE;
            // The new path is stored before the background is refreshed.
            if (CConfigInfo* config = ondise::Config()) config->SetUserPath(GetUserPath().c_str());
            // An lParam of 0x401 has the bit set and refreshes the background, while 0x3FF does
            // not.
            if (lParam & kBackgroundChanged) UpdateRoomBackground();
            *result = 1;
            return TRUE;
        case ondise::kMsgItemPicked:
            OnPickerItemPicked(wParam, lParam);
            *result = 0;
            return TRUE;
        case WM_INITMENU:
            *result = DefWindowProc(msg, wParam, lParam);
            // The hook goes in after the default handling of WM_INITMENU. For WM_CONTEXTMENU it is
            // taken out before the default handling, so that handling runs without it.
            CKqMenuWndHook::InstallHook();
            return TRUE;
        case WM_CONTEXTMENU:
            CKqMenuWndHook::UnInstallHook();
            *result = DefWindowProc(msg, wParam, lParam);
            return TRUE;
        default:
            return FALSE;
    }
}

// Tool-row buttons and menu commands that do nothing.
bool CChatDialog::OnToolCommand(WORD id) {
    switch (id) {
        // These three share OnPickerButton and with it one guard.
        case IDC_BTN_EMOTION:
        case IDC_BTN_GIFT:
        case IDC_BTN_WINK:
            OnPickerButton(id);
            return true;
        case IDC_BTN_FONT:
            OnBnClickedButtonFont();
            return true;
        case IDC_BTN_VIEWMENU:
            OnBnClickedButtonViewMenu();
            return true;
        case IDC_BTN_PHOTO:
            OnBnClickedButtonPicFolder();
            return true;
        case IDC_BTN_RECORD:
            OnBnClickedButtonRecord();
            return true;
        case IDC_BTN_AUTOREPLY:
            OnBnClickedButtonAutoReply();
            return true;
        // Claimed as handled although nothing happens, so the caller does not look further for a
        // handler.
        case kCmdNothing1:
        case kCmdNothing2:
            return true;
        default:
            return false;
    }
}

void CChatDialog::NotifyModal(WORD id, LPARAM lParam) {
    if (!m_pModule) return;
    STRU_CHANNEL_MSG block;
    block.wMsgID = id;
    // The value of lParam travels in the pointer field unchanged, and nothing here dereferences
    // it.
    block.pData = reinterpret_cast<void*>(lParam);
    m_pModule->SendToHost(-1, -1, &block);
}

void CChatDialog::CopyRoomAddress() {
    // For room 123 the address ends in "hall_id=123".
    const std::u16string address =
        m_strRoomEntryHost.Str() + kRoomEntryPath + Decimal(ondise::RoomId());
    // The line tells of a copy; it shows only when the clipboard took the text.
    if (!plat::SetClipboardText(address)) return;
    AddChatLine(kLineHint, 0, 0, CString(), CString(), kAddressCopied);
}

void CChatDialog::OpenMembershipPage() {
    // The host reads the name during the call.
    STRU_CHANNEL_MSG block;
    block.wMsgID = MSG_OPEN_URL;
    const std::u16string host = m_strMembershipHost.Str();
    block.pData = const_cast<char16_t*>(host.c_str());
    Command(&block);
}

void CChatDialog::SendHallName() {
    CRoomInfo* room = ondise::Room();
    // Without a room the message still goes out, with a pointer to an empty string instead of
    // null. The local string keeps that memory alive until the call returns.
    const std::u16string hall = room ? room->GetHallName().Str() : std::u16string();
    STRU_CHANNEL_MSG block;
    block.wMsgID = MSG_HALL_NAME;
    block.pData = const_cast<char16_t*>(hall.c_str());
    SendBlockToHost(&block);
}

void CChatDialog::ClearAutoReplyFlag() {
    if (CConfigInfo* config = ondise::Config()) config->byte12 = 0;
}

// Hides for good: the states go to 0, so a later TogglePopups does not bring these popups back. A
// popup that TogglePopups has already hidden is not visible, so it is passed over and keeps its
// state.
void CChatDialog::HidePopups() {
    CWnd* fontBar = FontBarWnd();
    if (HasWindow(fontBar) && fontBar->IsWindowVisible()) {
        fontBar->ShowWindow(SW_HIDE);
        m_nFontBarState = 0;
    }
    CWnd* editor = AutoReplyWnd();
    if (HasWindow(editor) && editor->IsWindowVisible()) {
        editor->ShowWindow(SW_HIDE);
        m_btnAutoReply.Down(false);
        m_nAutoReplyState = 0;
    }
}

// Hides the popups for the host (flag 0: hidden in any case) and shows them
// again as they were.
void CChatDialog::TogglePopups(int flag) {
    CWnd* fontBar = FontBarWnd();
    if (HasWindow(fontBar)) {
        if (fontBar->IsWindowVisible()) {
            // Remembers that the bar was open. A call on a visible bar hides it and stores
            // SW_SHOW; the next call with a flag other than 0 finds it hidden and shows it again.
            m_nFontBarState = kPopupRestore;
            fontBar->ShowWindow(SW_HIDE);
        } else if (m_nFontBarState != 0) {
            fontBar->ShowWindow(m_nFontBarState);
            if (HasWindow(&m_InputEdit)) ::SetFocus(m_InputEdit.GetSafeHwnd());
        }
        // This comes after the branches above, so flag 0 also hides a bar that they have just
        // shown.
        if (flag == 0) fontBar->ShowWindow(SW_HIDE);
    }
    CWnd* editor = AutoReplyWnd();
    if (HasWindow(editor)) {
        if (editor->IsWindowVisible()) {
            m_nAutoReplyState = kPopupRestore;
            editor->ShowWindow(SW_HIDE);
        } else if (m_nAutoReplyState != 0) {
            editor->ShowWindow(m_nAutoReplyState);
            ::SetFocus(editor->GetSafeHwnd());
            // The restore uses up the editor's state, which is set again when a visible editor is
            // next hidden. The font bar keeps its state.
            m_nAutoReplyState = 0;
        }
        if (flag == 0) editor->ShowWindow(SW_HIDE);
    }
}

void CChatDialog::OnBnClickedButtonFont() {
    CWnd* fontBar = FontBarWnd();
    if (HasWindow(fontBar)) {
        if (!fontBar->IsWindowVisible()) {
            // Placed before it is shown, so the bar does not appear at its old position and then
            // jump.
            PlaceFontBar();
            fontBar->ShowWindow(SW_SHOW);
            m_nFontBarState = kPopupRestore;
        } else {
            fontBar->ShowWindow(SW_HIDE);
            // A bar closed by the user must stay closed at the next TogglePopups.
            m_nFontBarState = 0;
        }
    }
    ReportClick(kReportFont, 0);
}

// The folder is the user path and "pic" joined by exactly one backslash.
void CChatDialog::OnBnClickedButtonPicFolder() {
    // Reported before the path is checked, so the click counts even if no folder opens.
    ReportClick(kReportPicFolder, 1);
    std::u16string folder = GetUserPath();
    // An empty path has no last character for back() to read, and would make "\pic", a folder at
    // the root of the current drive.
    if (folder.empty()) return;
    if (folder.back() != u'\\') folder += u'\\';
    folder += kPicFolder;
    // CreateDirectoryW makes only the last level, so the user path itself must already exist.
    if (::GetFileAttributesW(folder.c_str()) == INVALID_FILE_ATTRIBUTES)
        ::CreateDirectoryW(folder.c_str(), nullptr);
    ::ShellExecuteW(m_hWnd, u"open", folder.c_str(), nullptr, nullptr, SW_SHOWNORMAL);
}

void CChatDialog::OnBnClickedButtonRecord() {
    ReportClick(kReportRecord, 1);
    try {
        ToggleRecording();
    } catch (...) {
        // The recording is a convenience; a failure must not take the window down.
    }
}

void CChatDialog::OnBnClickedButtonAutoReply() {
    // The button's state is flipped by hand: an unpressed button gives pressed = true, is drawn
    // down and opens the editor. The next click reports 0 and clears the flag.
    const bool pressed = !m_btnAutoReply.IsDown();
    m_btnAutoReply.Down(pressed);
    if (pressed) {
        ReportClick(kReportAutoReply, 1);
        ShowAutoReplyEditor();
        return;
    }
    ReportClick(kReportAutoReply, 0);
    ClearAutoReplyFlag();
    CWnd* editor = AutoReplyWnd();
    // The editor is hidden, not destroyed, so ShowAutoReplyEditor can use the same window again.
    if (HasWindow(editor)) editor->ShowWindow(SW_HIDE);
}

void CChatDialog::OnTimer(UINT_PTR id) {
    switch (id) {
        case kStopSpeakTimer:
            OnStopSpeakTimer();
            return;
        case kFocusTimer:
            // Windows timers repeat, so killing it makes this one fire once.
            KillTimer(kFocusTimer);
            if (HasWindow(&m_InputEdit)) ::SetFocus(m_InputEdit.GetSafeHwnd());
            break;
        case kPickerGuardTimer:
            // Opens the guard that OnPickerButton closed, and clicks on the picker buttons count
            // again.
            m_bPickerGuard = 1;
            KillTimer(kPickerGuardTimer);
            break;
        default:
            break;
    }
    CDialog::OnTimer(id);
}

void CChatDialog::PlayFlash(const CString&) {}
