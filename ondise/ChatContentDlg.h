// One pane of chat text: the page 5004 in a browser control. Lines arrive as
// HTML and are appended through the page's "pushchat"; the pane keeps at most
// 200 lines, scrolls to the end, shows the room background, offers a small
// context menu and turns clicks on its pseudo-links into commands for the
// chat window or actions of its own.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "hosts/ondise/ChannelModule.h"
#include "hosts/ondise/controls/DropTarget.h"
#include "html/DHtmlDialog.h"
#include "mfc/String.h"
#include "win32/WinTypes.h"

constexpr UINT IDD_CHAT_CONTENT = 5003;
constexpr UINT IDR_CHAT_PAGE = 5004;

// The payload of 1517: an answer link of a question line.
struct STRU_QUESTION_ANSWER {
    BYTE byFirst = 0;  // the answer code's first character, as a number
    int nSecond = 0;   // its second character, as a number
    INT64 i64Sender = 0;
    CString strLineID;
    CString strLabel;
};

// What the pane needs of the chat window that holds it.
class IChatViewOwner {
public:
    virtual ~IChatViewOwner() = default;
    // The chat window's command handler; the block lives for the call only.
    virtual void Command(STRU_CHANNEL_MSG& msg) = 0;
    // The usage report 4502 with a code and a value.
    virtual void ReportClick(int code, int value) = 0;
    virtual INT64 GetSelfID() const = 0;
    virtual std::u16string GetSelfNickName() const = 0;
    // Folders without a trailing backslash.
    virtual std::u16string GetUserPath() const = 0;
    virtual std::u16string GetAppPath() const = 0;
    // The room password, handed only to the video tool; never logged.
    virtual std::u16string GetRoomPassword() const = 0;
    // True while the own user may kick the users the watch offers.
    virtual bool MayKickUsers() const = 0;
};

// Settings of the show client that the pane uses.
struct STRU_CHAT_VIEW_SETTINGS {
    std::u16string strWebDomain;       // links into it go to the host
    std::u16string strDownloadImUrl;   // the messenger's download page
    std::u16string strBackgroundBase;  // base address of room backgrounds
};

// One entry of the pane's context menu; a separator has id 0.
struct STRU_VIEW_MENU_ITEM {
    UINT nID = 0;
    std::u16string strText;
};
// Shows the menu at a screen point and returns the chosen id, or 0.
using ViewMenuTracker = std::function<UINT(const std::vector<STRU_VIEW_MENU_ITEM>&, POINT)>;

class CChatContentDlg : public plat::CDHtmlDialog {
public:
    static constexpr std::size_t kMaxLines = 200;
    static constexpr DWORD kJumpGuardMs = 3000;
    static constexpr UINT kMenuSelectAll = 1;
    static constexpr UINT kMenuCopy = 2;
    static constexpr UINT kMenuClear = 3;
    static constexpr int kReportUserLink = 24;

    CChatContentDlg();
    ~CChatContentDlg() override;

    // The owner is the chat window that holds the pane and outlives it; null
    // detaches it.
    void SetOwner(IChatViewOwner* owner) { m_pOwner = owner; }
    void SetSettings(STRU_CHAT_VIEW_SETTINGS settings) { m_settings = std::move(settings); }
    void SetMenuTracker(ViewMenuTracker tracker) { m_menuTracker = std::move(tracker); }

    void AppendLine(std::u16string_view html);
    void ExecScript(std::u16string_view script);
    void ClearScreen();
    void TrimLines();
    void ScrollToBottom();
    // The inner HTML of the line container in the system code page, for the
    // chat recording; null when there is no such element.
    std::unique_ptr<char[]> GetChatHtmlA() const;
    void ReplaceElementsHtml(std::u16string_view name, std::u16string_view html);
    void ReplaceElementText(std::u16string_view id, std::u16string_view text);
    void SetBackgroundImage(std::u16string_view name);
    void ApplyBackground();
    // True when the URL was a link command (the navigation is cancelled).
    bool OnLinkCommand(std::u16string_view url);

    void SetAutoScroll(bool on) { m_bAutoScroll = on ? 1 : 0; }
    bool IsAutoScroll() const { return m_bAutoScroll != 0; }
    bool IsLoaded() const { return m_bLoaded != 0; }
    std::size_t PendingCount() const { return m_vPending.size(); }
    const std::u16string& Background() const { return m_strBackground; }
    std::size_t LineCount() const;

    // Keeps every script the pane runs, so that the page can be written out
    // with them and replayed in a real browser.
    void KeepReplay(bool on) { m_bKeepReplay = on; }
    // Page 5004 followed by the replay of what the pane did to it.
    std::u16string ExportPage() const;
    // The same in the page's code page (GB2312), as a file of it holds it.
    std::string ExportPageBytes() const;

    // The script literal of a text: pushchat's argument undoes it exactly.
    static std::u16string EscapeScriptLiteral(std::u16string_view text);

protected:
    void OnDocumentComplete(std::u16string_view url) override;
    bool OnBeforeNavigate2(std::u16string_view url, DWORD flags) override;
    BOOL PreTranslateMessage(MSG* msg) override;
    void ShowContextMenu(POINT pt) override;
    // The view's own drop target, which keeps dropped files from replacing
    // the chat page.
    plat::IDropTarget* GetDropTarget() override { return &m_DropTarget; }
    bool OnWndMsg(UINT msg, WPARAM wParam, LPARAM lParam, LRESULT& result) override;

private:
    // What was handed in before the page loaded, in arrival order.
    struct PendingItem {
        bool bScript = false;
        std::u16string strText;
    };
    plat::HtmlElement LineContainer() const;
    void RunScript(std::u16string_view script);
    void SendCommand(WORD id, INT64 from, INT64 to, void* data);
    bool JumpAllowed();
    bool IsOwnDomain(std::u16string_view host) const;

    // Link command handlers; rest is the URL after the keyword.
    void OnUserLink(std::u16string_view rest);
    void OnOpenFolder(std::u16string_view sub);
    void OnUpdateVideo(std::u16string_view rest);
    void OnQuestion(std::u16string_view rest);
    void OnPlayFlash(std::u16string_view rest);
    void OnKickUser(std::u16string_view rest);
    void OnDownloadIm();
    void OnStartIm();
    void OnJump(std::u16string_view rest);
    void OnEnterRoom(std::u16string_view rest);
    void OnNumberCommand(WORD id, std::u16string_view rest);
    void OnIdCommand(WORD id, std::u16string_view rest);

    std::vector<PendingItem> m_vPending;
    std::u16string m_strBackground;
    BYTE m_bAutoScroll = 1;
    BYTE m_bLoaded = 0;
    DWORD m_dwLastJumpTick = 0;
    bool m_bJumped = false;
    IChatViewOwner* m_pOwner = nullptr;  // the chat window, which outlives the pane
    STRU_CHAT_VIEW_SETTINGS m_settings;
    ViewMenuTracker m_menuTracker;
    bool m_bKeepReplay = false;
    std::vector<std::u16string> m_vReplay;
    CDropTarget m_DropTarget;
};

// The page 5004 as the show-room build carries it (UTF-16 text of the
// GB2312 page); each pane shows its build's page (VARIANT_PROFILE::ChatPage).
const std::u16string& ChatPageHtml();

// Link text helpers, shared with the tests.
// Reads a decimal number as the run-time library does (blanks, a sign,
// digits), saturating at the type's limits; false when there are no digits.
bool ParseDecimal(std::u16string_view text, INT64& value);
// Undoes %XX escapes (UTF-8); bad escapes stay as they are.
std::u16string UrlUnescape(std::u16string_view text);
// The host name of an http or https URL, lower-cased; empty for others.
std::u16string UrlHost(std::u16string_view url);
