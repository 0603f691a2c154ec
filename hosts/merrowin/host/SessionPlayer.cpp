/*
 * Drives the message proxy, the emotion selector and the emotion counter from a text session, and
 * prints what the host got back. Play cuts each action line into fields; Run handles the set-up
 * verbs itself and passes the message verbs to RunLine, which calls the proxy's direct or queued
 * form. After each action ReportBoxes and ReportEdit print only what is new, judged by the
 * counters and the copy of the view kept in the player. The session and the output are UTF-8 while
 * the proxy is given GBK, so text is converted both ways. A create action must come before the
 * verbs that need a proxy.
 */
#include "hosts/merrowin/host/SessionPlayer.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cstdio>
#include <sstream>

#include "gdi/Gdi.h"
#include "hosts/merrowin/mfc/Afx.h"
#include "win32/Clock.h"
#include "win32/CodePage.h"

namespace {

constexpr DWORD kInterfaceVersion = 0x01010000;
constexpr std::size_t kMaxFields = 16;

std::string Utf8(std::string_view gbkText) {
    return plat::WideToUtf8(plat::GbkToWide(gbkText));
}
std::string Gbk(std::string_view utf8Text) {
    return plat::WideToGbk(plat::Utf8ToWide(utf8Text));
}

std::string Trim(std::string_view text) {
    const auto begin = text.find_first_not_of(" \t\r");
    if (begin == std::string_view::npos) return std::string();
    const auto end = text.find_last_not_of(" \t\r");
    return std::string(text.substr(begin, end - begin + 1));
}

// Fields are separated by "|"; the last field takes the rest of the line.
std::vector<std::string> SplitFields(const std::string& line, std::size_t count) {
    std::vector<std::string> fields;
    std::size_t start = 0;
    // Stops one field short of count, so that whatever is left, bars included, becomes the last
    // field. With count 2, "a | b | c" gives "a" and "b | c". A line without a bar still gives one
    // field, so the result is never empty and Run may read fields[0].
    while (fields.size() + 1 < count) {
        const auto bar = line.find('|', start);
        if (bar == std::string::npos) break;
        fields.push_back(Trim(std::string_view(line).substr(start, bar - start)));
        start = bar + 1;
    }
    fields.push_back(Trim(std::string_view(line).substr(start)));
    return fields;
}

// Accepts the text only when all of it is a number: "0x1F" gives 31, while "12a", an empty text
// and a value too large for long long fail. A bare "0x" is too short to count as a prefix and
// fails at the x.
bool ToLong(const std::string& text, long long& value) {
    const char* first = text.data();
    const char* last = first + text.size();
    int base = 10;
    if (text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) {
        first += 2;
        base = 16;
    }
    const auto [stop, error] = std::from_chars(first, last, value, base);
    return first != last && error == std::errc() && stop == last;
}

// The red part is the low byte of a COLORREF, so 0x0000FF prints as "#ff0000".
std::string RgbText(COLORREF colour) {
    char text[16];
    std::snprintf(text, sizeof text, "#%02x%02x%02x", GetRValue(colour), GetGValue(colour),
                  GetBValue(colour));
    return text;
}

// "-" stands for a missing (null) text.
const char* TextOrNull(const std::string& field) {
    // The pointer leads into field itself, so field must outlive its use. An empty field gives an
    // empty text, not null.
    return field == "-" ? nullptr : field.c_str();
}

}  // namespace

// Texts, link targets and GIF paths are turned from GBK to UTF-8, but an image's path is printed
// as it stands. The return after the switch answers for a kind that has no case.
std::string DescribeRun(const SkinRun& run) {
    switch (run.kind) {
        case SkinRun::Kind::Text:
            return "text \"" + Utf8(run.text) + "\" " + RgbText(run.colour);
        case SkinRun::Kind::Link:
            return "link \"" + Utf8(run.text) + "\" -> " + Utf8(run.target);
        case SkinRun::Kind::Gif:
            return "gif " + Utf8(run.path);
        case SkinRun::Kind::Image:
            return "image " + run.path;
        case SkinRun::Kind::Rtf:
            return "rtf " + Utf8(run.text);
    }
    return std::string();
}

CSessionPlayer::CSessionPlayer(const SessionExports& exports, std::ostream& out)
    : m_exports(exports), m_out(out) {
    // The view is created up front, so attach and picture have a window to work on from the first
    // action.
    m_edit.Create();
}

// The body runs before the members are destroyed, so the proxy is released while the view it may
// be attached to still exists.
CSessionPlayer::~CSessionPlayer() {
    if (m_proxy != nullptr) m_proxy->Release();
}

bool CSessionPlayer::Play(const std::string& session) {
    std::istringstream lines(session);
    bool allUnderstood = true;
    for (std::string line; std::getline(lines, line);) {
        // Trimming also drops the "\r" that getline leaves at the end of a Windows line.
        line = Trim(line);
        if (line.empty() || line[0] == '#') continue;
        const std::vector<std::string> fields = SplitFields(line, kMaxFields);
        m_out << "> " << line << "\n";
        if (!Run(fields)) {
            m_out << "  ! not understood\n";
            allUnderstood = false;
        }
        // Reported after a failed line too, so that everything printed below an echoed line came
        // from that line.
        ReportBoxes();
        ReportEdit();
    }
    return allUnderstood;
}

// The chat view's size in its picture: the width of the game's chat area.
constexpr int kChatPictureWidth = 480;
constexpr int kChatPictureHeight = 320;

// False means that the request was not understood: a bad file name or an unknown window. A popup
// that is not there or a file that cannot be saved is still an understood request; it prints "(not
// written)" and returns true.
bool CSessionPlayer::SavePicture(const std::string& window, const std::string& file) {
    // A plain file name: the session never says where outside the out folder to write.
    const bool plainName = file.size() > 4 && file.ends_with(".png") &&
                           std::all_of(file.begin(), file.end(),
                                       [](char c) {
                                           // The cast is needed because isalnum is undefined for
                                           // negative values, which bytes above 0x7F become where
                                           // char is signed.
                                           return std::isalnum(static_cast<unsigned char>(c)) ||
                                                  c == '-' || c == '_' || c == '.';
                                       }) &&
                           file.find("..") == std::string::npos;
    if (!plainName) return false;
    HWND hwnd = nullptr;
    if (window == "chat") {
        hwnd = m_edit.GetSafeHwnd();
        // Gives the view one fixed size before each picture, so that pictures from different
        // points of a session can be compared.
        if (hwnd != nullptr)
            ::SetWindowPos(hwnd, nullptr, 0, 0, kChatPictureWidth, kChatPictureHeight,
                           SWP_NOMOVE | SWP_NOZORDER);
    } else if (window == "selector") {
        hwnd = m_selector.Popup();
    } else {
        return false;
    }
    const std::filesystem::path path = m_pictureFolder / file;
    const bool saved = hwnd != nullptr && plat::SaveWindowPicture(hwnd, path.string());
    m_out << "  picture: " << file << (saved ? "" : " (not written)") << "\n";
    return true;
}

void CSessionPlayer::Report(const std::string& action, const std::string& outcome) {
    m_out << "  host: " << action << " -> " << outcome << "\n";
}

// m_boxesSeen is an index into the whole log, so the log must only grow while a session plays.
// Boxes recorded before the player's first action are printed after that action.
void CSessionPlayer::ReportBoxes() {
    const auto boxes = afx::MessageBoxes();
    for (; m_boxesSeen < boxes.size(); ++m_boxesSeen)
        m_out << "  message box: " << Utf8(boxes[m_boxesSeen].text) << "\n";
}

// Works in two steps: the calls logged since last time show how lines left the view, then the
// present lines are compared with m_shown by position. Without the first step, each removal at the
// top would shift all positions and print the remaining lines again.
void CSessionPlayer::ReportEdit() {
    const auto& calls = m_edit.Calls();
    std::size_t trimmed = 0;
    for (; m_callsSeen < calls.size(); ++m_callsSeen) {
        const std::string& call = calls[m_callsSeen];
        // The calls are logged as text. "TrimFromTopLine(" is 16 characters long, so atoi starts
        // at the line count; several trims in one action add up.
        if (call.rfind("TrimFromTopLine(", 0) == 0) {
            trimmed += static_cast<std::size_t>(std::atoi(call.c_str() + 16));
        } else if (call == "CleanScreen()") {
            m_out << "  view: cleared\n";
            m_shown.clear();
        }
    }
    if (trimmed > 0) {
        m_out << "  view: " << trimmed << " oldest lines removed\n";
        m_shown.erase(m_shown.begin(), m_shown.begin() + static_cast<std::ptrdiff_t>(
                                                             std::min(trimmed, m_shown.size())));
    }
    std::vector<std::string> now;
    for (const SkinLine& line : m_edit.Lines()) {
        std::string text;
        for (const SkinRun& run : line.runs) text += (text.empty() ? "" : " | ") + DescribeRun(run);
        now.push_back(text);
    }
    for (std::size_t i = 0; i < now.size(); ++i) {
        if (now[i].empty()) continue;
        if (i < m_shown.size() && m_shown[i] == now[i]) continue;
        m_out << "  view line " << i + 1 << ": " << now[i] << "\n";
    }
    // Blank lines are kept in the copy although they are not printed, because the next comparison
    // goes by position.
    m_shown = std::move(now);
}

// Returns false only when the verb or its fields cannot be read; a refusal by the proxy is an
// outcome and is printed through Report. The verbs above the m_proxy test work without a proxy,
// those below it may use m_proxy freely.
bool CSessionPlayer::Run(const std::vector<std::string>& fields) {
    const std::string& verb = fields[0];
    const std::vector<std::string> args(fields.begin() + 1, fields.end());
    // A missing field reads as an empty text, which ToLong refuses, so a required number cannot be
    // left out.
    auto arg = [&](std::size_t i) { return i < args.size() ? args[i] : std::string(); };
    long long number = 0;

    if (verb == "create") {
        // Any first field other than "selector" or "component" asks for the message proxy.
        // "component" also goes to createProxy, only with the other interface id.
        const GUID* iid = arg(0) == "selector"    ? &IID_IEmotionSelector
                          : arg(0) == "component" ? &IID_IComponent
                                                  : &IID_IMessageProxy;
        long long version = kInterfaceVersion;
        if (!arg(1).empty() && !ToLong(arg(1), version)) return false;
        if (arg(0) == "selector") {
            // The selector made last is the one the `selector` actions drive.
            IEmotionSelector* selector = m_exports.createSelector(iid, static_cast<DWORD>(version));
            Report("CreateEmotionSelector", selector != nullptr ? "object" : "null");
            if (selector != nullptr) m_selector.Adopt(selector);
            return true;
        }
        IMessageProxy* proxy = m_exports.createProxy(iid, static_cast<DWORD>(version));
        Report("CreateMessageProxy", proxy != nullptr ? "object" : "null");
        // The old proxy is released only once a new one exists; a null answer leaves the current
        // one in use.
        if (proxy != nullptr) {
            if (m_proxy != nullptr) m_proxy->Release();
            m_proxy = proxy;
        }
        return true;
    }
    if (verb == "wait") {
        if (!ToLong(arg(0), number) || number < 0) return false;
        plat::AdvanceClock(static_cast<DWORD>(number));
        return true;
    }
    if (verb == "time") {
        int h = 0, m = 0, s = 0;
        if (std::sscanf(arg(0).c_str(), "%d:%d:%d", &h, &m, &s) != 3) return false;
        SYSTEMTIME now;
        // Starts from the current local time, so that only the hour, minute and second change and
        // the date stays.
        GetLocalTime(&now);
        now.wHour = static_cast<WORD>(h);
        now.wMinute = static_cast<WORD>(m);
        now.wSecond = static_cast<WORD>(s);
        plat::SetLocalTime(now);
        return true;
    }
    if (verb == "count") {
        long long flags = 0, low = 0, high = 0;
        if (!ToLong(arg(0), flags) || !ToLong(arg(1), low) || !ToLong(arg(2), high)) return false;
        const std::string text = Gbk(arg(3));
        Report("CountChatEmotion", std::to_string(m_exports.countEmotions(
                                       text.c_str(), static_cast<int>(flags), static_cast<int>(low),
                                       static_cast<int>(high))));
        return true;
    }
    if (verb == "selector") return m_selector.Run(args);
    if (verb == "picture") return SavePicture(arg(0), arg(1));
    // From here on each verb needs the proxy. Without one, even an unknown verb is answered with
    // "no proxy" and counts as understood.
    if (m_proxy == nullptr) {
        Report(verb, "no proxy");
        return true;
    }
    if (verb == "attach") {
        Report("Attach", m_proxy->Attach(&m_edit) ? "true" : "false");
        return true;
    }
    if (verb == "release") {
        Report("Release", m_proxy->Release() ? "true" : "false");
        // Forgotten whatever Release answered, so that neither the destructor nor a later create
        // releases it a second time.
        m_proxy = nullptr;
        return true;
    }
    if (verb == "style") {
        PROXY_STYLE style{};
        long long prefix = 0, text = 0;
        if (!ToLong(arg(0), prefix) || !ToLong(arg(1), text)) return false;
        style.colour = 0xC80000;
        style.systemPrefixColour = static_cast<COLORREF>(prefix);
        style.systemTextColour = static_cast<COLORREF>(text);
        const std::string face = Gbk(arg(2));
        // copy writes no terminator. The array was zeroed by style{} and its last byte is never
        // written, so a longer name is cut and still ends in a zero.
        face.copy(style.faceName, sizeof style.faceName - 1);
        Report("SetStyle", m_proxy->SetStyle(&style) ? "true" : "false");
        return true;
    }
    if (verb == "autoclean") {
        m_proxy->SetAutoClean(arg(0) == "on");
        return true;
    }
    if (verb == "maxlines") {
        if (!ToLong(arg(0), number)) return false;
        m_proxy->SetMaxLines(static_cast<int>(number));
        return true;
    }
    if (verb == "autoscroll") {
        Report("SetAutoScroll", m_proxy->SetAutoScroll(arg(0) == "on") ? "true" : "false");
        return true;
    }
    if (verb == "clean") {
        Report("CleanScreen", m_proxy->CleanScreen() ? "true" : "false");
        return true;
    }
    // For "queue | chat | Ann | 12 | hi" the verb becomes "chat" and the arguments start at "Ann",
    // so RunLine sees the same positions as for "chat | Ann | 12 | hi".
    const bool queued = verb == "queue";
    const std::string lineVerb = queued ? arg(0) : verb;
    // The picked emotion code is put in first, while the text is still UTF-8, and the finished
    // text is then turned to GBK as a whole.
    std::vector<std::string> lineArgs;
    for (std::size_t i = queued ? 1 : 0; i < args.size(); ++i)
        lineArgs.push_back(Gbk(m_selector.Substitute(args[i])));
    bool result = false;
    if (!RunLine(lineVerb, lineArgs, queued, result)) return false;
    Report((queued ? "queue " : "") + lineVerb, result ? "true" : "false");
    return true;
}

// The return value says whether the fields could be read; result carries what the proxy answered.
// Numbers are checked before the proxy is called, so a line that is not understood has no effect
// on it. m_proxy must not be null.
bool CSessionPlayer::RunLine(const std::string& verb, const std::vector<std::string>& a,
                             bool queued, bool& result) {
    static const std::string kMissing = "-";
    // Returns a reference, since TextOrNull hands out a pointer into the string and the horn
    // branch keeps such pointers in variables; a returned copy would be gone by then. A missing
    // field becomes "-": null as a text, a failure as a number.
    auto arg = [&](std::size_t i) -> const std::string& { return i < a.size() ? a[i] : kMissing; };
    auto num = [&](std::size_t i, long long& value) { return ToLong(arg(i), value); };
    long long n1 = 0, n2 = 0, n3 = 0;
    IMessageProxy& p = *m_proxy;
    // Only the direct form exists for stamp and usertag. After "queue" they match no branch and
    // end in the last else.
    if (verb == "stamp" && !queued) {
        if (!num(0, n1)) return false;
        result = p.InsertTimeStamp(static_cast<COLORREF>(n1));
    } else if (verb == "usertag" && !queued) {
        result = p.InsertUserTag(TextOrNull(arg(0)));
    } else if (verb == "system") {
        result =
            queued ? p.QueueSystemMessage(TextOrNull(arg(0))) : p.SystemMessage(TextOrNull(arg(0)));
    } else if (verb == "text") {
        if (!num(0, n1) || !num(1, n2) || !num(2, n3)) return false;
        const BOOL end = static_cast<BOOL>(n1), filter = static_cast<BOOL>(n2),
                   emotions = static_cast<BOOL>(n3);
        result = queued ? p.QueueTextLine(TextOrNull(arg(3)), end, filter, emotions, TRUE)
                        : p.TextLine(TextOrNull(arg(3)), end, filter, emotions);
    } else if (verb == "chat") {
        if (!num(1, n1)) return false;
        const ULONG id = static_cast<ULONG>(n1);
        result = queued ? p.QueueChatLine(TextOrNull(arg(0)), id, TextOrNull(arg(2)))
                        : p.ChatLine(TextOrNull(arg(0)), id, TextOrNull(arg(2)));
    } else if (verb == "chat2") {
        if (!num(1, n1) || !num(3, n2)) return false;
        const ULONG from = static_cast<ULONG>(n1), to = static_cast<ULONG>(n2);
        result = queued ? p.QueueChatLine(TextOrNull(arg(0)), from, TextOrNull(arg(2)), to,
                                          TextOrNull(arg(4)))
                        : p.ChatLine(TextOrNull(arg(0)), from, TextOrNull(arg(2)), to,
                                     TextOrNull(arg(4)));
    } else if (verb == "screenshot") {
        result = queued ? p.QueueScreenshotSaved(TextOrNull(arg(0)), TextOrNull(arg(1)))
                        : p.ScreenshotSaved(TextOrNull(arg(0)), TextOrNull(arg(1)));
    } else if (verb == "horn") {
        if (!num(2, n1)) return false;
        const ULONG id = static_cast<ULONG>(n1);
        const char* name = TextOrNull(arg(1));
        const char* text = TextOrNull(arg(3));
        if (arg(0) == "small")
            result = queued ? p.QueueSmallHorn(name, id, text) : p.SmallHorn(name, id, text);
        else if (arg(0) == "big")
            result = queued ? p.QueueBigHorn(name, id, text) : p.BigHorn(name, id, text);
        else if (arg(0) == "ingot")
            result = queued ? p.QueueIngotHorn(name, id, text) : p.IngotHorn(name, id, text);
        else
            return false;
    } else if (verb == "bless") {
        // The kind is the fourth field of the line but the last argument of the call, after the
        // text in the fifth field.
        if (!num(3, n1)) return false;
        const UINT kind = static_cast<UINT>(n1);
        result = queued ? p.QueueBlessing(TextOrNull(arg(0)), TextOrNull(arg(1)),
                                          TextOrNull(arg(2)), TextOrNull(arg(4)), kind)
                        : p.Blessing(TextOrNull(arg(0)), TextOrNull(arg(1)), TextOrNull(arg(2)),
                                     TextOrNull(arg(4)), kind);
    } else if (verb == "lucky") {
        // The card is passed as a single char, so a field such as "10" is refused.
        if (arg(0).size() != 1 || !num(1, n1) || !num(2, n2)) return false;
        const char card = arg(0)[0];
        const int multiple = static_cast<int>(n1);
        const LONG coins = static_cast<LONG>(n2);
        const int unused = 0;
        result = queued ? p.QueueLuckyBonus(card, multiple, coins, unused, TextOrNull(arg(3)))
                        : p.LuckyBonus(card, multiple, coins, unused, TextOrNull(arg(3)));
    } else if (verb == "door") {
        if (!num(0, n1)) return false;
        const int roses = static_cast<int>(n1);
        const int unused = 0;
        result = queued ? p.QueueLuckyDoor(roses, unused, TextOrNull(arg(1)))
                        : p.LuckyDoor(roses, unused, TextOrNull(arg(1)));
    } else {
        return false;
    }
    return true;
}
