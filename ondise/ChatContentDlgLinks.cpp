// The pane's pseudo-links: each keyword, matched at the start of the URL,
// becomes a block for the chat window or an action of the pane itself.
#include <algorithm>
#include <array>
#include <limits>

#include "ChatContentDlg.h"
#include "FormatFontCode.h"
#include "ondise/MsgRecords.h"
#include "ondise/Trace.h"
#include "ondise/VariantProfile.h"
#include "win32/Clock.h"
#include "win32/CodePage.h"
#include "win32/Shell.h"
#include "win32/Window.h"

namespace {

// Command ids for the owner. What pData points to depends on the id: a struct, an int, an INT64, a
// BYTE, UTF-16 text or nothing, so sender and receiver must agree for each one.
constexpr WORD kMsgUserOpen = 1519;
constexpr WORD kMsgUserClick = 1521;
constexpr WORD kMsgQuestion = 1517;
constexpr WORD kMsgPlayFlash = 1513;
constexpr WORD kMsgKickUser = 3508;
constexpr WORD kMsgStartIm = 4003;
constexpr WORD kMsgJump = 3038;
constexpr WORD kMsgEnterRoom = 3042;
constexpr WORD kMsgAction = 5003;
constexpr WORD kMsgUpgrade = 1528;
constexpr WORD kMsgShowSafe = 1529;
constexpr WORD kMsgOpenUrl = 3046;

constexpr char16_t kAboutPrefix[] = u"about:";
constexpr char16_t kVideoTool[] = u"\\Scrivex\\Scrivex.exe";
constexpr char16_t kWinkFolder[] = u"\\Emotions\\winks\\";
constexpr std::size_t kJumpFields = 6;

// Folds ASCII letters only. That is enough for keywords and URL schemes; other letters in a
// compared path must match exactly.
char16_t Lower(char16_t c) {
    return c >= u'A' && c <= u'Z' ? static_cast<char16_t>(c + 32) : c;
}

bool StartsWithNoCase(std::u16string_view s, std::u16string_view prefix) {
    if (s.size() < prefix.size()) return false;
    for (std::size_t i = 0; i < prefix.size(); ++i) {
        if (Lower(s[i]) != Lower(prefix[i])) return false;
    }
    return true;
}

bool EqualsNoCase(std::u16string_view a, std::u16string_view b) {
    return a.size() == b.size() && StartsWithNoCase(a, b);
}

// The last part keeps any further colons: "1:2:a:9:b:c" split into at most 5 gives "b:c" as the
// fifth. The result has at least one part, and the parts are views into the input, which must
// outlive them.
std::vector<std::u16string_view> SplitColons(std::u16string_view s, std::size_t maxParts) {
    std::vector<std::u16string_view> parts;
    while (parts.size() + 1 < maxParts) {
        const std::size_t at = s.find(u':');
        if (at == std::u16string_view::npos) break;
        parts.push_back(s.substr(0, at));
        s = s.substr(at + 1);
    }
    parts.push_back(s);
    return parts;
}

// Limits instead of cutting off bits: 3000000000 becomes 2147483647, not a negative number.
int ToInt32(INT64 v) {
    return static_cast<int>(
        std::clamp<INT64>(v, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

int HexDigit(char16_t c) {
    if (c >= u'0' && c <= u'9') return c - u'0';
    if (c >= u'a' && c <= u'f') return c - u'a' + 10;
    if (c >= u'A' && c <= u'F') return c - u'A' + 10;
    return -1;
}

}  // namespace

// Reading stops at the first character that is no digit, so "123/x" gives 123. When it returns
// false, value is left unchanged.
bool ParseDecimal(std::u16string_view text, INT64& value) {
    std::size_t i = 0;
    while (i < text.size() && (text[i] == u' ' || text[i] == u'\t')) ++i;
    bool negative = false;
    // The index moves past either sign, but only a minus sets the flag.
    if (i < text.size() && (text[i] == u'-' || text[i] == u'+')) negative = text[i++] == u'-';
    const std::size_t first = i;
    unsigned long long v = 0;
    constexpr unsigned long long kLimit = 1ull << 63;
    // The test comes before the multiplication, so v cannot overflow, and once at kLimit it stays
    // there. With v = 922337203685477580 a digit 7 gives the largest INT64, a digit 8 gives
    // exactly kLimit, and a digit 9 is set to kLimit.
    for (; i < text.size() && text[i] >= u'0' && text[i] <= u'9'; ++i)
        v = v > (kLimit - static_cast<unsigned>(text[i] - u'0')) / 10
                ? kLimit
                : v * 10 + static_cast<unsigned>(text[i] - u'0');
    if (i == first) return false;
    if (negative) {
        // A magnitude of 2^63 does not fit a positive INT64, so the minimum is assigned directly
        // instead of being negated.
        value = v >= kLimit ? std::numeric_limits<INT64>::min() : -static_cast<INT64>(v);
    } else {
        value = v >= kLimit ? std::numeric_limits<INT64>::max() : static_cast<INT64>(v);
    }
    return true;
}

std::u16string UrlUnescape(std::u16string_view text) {
    // Collects neighbouring escapes, because one character may take several UTF-8 bytes: %E4%BD%A0
    // has to be decoded as a whole to give one character.
    std::string bytes;
    std::u16string out;
    auto flush = [&] {
        if (bytes.empty()) return;
        out += plat::Utf8ToWide(bytes);
        bytes.clear();
    };
    for (std::size_t i = 0; i < text.size(); ++i) {
        // Both digits must be present, so "100%" and "%4" at the end pass through as plain text.
        if (text[i] == u'%' && i + 2 < text.size() && HexDigit(text[i + 1]) >= 0 &&
            HexDigit(text[i + 2]) >= 0) {
            bytes += static_cast<char>(HexDigit(text[i + 1]) * 16 + HexDigit(text[i + 2]));
            i += 2;
            continue;
        }
        // The collected bytes must go out before the plain character, or the order of the text
        // would change.
        flush();
        out += text[i];
    }
    flush();
    return out;
}

std::u16string UrlHost(std::u16string_view url) {
    std::size_t start;
    if (StartsWithNoCase(url, u"http://")) {
        start = 7;
    } else if (StartsWithNoCase(url, u"https://")) {
        start = 8;
    } else {
        return {};
    }
    std::u16string_view rest = url.substr(start);
    // The order of the cuts matters. The path goes first, so that an @ in it is not taken for the
    // end of a user part; the user part goes before the port, because it may hold a colon itself.
    // "u:p@Host:80/x" becomes "u:p@Host:80", then "Host:80", then "host".
    rest = rest.substr(0, rest.find_first_of(u"/?#\\"));
    const std::size_t at = rest.rfind(u'@');
    if (at != std::u16string_view::npos) rest = rest.substr(at + 1);
    rest = rest.substr(0, rest.find(u':'));
    std::u16string host(rest);
    for (auto& c : host) c = Lower(c);
    return host;
}

// Expects host in lower case, as UrlHost returns it; only the configured domain is folded here.
// With no domain configured, no host counts as own.
bool CChatContentDlg::IsOwnDomain(std::u16string_view host) const {
    std::u16string domain = m_settings.strWebDomain;
    for (auto& c : domain) c = Lower(c);
    if (domain.empty() || host.empty()) return false;
    if (host == domain) return true;
    return host.size() > domain.size() + 1 && host.substr(host.size() - domain.size()) == domain &&
           host[host.size() - domain.size() - 1] == u'.';
}

// True cancels the navigation in the pane. Link commands are tried first, whatever the flags;
// navigation that does not come from a hyperlink is left to the base class.
bool CChatContentDlg::OnBeforeNavigate2(std::u16string_view url, DWORD flags) {
    if (OnLinkCommand(url)) return true;
    if (!(flags & navHyperlink)) return plat::CDHtmlDialog::OnBeforeNavigate2(url, flags);
    const std::u16string host = UrlHost(url);
    // Only web addresses leave the pane; anything else is dropped.
    if (host.empty()) return true;
    if (IsOwnDomain(host) && ondise::Profile().bOwnDomainToHost) {
        // The view may lack a terminating zero and is read-only, while the block carries a bare
        // writable pointer, so a copy is passed.
        std::u16string copy(url);
        SendCommand(kMsgOpenUrl, 0, 0, copy.data());
        return true;
    }
    // The click itself is cancelled and the address is opened again in a new window, so the chat
    // page stays in place.
    Navigate(url, navOpenInNewWindow | navHyperlink);
    return true;
}

// The message and mostly also its data live on the caller's stack, so the owner must copy whatever
// it wants to keep after Command returns. Without an owner the command is dropped.
void CChatContentDlg::SendCommand(WORD id, INT64 from, INT64 to, void* data) {
    if (m_pOwner == nullptr) return;
    STRU_CHANNEL_MSG msg;
    msg.wMsgID = id;
    msg.i64FromUser = from;
    msg.i64ToUser = to;
    msg.pData = data;
    msg.ChannelTag = kModuleChannelTag;
    m_pOwner->Command(msg);
}

// OnJump and OnEnterRoom share this guard. A refused click does not extend the wait: after a jump
// at tick 10000, a click at 13000 is refused and one at 13001 is allowed. m_bJumped lets the first
// jump through even when the tick count is still small.
bool CChatContentDlg::JumpAllowed() {
    const DWORD now = GetTickCount();
    // Unsigned difference: right across the tick's wrap.
    if (m_bJumped && now - m_dwLastJumpTick <= kJumpGuardMs) return false;
    m_bJumped = true;
    m_dwLastJumpTick = now;
    return true;
}

bool CChatContentDlg::OnLinkCommand(std::u16string_view url) {
    // A relative link in a page without an address of its own may arrive with this prefix. The
    // array size counts the terminating zero, hence the minus one.
    if (StartsWithNoCase(url, kAboutPrefix)) url.remove_prefix(std::size(kAboutPrefix) - 1);
    using Handler = void (*)(CChatContentDlg&, std::u16string_view);
    struct Row {
        std::u16string_view keyword;
        Handler handler;
    };
    // The first matching row wins. At present no keyword is the start of another; a new one that
    // is must stand after the longer one. Keywords without a colon leave the separator in the
    // rest, so OnUpdateVideo, OnKickUser and OnJump skip one character before they read it.
    static const std::array<Row, 16> kTable = {{
        {u"qzid:", [](CChatContentDlg& d, std::u16string_view r) { d.OnUserLink(r); }},
        {u"openpic", [](CChatContentDlg& d, std::u16string_view) { d.OnOpenFolder(u"\\pic"); }},
        {u"openaudio", [](CChatContentDlg& d, std::u16string_view) { d.OnOpenFolder(u"\\audio"); }},
        {u"openvideo", [](CChatContentDlg& d, std::u16string_view) { d.OnOpenFolder(u"\\video"); }},
        {u"updatevideo", [](CChatContentDlg& d, std::u16string_view r) { d.OnUpdateVideo(r); }},
        {u"question:", [](CChatContentDlg& d, std::u16string_view r) { d.OnQuestion(r); }},
        {u"playflash:", [](CChatContentDlg& d, std::u16string_view r) { d.OnPlayFlash(r); }},
        {u"savetxt", [](CChatContentDlg& d, std::u16string_view) { d.OnOpenFolder(u"\\txt\\"); }},
        {u"kickuser", [](CChatContentDlg& d, std::u16string_view r) { d.OnKickUser(r); }},
        {u"downim", [](CChatContentDlg& d, std::u16string_view) { d.OnDownloadIm(); }},
        {u"startim", [](CChatContentDlg& d, std::u16string_view) { d.OnStartIm(); }},
        {u"jump", [](CChatContentDlg& d, std::u16string_view r) { d.OnJump(r); }},
        {u"enterroom:", [](CChatContentDlg& d, std::u16string_view r) { d.OnEnterRoom(r); }},
        {u"action:",
         [](CChatContentDlg& d, std::u16string_view r) { d.OnNumberCommand(kMsgAction, r); }},
        {u"update:",
         [](CChatContentDlg& d, std::u16string_view r) { d.OnIdCommand(kMsgUpgrade, r); }},
        {u"showsafe:",
         [](CChatContentDlg& d, std::u16string_view r) { d.OnIdCommand(kMsgShowSafe, r); }},
    }};
    const auto& absent = ondise::Profile().absentLinkCommands;
    for (const auto& row : kTable) {
        if (!StartsWithNoCase(url, row.keyword)) continue;
        // A command this build lacks is no command: the link goes nowhere.
        if (std::find(absent.begin(), absent.end(), row.keyword) != absent.end()) return true;
        row.handler(*this, url.substr(row.keyword.size()));
        // Also true when the handler drops a malformed link, so such a link does not turn into a
        // page navigation.
        return true;
    }
    return false;
}

void CChatContentDlg::OnUserLink(std::u16string_view rest) {
    INT64 id = 0;
    if (m_pOwner == nullptr || !ParseDecimal(rest, id)) return;
    // Id 0 and the own id skip the report and the 1519 command, but still get the 1521 click
    // below.
    if (id != m_pOwner->GetSelfID() && id != 0) {
        m_pOwner->ReportClick(kReportUserLink, 1);
        SendCommand(kMsgUserOpen, id, 0, nullptr);
    }
    STRU_USER_CLICK click;
    POINT cursor;
    GetCursorPos(&cursor);
    click.nScreenX = cursor.x;
    click.nScreenY = cursor.y;
    // The cursor position in screen coordinates and the pane itself go along with the id. The
    // struct is valid only during the call.
    click.pView = this;
    click.i64UserID = id;
    SendCommand(kMsgUserClick, 0, 0, &click);
}

void CChatContentDlg::OnOpenFolder(std::u16string_view sub) {
    if (m_pOwner == nullptr) return;
    // Each sub path starts with a backslash, because GetUserPath returns the folder without a
    // trailing one.
    plat::Launcher().Open(u"open", m_pOwner->GetUserPath() + std::u16string(sub));
}

void CChatContentDlg::OnUpdateVideo(std::u16string_view rest) {
    if (m_pOwner == nullptr || rest.empty()) return;
    // Drops the separator after the keyword; the name then runs to the next slash or to the end. A
    // rest of ":clip/" leads to \video\clip.asf in the user folder.
    rest.remove_prefix(1);
    const std::u16string name(rest.substr(0, rest.find(u'/')));
    // The name becomes a path and an argument: a plain file name only.
    if (!ondise::IsPlainFileName(name)) return;
    const std::u16string path = m_pOwner->GetUserPath() + u"\\video\\" + name + u".asf";
    const std::u16string self = plat::Utf8ToWide(std::to_string(m_pOwner->GetSelfID()));
    // The arguments go by position: own id, room password, video path, nickname. The password must
    // not reach a trace or log.
    plat::Launcher().Run(m_pOwner->GetAppPath() + kVideoTool,
                         {self, m_pOwner->GetRoomPassword(), path, m_pOwner->GetSelfNickName()});
}

void CChatContentDlg::OnQuestion(std::u16string_view rest) {
    // The fields are first code, second code, line id, sender and label. "49:50:L7:1001:ok" gives
    // 49, 50, "L7", 1001 and "ok". The label comes last, so it may contain colons.
    const auto f = SplitColons(rest, 5);
    if (f.size() < 5) return;
    INT64 first = 0, second = 0, sender = 0;
    if (!ParseDecimal(f[0], first) || !ParseDecimal(f[1], second) || !ParseDecimal(f[3], sender))
        return;
    ondise::Trace(ondise::ETraceUnit::ChatContentDlg, u8"点击同意、拒绝对聊，ID：%I64d", sender);
    STRU_QUESTION_ANSWER answer;
    // Keeps only the low eight bits, so 300 would become 44, while the second code is limited to
    // the int range.
    answer.byFirst = static_cast<BYTE>(first);
    answer.nSecond = ToInt32(second);
    answer.i64Sender = sender;
    answer.strLineID = CString(std::u16string(f[2]));
    answer.strLabel = CString(UrlUnescape(f[4]));
    SendCommand(kMsgQuestion, 0, 0, &answer);
}

void CChatContentDlg::OnPlayFlash(std::u16string_view rest) {
    if (m_pOwner == nullptr) return;
    std::u16string name = UrlUnescape(rest);
    // A full path is accepted only when it lies in the wink folder.
    const std::u16string folder = m_pOwner->GetAppPath() + kWinkFolder;
    // Strips the folder whatever its letter case, so a full path and a bare name go through the
    // same checks below.
    if (name.size() > folder.size() &&
        EqualsNoCase(std::u16string_view(name).substr(0, folder.size()), folder))
        name.erase(0, folder.size());
    // Five characters are the shortest name with something before ".swf". This test must come
    // before the substr, whose start would wrap around for shorter names.
    if (!ondise::IsPlainFileName(name) || name.size() < 5 ||
        !EqualsNoCase(std::u16string_view(name).substr(name.size() - 4), u".swf"))
        return;
    // Rebuilt from the folder, so the owner receives a full path for both forms of the link. It is
    // not const because the block takes a writable pointer.
    std::u16string path = folder + name;
    SendCommand(kMsgPlayFlash, 0, 0, path.data());
}

// The link is the kick prompt's; any page text could hold one. The host
// still decides on the kick.
void CChatContentDlg::OnKickUser(std::u16string_view rest) {
    INT64 id = 0;
    if (!m_pOwner || !m_pOwner->MayKickUsers()) return;
    // Skips the separator after the keyword; a rest without digits sends nothing.
    if (rest.empty() || !ParseDecimal(rest.substr(1), id)) return;
    // The target goes in the to field, whereas OnUserLink puts its user in the from field.
    SendCommand(kMsgKickUser, 0, id, nullptr);
}

void CChatContentDlg::OnDownloadIm() {
    const std::u16string& url = m_settings.strDownloadImUrl;
    // An unset address, or one that is not http or https, has no host here, so nothing is opened.
    if (UrlHost(url).empty()) return;
    Navigate(url, navOpenInNewWindow);
}

void CChatContentDlg::OnStartIm() {
    BYTE one = 1;
    SendCommand(kMsgStartIm, 0, 0, &one);
}

void CChatContentDlg::OnJump(std::u16string_view rest) {
    if (!JumpAllowed() || rest.empty()) return;
    // The fields are type, text, text, id, text and parameter: ":1:a:b:42:c:7" gives 1, "a", "b",
    // 42, "c" and 7. The three numbers are all checked before anything is sent.
    const auto f = SplitColons(rest.substr(1), kJumpFields);
    if (f.size() < kJumpFields) return;
    INT64 type = 0, id = 0, param = 0;
    if (!ParseDecimal(f[0], type) || !ParseDecimal(f[3], id) || !ParseDecimal(f[5], param)) return;
    // A build with its own rule lays out the record itself and hands it to the callback, which
    // sends it under the same id. STRU_JUMP_INFO is used only without such a rule.
    if (const ondise::IJumpRecordRule* rule = ondise::Profile().pJumpRecord) {
        const ondise::JUMP_LINK link{ToInt32(type), f[1], f[2], ToInt32(id), f[4], ToInt32(param)};
        rule->Send(link, [this](void* record) { SendCommand(kMsgJump, 0, 0, record); });
        return;
    }
    STRU_JUMP_INFO jump;
    jump.nJumpType = ToInt32(type);
    jump.strJumpText1 = CString(std::u16string(f[1]));
    jump.strJumpText2 = CString(std::u16string(f[2]));
    // The id is limited to the int range before it is widened, so both record forms carry the same
    // value.
    jump.i64JumpID = static_cast<INT64>(ToInt32(id));
    jump.strJumpText3 = CString(std::u16string(f[4]));
    jump.nJumpParam = ToInt32(param);
    SendCommand(kMsgJump, 0, 0, &jump);
}

void CChatContentDlg::OnEnterRoom(std::u16string_view rest) {
    // Shares its waiting time with OnJump, so a room link clicked within three seconds after a
    // jump is ignored.
    if (!JumpAllowed()) return;
    OnNumberCommand(kMsgEnterRoom, rest);
}

void CChatContentDlg::OnNumberCommand(WORD id, std::u16string_view rest) {
    INT64 v = 0;
    if (!ParseDecimal(rest, v)) return;
    // The owner gets a pointer to a 32-bit int here, and to a full INT64 in OnIdCommand. A command
    // moved from one to the other changes the width its receiver must read.
    int number = ToInt32(v);
    SendCommand(id, 0, 0, &number);
}

void CChatContentDlg::OnIdCommand(WORD id, std::u16string_view rest) {
    INT64 v = 0;
    if (!ParseDecimal(rest, v)) return;
    SendCommand(id, 0, 0, &v);
}
