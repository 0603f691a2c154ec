/*
 * Shows the stored chat lines in a child view and writes them to a file. Create finds the view and
 * connects the buttons, and Bind has to supply the history and the parser before any line can
 * appear. A channel button filters the store and passes the result to ShowList, which clears the
 * view and replays each text through the parser. System lines take a second path that adds them as
 * plain boxed text.
 */
#include "tavrin/ChatHistoryWnd.h"

#include <algorithm>
#include <cstdio>

#include "hosts/tavrin/plexar/XButton.h"
#include "platform/win32/Clock.h"
#include "platform/win32/CodePage.h"
#include "platform/win32/Files.h"
#include "tavrin/ChatRecordSet.h"
#include "tavrin/WindowCreate.h"

namespace {

constexpr DWORD kPathMax = 260;
enum HistoryButton {
    kUpButton = 6,
    kAllButton = 7,
    kExportButton = 8,
    kDownButton = 9,
    kCloseButton = 11,
    kSystemButton = 12,
};

// The window type is checked before the static cast, so another kind of control under this id
// gives null and Create leaves it unconnected.
XButton* ButtonAt(XWindow* w, int id) {
    XWindow* c = w->FindWindowByID(id);
    bool button = c && c->GetWindowType() == static_cast<int>(XWindowKind::Button);
    return button ? static_cast<XButton*>(c) : nullptr;
}

}  // namespace

void ChatHistoryWnd::Create(CPlexarHelper* helper, XWindow* parent, IResObject* res, int id) {
    CreateModuleWindow(this, helper, parent, res, id, true);
    XWindow* view = FindWindowByID(kHistoryViewChild);
    if (view && view->GetWindowType() == static_cast<int>(XWindowKind::Chat)) {
        m_View = static_cast<XChat*>(view);
        m_View->SetAutoWrap(1);
    }
    struct Link {
        int child;
        void (ChatHistoryWnd::*fn)();
    };
    const Link links[] = {{0, &ChatHistoryWnd::ShowNearby},
                          {1, &ChatHistoryWnd::ShowTeam},
                          {2, &ChatHistoryWnd::ShowClan},
                          {3, &ChatHistoryWnd::ShowPrivate},
                          {4, &ChatHistoryWnd::ShowWorld},
                          {5, &ChatHistoryWnd::ShowRumour},
                          {kSystemButton, &ChatHistoryWnd::ShowSystem},
                          {kAllButton, &ChatHistoryWnd::ShowAll},
                          {kExportButton, &ChatHistoryWnd::Export},
                          {kDownButton, &ChatHistoryWnd::ScrollDown},
                          {kUpButton, &ChatHistoryWnd::ScrollUp},
                          {kCloseButton, &ChatHistoryWnd::Close}};
    for (const Link& l : links) {
        if (XButton* b = ButtonAt(this, l.child)) b->sigClick.connect(this, l.fn);
    }
    SetMovable(1);
    SetVisible(0);
}

void ChatHistoryWnd::Bind(ChatRecordSet* set) {
    if (!set) return;
    m_History = set->GetHistory();
    m_LineInfo = set->GetLineInfo();
    m_Parser = set->GetParser();
}

void ChatHistoryWnd::ShowChannel(int channel) {
    if (!m_History) return;
    // The filtered list belongs to the store and is rebuilt on each call, so it has to be read
    // right after filtering.
    m_History->FilterChannel(channel);
    ShowList(m_History->FilteredLines());
}

void ChatHistoryWnd::ShowAll() {
    if (m_History) ShowList(m_History->AllLines());
}

void ChatHistoryWnd::ShowSystem() {
    if (!m_History) return;
    m_History->FilterChannel(kChannelSystem);
    ShowPlainList(m_History->FilteredLines());
}

// Puts the view back at its present place and size. The subtraction turns its position into one
// relative to this window: a view at left 130 in a window at left 100 is moved to 30. The caller
// must have checked m_View.
void ChatHistoryWnd::Relayout() {
    XRect v = m_View->GetWindowRect();
    XRect p = GetWindowRect();
    m_View->MoveWindow(v.left - p.left, v.top - p.top, v.right - v.left, v.bottom - v.top);
}

// The list is taken by value, so a change to the store while the lines are drawn cannot disturb
// the loop.
void ChatHistoryWnd::ShowList(std::vector<HistoryEntry> lines) {
    if (!m_View) return;
    m_View->Clear();
    for (const HistoryEntry& e : lines) ShowLine(e.text);
    Relayout();
}

void ChatHistoryWnd::ShowLine(const std::string& text) {
    if (!m_View || !m_Parser) return;
    // The parser comes from the record set and is not this window's own, so it is aimed at this
    // view for each line.
    m_Parser->SetTargetContainer(m_View->GetItemContainer());
    // An empty stored line still takes its place, as one blank.
    m_Parser->AddChannelLine(text.empty() ? " " : text);
    m_View->AdjustScroll();
}

void ChatHistoryWnd::ShowPlainList(std::vector<HistoryEntry> lines) {
    if (!m_View) return;
    m_View->Clear();
    for (const HistoryEntry& e : lines) ShowNotice(e.text);
}

void ChatHistoryWnd::ShowNotice(const std::string& text) {
    if (!m_View || !m_Parser || !m_View->GetItemContainer()) return;
    m_Parser->SetItemContainer(m_View->GetItemContainer());
    m_Parser->AddWrappedText(text, kSystemTextColor, kSystemBoxColor, 1, nullptr);
}

void ChatHistoryWnd::ScrollDown() {
    if (!m_View) return;
    XScrollBar* bar = m_View->GetVScrollBar();
    // Clamped to the end of the range: from 150 with a maximum of 300, a step gives 350 and the
    // bar stops at 300.
    bar->SetScrollPos(std::min(bar->GetScrollPos() + kHistoryScrollStep, bar->GetMax()), 1);
}

void ChatHistoryWnd::ScrollUp() {
    if (!m_View) return;
    XScrollBar* bar = m_View->GetVScrollBar();
    // Clamped at the top: from 150 a step gives -50, which becomes 0.
    bar->SetScrollPos(std::max(bar->GetScrollPos() - kHistoryScrollStep, 0), 1);
}

void ChatHistoryWnd::Export() {
    char16_t folder[kPathMax + 1] = {};
    DWORD n = GetCurrentDirectoryW(kPathMax, folder);
    // Zero means the call failed, and a count that reaches the buffer size means the path did not
    // fit and the buffer holds no usable folder.
    if (n == 0 || n >= kPathMax) return;
    std::u16string path = std::u16string(folder, n) + u"\\" + plat::wide(u8"聊天记录.txt");
    // Append mode keeps earlier exports, and binary mode writes the CR LF below unchanged.
    std::FILE* file = plat::OpenFile(path, "ab");
    if (!file) return;
    std::vector<HistoryEntry> lines =
        m_History ? m_History->AllLines() : std::vector<HistoryEntry>{};
    // The file is already open, and created if it was absent, so it has to be closed here; no
    // notice is shown.
    if (lines.empty()) {
        std::fclose(file);
        return;
    }
    for (const HistoryEntry& e : lines) {
        // A short write ends the export without the notice, but lines already written stay in the
        // file.
        bool written = std::fwrite(e.text.data(), 1, e.text.size(), file) == e.text.size() &&
                       std::fwrite("\r\n", 1, 2, file) == 2;
        if (!written) {
            std::fclose(file);
            return;
        }
    }
    // A write the system only reports on closing still counts as failed.
    if (std::fclose(file) != 0) return;
    // The notice is added below the lines on view, which are not cleared.
    ShowNotice(plat::gbk(u8"聊天记录已经输出到 聊天记录.txt, 以便查看"));
}

void ChatHistoryWnd::Close() {
    SetVisible(0);
    InvalidRect();
}

void ChatHistoryWnd::OnActivate(int active) {
    // Losing activation hides the window and records the time; Close hides it without setting the
    // tick itself.
    if (active == 0) {
        SetVisible(0);
        m_LastDeactivate = GetTickCount();
    }
    XMainWnd::OnActivate(active);
}
