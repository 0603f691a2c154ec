// The older show-room host program: loads libondette.so, plays
// samples/ondette/session.txt in its own numbering and prints what the host
// receives, what a person would see and, while tracing is on, every trace
// line the module writes (see README.md).
#include <cstddef>
#include <sstream>
#include <string>
#include <vector>

#include "hosts/ondette/ChannelModule.h"
#include "hosts/ondette/MsgIds.h"
#include "hosts/ondette/common/DebugTrace.h"
#include "hosts/ondise/ShowRoomHost.h"
#include "hosts/ondise/common/CheckIllegalWord.h"
#include "hosts/ondise/controls/KqMessageBox.h"
#include "hosts/ondise/controls/KqUrlLabel.h"
#include "mfc/Menu.h"
#include "mfc/Wnd.h"
#include "ondette/RoomNotice.h"
#include "win32/CodePage.h"
#include "win32/Shell.h"
#include "win32/Window.h"

namespace {

constexpr int kTraceLevel = 1;

std::vector<std::string> Words(const std::string& line) {
    std::istringstream in(line);
    std::vector<std::string> words;
    for (std::string w; in >> w;) words.push_back(w);
    return words;
}

// "trace on", "trace off" and "word <word>", this host's own lines.
bool OwnLine(const std::string& line, const CSessionPlayer::Output& say) {
    const std::vector<std::string> w = Words(line);
    if (w.size() != 2) return false;
    if (w[0] == "trace" && (w[1] == "on" || w[1] == "off")) {
        say("> " + line);
        CDebugTrace::SetTraceLevel(kTraceLevel, w[1] == "on");
        return true;
    }
    if (w[0] == "word" && plat::IsValidUtf8(w[1])) {
        say("> " + line);
        std::vector<std::string> words = CCheckIllegalWord::Shared().Words();
        words.push_back(plat::WideToGbk(plat::Utf8ToWide(w[1])));
        CCheckIllegalWord::Shared().SetWords(std::move(words));
        return true;
    }
    return false;
}

// Every trace line written since the last call, as "trace <file>(<line>): <text>".
void ReportTraceLines(const CSessionPlayer::Output& say) {
    static std::size_t reported = 0;
    const std::vector<TRACE_LINE> lines = CDebugTrace::Lines();
    for (; reported < lines.size(); ++reported) {
        const TRACE_LINE& l = lines[reported];
        say("trace " + l.strFile + "(" + std::to_string(l.nLine) +
            "): " + plat::WideToUtf8(plat::GbkToWide(l.strText)));
    }
}

constexpr int kRoomLinkLabels[] = {5037, 5038, 5039};

// The link bar as a person sees it: each shown label with its address.
void ReportRoomLinks(CSessionPlayer& player) {
    std::u16string line = u"links:";
    for (int id : kRoomLinkLabels) {
        HWND hwnd = ::GetDlgItem(player.ModuleWindow(), id);
        if (!hwnd || !::IsWindowVisible(hwnd)) continue;
        const auto* label = dynamic_cast<const CKqUrlLabel*>(CWnd::FromHandlePermanent(hwnd));
        std::u16string text(static_cast<std::size_t>(::GetWindowTextLengthW(hwnd)) + 1, u'\0');
        text.resize(static_cast<std::size_t>(
            ::GetWindowTextW(hwnd, text.data(), static_cast<int>(text.size()))));
        const std::u16string url = label ? label->Url() : std::u16string();
        line += u" \"" + text + u"\" " + (url.empty() ? u"(no address)" : u"<" + url + u">");
    }
    if (line == u"links:") line += u" none";
    player.Say(line);
}

// The room notice: "notice <background> [<text> <url>]...", one pair per link.
bool RoomNotice(CSessionPlayer& player, const std::vector<std::u16string>& words) {
    if (words.size() < 2 || words.size() % 2 != 0) return false;
    std::vector<STRU_ROOM_LINK_INFO> links;
    for (std::size_t i = 2; i + 1 < words.size(); i += 2) {
        STRU_ROOM_LINK_INFO link;
        link.strText = words[i];
        link.strUrl = words[i + 1];
        links.push_back(link);
    }
    STRU_ROOM_NOTICE notice;
    notice.strImageName = words[1];
    notice.wLinkCount = static_cast<WORD>(links.size());
    notice.pLinks = links.data();
    STRU_CHANNEL_MSG msg{ondette::OMSG_ROOM_BACKGROUND, 0, 0, &notice, {}};
    player.Module()->OnMessage(0, 0, &msg);
    ReportRoomLinks(player);
    return true;
}

constexpr UINT kTitleBarTemplate = 5041;
// A point inside the title's area of the title bar (from x 4, y 6 to 20).
constexpr int kTitleClickX = 6;
constexpr int kTitleClickY = 12;

HWND TitleBar(HWND window) {
    for (HWND c = ::GetWindow(window, GW_CHILD); c; c = ::GetWindow(c, GW_HWNDNEXT))
        if (plat::DialogTemplateOf(c) == kTitleBarTemplate) return c;
    return nullptr;
}

// "roommenu <item>": a click on the room's name in the title bar opens its
// room menu, and the item is chosen (0: the menu is dismissed). Prints the
// menu, the message boxes it led to and what the clipboard then holds.
bool RoomMenu(CSessionPlayer& player, const std::vector<std::u16string>& words) {
    if (words.size() != 2 || words[1].size() != 1 || words[1][0] < u'0' || words[1][0] > u'9')
        return false;
    HWND bar = TitleBar(player.ModuleWindow());
    if (!bar) {
        player.Say(u"roommenu: there is no title bar");
        return true;
    }
    plat::ClearShownMenus();
    kq::ClearMessageBoxes();
    plat::ScriptMenuChoices({static_cast<UINT>(words[1][0] - u'0')});
    plat::DeliverInput(bar, WM_LBUTTONDOWN, 0, MAKELPARAM(kTitleClickX, kTitleClickY));
    plat::ScriptMenuChoices({});
    if (plat::ShownMenus().empty()) {
        player.Say(u"roommenu: no menu opened");
        return true;
    }
    // "menu: 1 邀请好友, -, 2 收藏房间, ...; chosen 2" (0: dismissed).
    std::u16string line = u"menu:";
    const char16_t* comma = u" ";
    for (const CMenu::Item& item : plat::ShownMenus().back().items) {
        line += comma;
        comma = u", ";
        if (item.flags & MF_SEPARATOR) {
            line += u'-';
            continue;
        }
        line += plat::Utf8ToWide(std::to_string(item.id)) + u" ";
        line += item.text.View();
    }
    line += u"; chosen " + plat::Utf8ToWide(std::to_string(plat::ShownMenus().back().chosen));
    player.Say(line);
    for (const KQ_MESSAGE_BOX_SHOWN& box : kq::ShownMessageBoxes())
        player.Say(u"message box \"" + box.strCaption + u"\": " + box.strText);
    player.Say(u"clipboard: \"" + plat::GetClipboardText() + u"\"");
    return true;
}

// This host's verbs on the module: notice and roommenu.
bool OwnVerbs(CSessionPlayer& player, const std::vector<std::u16string>& words) {
    if (words[0] == u"notice") return RoomNotice(player, words);
    if (words[0] == u"roommenu") return RoomMenu(player, words);
    return false;
}

}  // namespace

int main(int argc, char** argv) {
    SHOW_ROOM_HOST host;
    host.pszName = "ondette";
    host.create = [](void* createExport, int unused, CRoomDataMgr* roomData) {
        return reinterpret_cast<ondette::PFN_CREATE_MODULE>(createExport)(unused, roomData);
    };
    host.toHostId = ondette::OndetteId;
    host.showRoomIdOf = ondette::ShowRoomId;
    host.bTwoNumberReports = true;
    host.ownLine = OwnLine;
    host.ownVerbs = OwnVerbs;
    host.afterLine = ReportTraceLines;
    return RunShowRoomHost(argc, argv, host);
}
