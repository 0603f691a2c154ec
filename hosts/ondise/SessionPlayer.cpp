/*
 * Plays a text session against the module. PlayText feeds PlayLine, which splits a line into
 * words, echoes it and hands it to Run; Run tries Setup, then the verbs that need no module, then
 * Event, Popup and the host's own verbs. A handler returns false for words it does not take, and a
 * line that nobody takes ends the session. What the module sends lands in m_sink, and
 * ReportNewBlocks prints the part not printed yet. A create line must come before any event, and
 * room data before the event that reads it.
 */
#include "hosts/ondise/SessionPlayer.h"

#include <algorithm>
#include <filesystem>
#include <sstream>

#include "hosts/ondise/MsgIds.h"
#include "html/DHtmlDialog.h"
#include "mfc/ColorDialog.h"
#include "mfc/Wnd.h"
#include "ondise/MsgRecords.h"
#include "win32/Clock.h"
#include "win32/CodePage.h"
#include "win32/Files.h"
#include "win32/Window.h"

namespace {

// These ids are looked up with GetDlgItem in the module's window, so they must match the ids the
// module gives its controls.
constexpr int kTargetComboId = 5059;
constexpr int kInputBoxId = 5002;
constexpr int kSendButtonId = 5008;
// Limits window sizes and click points; 4096 fits into a WORD, so packing a click point into an
// LPARAM loses nothing.
constexpr long long kMaxWindowExtent = 4096;

// Splits a line into words at blanks. A quoted part ("...", anywhere in a
// word) may hold blanks, and \" \\ and \n inside it stand for a quote, a
// backslash and a line feed; the quotes themselves are dropped.
bool SplitWords(const std::u16string& line, std::vector<std::u16string>& words) {
    // A carriage return counts as a blank because std::getline leaves it at the end of a line that
    // ends in CR LF.
    auto isBlank = [](char16_t c) { return c == u' ' || c == u'\t' || c == u'\r'; };
    std::size_t i = 0;
    while (i < line.size()) {
        if (isBlank(line[i])) {
            ++i;
            continue;
        }
        // Pushed below even if it stays empty, so "" in a session is an empty argument and not a
        // missing one.
        std::u16string word;
        bool quoted = false;
        // Quotes may open in the middle of a word: topic="a b" becomes the single word topic=a b,
        // which SplitSetting later cuts at the equals sign.
        for (; i < line.size() && (quoted || !isBlank(line[i])); ++i) {
            const char16_t c = line[i];
            if (c == u'"') {
                quoted = !quoted;
            } else if (quoted && c == u'\\' && i + 1 < line.size()) {
                // Takes the next character along with the backslash, so an escaped quote does not
                // end the quoted part. Outside quotes a backslash is plain text.
                const char16_t e = line[++i];
                word += e == u'n' ? u'\n' : e;
            } else {
                word += c;
            }
        }
        if (quoted) return false;
        words.push_back(word);
    }
    return true;
}

// Whole decimal (or 0x hexadecimal) numbers only.
bool ToNumber(const std::u16string& word, long long& out) {
    // A wider character must not pass for the digit its low byte spells.
    if (word.empty() || std::any_of(word.begin(), word.end(), [](char16_t c) { return c > 0x7F; }))
        return false;
    std::string narrow(word.begin(), word.end());
    // Only the 0x prefix selects base 16, so 010 is ten and not octal.
    const bool hex =
        narrow.size() > 2 && narrow[0] == '0' && (narrow[1] == 'x' || narrow[1] == 'X');
    std::size_t used = 0;
    // stoll throws when a word does not start with a number and when the value does not fit into
    // 64 bits; both count as no number.
    try {
        out = std::stoll(narrow, &used, hex ? 16 : 10);
    } catch (...) {
        return false;
    }
    // A rest means that the word merely starts with a number: 12ab uses 2 of its 4 characters and
    // is refused.
    return used == narrow.size();
}

// The numbers that follow the verb, up to the first word that is none.
std::vector<long long> LeadingNumbers(const std::vector<std::u16string>& words) {
    // Index 0 of words is the verb, so n[i] comes from words[i + 1]. In chat 7 0 1 followed by
    // three texts, the numbers are words 1 to 3 and the texts words 4 to 6.
    std::vector<long long> n;
    for (std::size_t i = 1; i < words.size(); ++i) {
        long long v = 0;
        if (!ToNumber(words[i], v)) break;
        n.push_back(v);
    }
    return n;
}

// "name=value" → name, value.
bool SplitSetting(const std::u16string& word, std::u16string& name, std::u16string& value) {
    auto eq = word.find(u'=');
    // A name is required but the value may be empty, so topic= clears the topic. The first equals
    // sign cuts, so url=a?b=c keeps a?b=c as its value.
    if (eq == std::u16string::npos || eq == 0) return false;
    name = word.substr(0, eq);
    value = word.substr(eq + 1);
    return true;
}

// Finds the member by name in a table of member pointers; another settable byte needs just a row
// there. The call itself stores the value, which lets Setup use it as a condition with an empty
// body.
bool ConfigByte(CConfigInfo& config, const std::u16string& name, BYTE value) {
    struct Field {
        const char16_t* name;
        BYTE CConfigInfo::*member;
    };
    static const Field kFields[] = {
        {u"byte0", &CConfigInfo::byte0},   {u"byte3", &CConfigInfo::byte3},
        {u"byte4", &CConfigInfo::byte4},   {u"byte5", &CConfigInfo::byte5},
        {u"byte6", &CConfigInfo::byte6},   {u"byte7", &CConfigInfo::byte7},
        {u"byte8", &CConfigInfo::byte8},   {u"byte9", &CConfigInfo::byte9},
        {u"byte10", &CConfigInfo::byte10}, {u"byte11", &CConfigInfo::byte11},
        {u"byte12", &CConfigInfo::byte12}, {u"byte26", &CConfigInfo::byte26},
        {u"byte31", &CConfigInfo::byte31},
    };
    for (const auto& field : kFields) {
        if (name == field.name) {
            config.*field.member = value;
            return true;
        }
    }
    return false;
}

}  // namespace

CSessionPlayer::CSessionPlayer(Create createModule, Output output)
    : m_pfnCreate(std::move(createModule)), m_output(std::move(output)) {}

CSessionPlayer::~CSessionPlayer() {
    // The module outlives this player; it must not call a sink that is gone.
    if (m_pModule) m_pModule->SetSink(nullptr);
}

bool CSessionPlayer::PrepareProgramFolder(const std::string& samplesFolder,
                                          const std::string& realFolder,
                                          std::u16string_view programPath) {
    namespace fs = std::filesystem;
    std::error_code error;
    // Deletes whatever realFolder holds, so that files left by an earlier run cannot influence
    // this one. The copy sets the error anew, and its result is the one that counts.
    fs::remove_all(realFolder, error);
    fs::copy(samplesFolder, realFolder, fs::copy_options::recursive, error);
    if (error) return false;
    // Set only after a complete copy; on failure the former file root and program path stay in
    // force.
    plat::SetFileRoot(realFolder);
    plat::SetProgramPath(programPath);
    return true;
}

void CSessionPlayer::Say(const std::u16string& line) {
    // Without an output function the session still plays, silently.
    if (m_output) m_output(plat::WideToUtf8(line));
}

bool CSessionPlayer::PlayText(const std::string& utf8Session) {
    std::istringstream in(utf8Session);
    std::string line;
    int number = 0;
    while (std::getline(in, line)) {
        // Blank and comment lines are counted too, so the number in an error message matches the
        // line in the session text.
        if (!PlayLine(line, ++number)) return false;
    }
    return true;
}

bool CSessionPlayer::PlayLine(const std::string& utf8Line, int lineNumber) {
    // Tested before anything is echoed, so a broken line is reported by its number alone.
    if (!plat::IsValidUtf8(utf8Line)) {
        Say(u"error: line " + plat::Utf8ToWide(std::to_string(lineNumber)) + u" is not UTF-8");
        return false;
    }
    std::u16string line = plat::Utf8ToWide(utf8Line);
    std::vector<std::u16string> words;
    if (!SplitWords(line, words)) {
        Say(u"error: line " + plat::Utf8ToWide(std::to_string(lineNumber)) + u": unclosed quote");
        return false;
    }
    // A first word that is empty (a quoted "") is fine here: indexing a string at its size yields
    // NUL, which is not a hash sign.
    if (words.empty() || words[0][0] == u'#') return true;
    // Echoed before it runs, so that the output of the verb stands below its line.
    Say(u"> " + line);
    if (!Run(words)) {
        Say(u"error: line " + plat::Utf8ToWide(std::to_string(lineNumber)) + u" is not understood");
        return false;
    }
    // Catches blocks that the verb did not report itself, after the verb's own output.
    ReportNewBlocks();
    return true;
}

bool CSessionPlayer::Run(const std::vector<std::u16string>& words) {
    // Setup needs no module, so a session can fill the room data before create. False means no
    // more than that the words were not taken here.
    if (Setup(words)) return true;
    const std::u16string& verb = words[0];
    if (verb == u"create") {
        // A player drives one module for its whole life; a second create fails the line.
        if (m_pModule || !m_pfnCreate) return false;
        m_pModule = m_pfnCreate(0, &m_roomData);
        if (!m_pModule) return false;
        // The module does not know m_sink before this call, so nothing it might send while being
        // created is recorded.
        m_pModule->SetSink(&m_sink);
        ReportState();
        return true;
    }
    if (verb == u"state") {
        ReportState();
        return true;
    }
    if (verb == u"pump") {
        plat::PumpMessages();
        return true;
    }
    long long ms = 0;
    // A negative time is refused because the cast to DWORD would turn -1 into 4294967295
    // milliseconds.
    if (verb == u"advance" && words.size() == 2 && ToNumber(words[1], ms) && ms >= 0) {
        plat::AdvanceClock(static_cast<DWORD>(ms));
        return true;
    }
    // The handlers below use m_pModule without testing it and rely on this check.
    if (!m_pModule) return false;
    // The host's own verbs come last, so one that shares its name with a built-in verb is reached
    // only when the built-in one refuses the words.
    return Event(words) || Popup(words) || (m_ownVerbs && m_ownVerbs(*this, words));
}

// Room set-up: self, user, room, config, mic.
bool CSessionPlayer::Setup(const std::vector<std::u16string>& words) {
    const std::u16string& verb = words[0];
    long long n = 0;
    if (verb == u"self" && words.size() == 2 && ToNumber(words[1], n)) {
        m_roomData.GetUserInfoList()->SetSelfID(n);
        return true;
    }
    if (verb == u"mic" && words.size() == 2 && ToNumber(words[1], n)) {
        m_roomData.GetMicInfo()->byte0 = static_cast<BYTE>(n);
        return true;
    }
    if (verb == u"user" && words.size() >= 3 && ToNumber(words[1], n)) {
        _STRU_USERE_ENTER_INFO user;
        user.i64UserID = n;
        user.strNickName = words[2];
        // Settings follow the name, as in user 7 Ann level=3 right=0x10. The user is added after
        // the loop, so a setting that is not understood adds nobody.
        for (std::size_t i = 3; i < words.size(); ++i) {
            std::u16string name, value;
            long long v = 0;
            if (!SplitSetting(words[i], name, value) || !ToNumber(value, v)) return false;
            if (name == u"level")
                user.byLevel = static_cast<BYTE>(v);
            else if (name == u"right")
                user.dwRight = static_cast<DWORD>(v);
            else if (name == u"flag")
                user.nUserFlag = static_cast<int>(v);
            else if (name == u"talk")
                user.byTalkState = static_cast<BYTE>(v);
            else
                return false;
        }
        m_roomData.GetUserInfoList()->AddUser(user);
        return true;
    }
    if (verb == u"room" || verb == u"config") {
        if (words.size() < 2) return false;
        // Settings take effect one by one from the left; those before a word that is not
        // understood stay applied although the line fails.
        for (std::size_t i = 1; i < words.size(); ++i) {
            std::u16string name, value;
            if (!SplitSetting(words[i], name, value)) return false;
            long long v = 0;
            CRoomInfo& room = *m_roomData.GetRoomInfo();
            CConfigInfo& config = *m_roomData.GetConfigInfo();
            // The topic is copied out, changed in one field and put back at the end of the round,
            // so topic= and welcome= on one line do not wipe each other.
            STRU_ROOM_SETTING_INFO topic = room.GetRoomTopic();
            // Text settings are tested before ToNumber, so a hall named 42 stays text; the
            // branches after that test can rely on v.
            if (verb == u"room" && name == u"topic")
                topic.strTopic = value;
            else if (verb == u"room" && name == u"welcome")
                topic.strWelcome = value;
            else if (verb == u"room" && name == u"hall")
                room.SetHallName(value);
            else if (verb == u"room" && name == u"name")
                room.SetFunName(value);
            else if (verb == u"room" && name == u"url")
                room.SetRoomUrl(value);
            else if (verb == u"config" && name == u"string16")
                config.string16 = value;
            else if (verb == u"config" && name == u"string20")
                config.string20 = value;
            else if (!ToNumber(value, v))
                return false;
            else if (verb == u"room" && name == u"id")
                room.SetRoomID(static_cast<int>(v));
            else if (verb == u"room" && name == u"mode")
                room.SetRoomProperty(kRoomPropertyMode, static_cast<ULONGLONG>(v));
            else if (verb == u"room" && name == u"chat")
                room.SetRoomState(kRoomStatePublicChatAllowed, v != 0 ? 1 : 0);
            else if (verb == u"room" && name == u"gifts")
                room.SetRoomState(kRoomStateGiftsAllowed, v != 0 ? 1 : 0);
            else if (verb == u"config" && ConfigByte(config, name, static_cast<BYTE>(v))) {
            } else
                return false;
            room.SetRoomTopic(topic);
        }
        return true;
    }
    return false;
}

// Room events, each delivered to the module as the host would.
bool CSessionPlayer::Event(const std::vector<std::u16string>& words) {
    const std::u16string& verb = words[0];
    const std::vector<long long> n = LeadingNumbers(words);
    // A missing word gives an empty text, which makes the text of flower and refuse optional.
    auto text = [&](std::size_t i) { return i < words.size() ? CString(words[i]) : CString(); };
    STRU_CHANNEL_MSG msg;
    if ((verb == u"enter" || verb == u"private") && n.size() == 1) {
        // The payload is the list's own entry, so a user line must come first; an unknown id or 0
        // fails the line.
        _STRU_USERE_ENTER_INFO* user = m_roomData.GetUserInfoList()->GetUserInfo(n[0]);
        if (!user || n[0] == 0) return false;
        msg.wMsgID = verb == u"enter" ? MSG_USER_ENTER : MSG_USER_PRIVATE;
        msg.pData = user;
        Deliver(msg);
        return true;
    }
    if (verb == u"chat" && n.size() == 3 && words.size() == 7) {
        // The message holds just the address of this local record, so it has to be delivered
        // before the block ends. The other events with a payload work the same way.
        STRU_CHAT_INFO info;
        info.byType = static_cast<BYTE>(n[2]);
        info.strPrefix = text(4);
        info.strFormat = text(5);
        info.strText = text(6);
        // In order: id, sender, receiver, payload and channel tag, the last left empty.
        msg = {MSG_CHAT, n[0], n[1], &info, {}};
        Deliver(msg);
        return true;
    }
    if ((verb == u"flower" || verb == u"refuse") && n.size() == 3) {
        _STRU_USER_OPERATE op;
        op.nValue = static_cast<int>(n[2]);
        op.strText = text(4);
        msg = {verb == u"flower" ? MSG_FLOWER : MSG_REFUSE, n[0], n[1], &op, {}};
        Deliver(msg);
        return true;
    }
    if (verb == u"item" && n.size() == 4 && words.size() == 6) {
        _STRU_USER_OPERATE op;
        op.byKind = static_cast<BYTE>(n[2]);
        op.byPrivate = static_cast<BYTE>(n[3]);
        op.strText = text(5);
        msg = {MSG_ITEM, n[0], n[1], &op, {}};
        Deliver(msg);
        return true;
    }
    if (verb == u"broadcast" && n.size() == 1 && words.size() == 3) {
        _STRU_USER_OPERATE op;
        op.strText = text(2);
        msg = {MSG_BROADCAST, n[0], 0, &op, {}};
        Deliver(msg);
        return true;
    }
    if (verb == u"talk" && n.size() == 2) {
        msg = {MSG_TALK_REQUEST, n[0], n[1], nullptr, {}};
        Deliver(msg);
        return true;
    }
    if (verb == u"leave" && n.size() == 1) {
        msg = {MSG_USER_LEAVE, n[0], 0, nullptr, {}};
        Deliver(msg);
        return true;
    }
    if (verb == u"entered" || verb == u"show") {
        msg.wMsgID = verb == u"entered" ? MSG_ROOM_ENTERED : MSG_SHOW_WINDOW;
        Deliver(msg);
        ReportState();
        return true;
    }
    if (verb == u"size" && n.size() == 2 && n[0] > 0 && n[1] > 0 && n[0] <= kMaxWindowExtent &&
        n[1] <= kMaxWindowExtent) {
        ::MoveWindow(ModuleWindow(), 0, 0, static_cast<int>(n[0]), static_cast<int>(n[1]), TRUE);
        return true;
    }
    if (verb == u"type" && words.size() == 2) {
        // Without a module window the handle is null and GetDlgItem finds nothing, so the line
        // fails. The text is replaced as a whole, with no key messages.
        HWND input = ::GetDlgItem(ModuleWindow(), kInputBoxId);
        if (!input) return false;
        ::SetWindowTextW(input, words[1].c_str());
        return true;
    }
    if (verb == u"send" && words.size() == 1) {
        HWND button = ::GetDlgItem(ModuleWindow(), kSendButtonId);
        // A click on a disabled window reaches nobody, as on the desktop.
        if (!button || !plat::DeliverInput(button, WM_LBUTTONUP, 0, 0)) {
            // A refused click is a result worth showing, not an error in the session, so the play
            // goes on.
            Say(u"send: the window takes no clicks");
            return true;
        }
        // Called here so that the blocks are printed before the input line; the later call in
        // PlayLine then finds nothing new.
        ReportNewBlocks();
        ReportInput();
        return true;
    }
    if (verb == u"key" && words.size() == 2) {
        if (!PressKey(words[1])) return false;
        ReportNewBlocks();
        ReportInput();
        return true;
    }
    // Programmes come in groups of four words: id, actor id, actor name, programme name. Two of
    // them make 9 words with the verb, and (9 - 1) % 4 is 0.
    if (verb == u"playbill" && words.size() > 1 && (words.size() - 1) % 4 == 0) {
        std::vector<_STRU_PLAYBILL_INFO> programmes;
        for (std::size_t i = 1; i < words.size(); i += 4) {
            long long id = 0, actor = 0;
            if (!ToNumber(words[i], id) || !ToNumber(words[i + 1], actor)) return false;
            _STRU_PLAYBILL_INFO p;
            p.nProgramID = static_cast<int>(id);
            p.i64ActorID = actor;
            p.strActorName = words[i + 2];
            p.strProgramName = words[i + 3];
            programmes.push_back(p);
        }
        STRU_PLAYBILL_LIST list;
        list.nCount = static_cast<int>(programmes.size());
        // Borrows the vector's storage, so it is taken after the last push_back, which could move
        // the elements.
        list.pPlaybill = programmes.data();
        msg = {MSG_PLAYBILL, 0, 0, &list, {}};
        Deliver(msg);
        return true;
    }
    // Goes to the module without Deliver, so the id is sent exactly as written and not mapped by
    // m_toHost. The range check keeps the cast exact, since 65536 would become 0.
    if (verb == u"block" && !n.empty() && n.size() <= 3 && n[0] >= 0 && n[0] <= 0xFFFF) {
        msg.wMsgID = static_cast<WORD>(n[0]);
        msg.i64FromUser = n.size() > 1 ? n[1] : 0;
        msg.i64ToUser = n.size() > 2 ? n[2] : 0;
        m_pModule->OnMessage(0, 0, &msg);
        return true;
    }
    return false;
}

// A key in the input box as the host's message loop handles it: the module
// pre-translates the key-down first; a key it leaves is dispatched and, as
// the loop's translation does, followed by its character.
bool CSessionPlayer::PressKey(const std::u16string& name) {
    struct KEY {
        const char16_t* name;
        UINT msg;
        WPARAM vk;
        bool alt;
        // Zero for a key that is followed by no character message.
        char16_t ch;
    };
    static const KEY kKeys[] = {
        {u"enter", WM_KEYDOWN, VK_RETURN, false, u'\r'},
        {u"alt+s", WM_SYSKEYDOWN, 'S', true, 0},
        {u"escape", WM_KEYDOWN, VK_ESCAPE, false, 0},
        {u"f5", WM_KEYDOWN, VK_F5, false, 0},
    };
    const KEY* key = nullptr;
    for (const KEY& k : kKeys)
        if (name == k.name) key = &k;
    HWND input = ::GetDlgItem(ModuleWindow(), kInputBoxId);
    if (!key || !input) return false;
    // Alt has to read as down while the module handles the key and is let go below, or the next
    // key would count as an Alt combination.
    plat::SetKeyDown(VK_MENU, key->alt);
    MSG m;
    m.hwnd = input;
    m.message = key->msg;
    m.wParam = key->vk;
    m.time = GetTickCount();
    if (!m_pModule->PreTranslateMessage(&m)) {
        ::DispatchMessageW(&m);
        if (key->ch) ::SendMessageW(input, WM_CHAR, key->ch, 0);
    }
    plat::SetKeyDown(VK_MENU, false);
    return true;
}

// The verbs speak in show-room ids; a host with other numbers has them translated here, in the
// caller's own message. Needs a module, which Run has checked.
void CSessionPlayer::Deliver(STRU_CHANNEL_MSG& msg) {
    if (m_toHost) msg.wMsgID = m_toHost(msg.wMsgID);
    m_pModule->OnMessage(0, 0, &msg);
}

// m_reported keeps its place in the sink's list between calls, so a block is printed once. If the
// sink were cleared without resetting it, new blocks below the old index would be skipped.
void CSessionPlayer::ReportNewBlocks() {
    const auto& blocks = m_sink.Blocks();
    for (; m_reported < blocks.size(); ++m_reported)
        Say(u"host <- " + blocks[m_reported].Describe());
}

// Null when there is no module or no window yet; control lookups then find nothing, and the verbs
// treat that as a missing control.
HWND CSessionPlayer::ModuleWindow() const {
    CWnd* wnd = m_pModule ? m_pModule->GetWnd() : nullptr;
    return wnd ? wnd->GetSafeHwnd() : nullptr;
}

void CSessionPlayer::ReportInput() {
    HWND input = ::GetDlgItem(ModuleWindow(), kInputBoxId);
    std::u16string text;
    const int length = input ? ::GetWindowTextLengthW(input) : 0;
    // One unit more than the text for the NUL that GetWindowTextW writes: five characters need
    // six. The string is then cut to the count really copied, and stays empty without an input
    // box.
    text.assign(static_cast<std::size_t>(length > 0 ? length : 0) + 1, u'\0');
    const int got = input ? ::GetWindowTextW(input, text.data(), length + 1) : 0;
    text.resize(static_cast<std::size_t>(got > 0 ? got : 0));
    Say(u"input: \"" + text + u"\"");
}

void CSessionPlayer::ReportState() {
    CWnd* wnd = m_pModule ? m_pModule->GetWnd() : nullptr;
    HWND hwnd = wnd ? wnd->GetSafeHwnd() : nullptr;
    // A CWnd object can still hold a handle after its window is destroyed, so the handle itself is
    // asked as well.
    if (!hwnd || !::IsWindow(hwnd)) {
        Say(u"window: none");
        return;
    }
    std::u16string target;
    HWND combo = ::GetDlgItem(hwnd, kTargetComboId);
    if (combo) {
        int length = ::GetWindowTextLengthW(combo);
        target.assign(static_cast<std::size_t>(length > 0 ? length : 0) + 1, u'\0');
        int got = ::GetWindowTextW(combo, target.data(), length + 1);
        target.resize(static_cast<std::size_t>(got > 0 ? got : 0));
    }
    Say(std::u16string(u"window: ") + (::IsWindowVisible(hwnd) ? u"shown" : u"hidden") +
        (::IsWindowEnabled(hwnd) ? u", enabled" : u", disabled") +
        (::GetParent(hwnd) ? u", has a parent" : u", no parent") + u", target \"" + target + u"\"");
}

namespace {

constexpr UINT kPickerPaneId = 5015;

// The shown popup made from the template, or null.
HWND ShownPopup(long long templateId) {
    for (HWND hwnd : plat::AllWindows())
        if (static_cast<long long>(plat::DialogTemplateOf(hwnd)) == templateId && ::IsWindowVisible(hwnd))
            return hwnd;
    return nullptr;
}

plat::CDHtmlDialog* PaneOf(HWND popup) {
    HWND pane = ::GetDlgItem(popup, static_cast<int>(kPickerPaneId));
    // The cast gives null when the object behind the window is not an HTML dialog, so a page line
    // fails instead of using a wrong type.
    return pane ? dynamic_cast<plat::CDHtmlDialog*>(plat::GetWindowProcObject(pane)) : nullptr;
}

}  // namespace

// click, tap, page, command, text, colour and popups (README.md).
bool CSessionPlayer::Popup(const std::vector<std::u16string>& words) {
    const std::u16string& verb = words[0];
    const std::vector<long long> n = LeadingNumbers(words);
    if (verb == u"popups" && words.size() == 1) {
        ReportPopups();
        return true;
    }
    if (verb == u"colour" && words.size() == 2) {
        // Tested before the number check below, which the word cancel would not pass.
        if (words[1] == u"cancel") {
            plat::ScriptColorDialog({IDCANCEL, 0});
            return true;
        }
        // A COLORREF is laid out as 0x00BBGGRR, so 0x0000FF is red and 0xFFFFFF, white, is the
        // largest colour.
        if (n.size() != 1 || n[0] < 0 || n[0] > 0xFFFFFF) return false;
        plat::ScriptColorDialog({IDOK, static_cast<COLORREF>(n[0])});
        return true;
    }
    // The optional point makes four words with three numbers, as in click 5008 12 8; without it
    // the click lands at 0,0.
    const bool atPoint = words.size() == 4 && n.size() == 3 && n[1] >= 0 && n[2] >= 0 &&
                         n[1] <= kMaxWindowExtent && n[2] <= kMaxWindowExtent;
    if (verb == u"click" && ((words.size() == 2 && n.size() == 1) || atPoint)) {
        HWND control = ::GetDlgItem(ModuleWindow(), static_cast<int>(n[0]));
        if (!control) return false;
        // A shown control gets a person's press and release; the buttons laid
        // out hidden (gifts, winks) get their command as the host's toolbar
        // gives it. A disabled control takes neither.
        bool taken = ::IsWindowEnabled(control) && ::IsWindowEnabled(ModuleWindow());
        if (taken && ::IsWindowVisible(control)) {
            const LPARAM point =
                atPoint ? MAKELPARAM(static_cast<WORD>(n[1]), static_cast<WORD>(n[2])) : 0;
            // If the press is refused, the release is not sent and the whole click counts as not
            // taken.
            taken = plat::DeliverInput(control, WM_LBUTTONDOWN, 0, point) &&
                    plat::DeliverInput(control, WM_LBUTTONUP, 0, point);
        } else if (taken) {
            ::SendMessageW(ModuleWindow(), WM_COMMAND, static_cast<WPARAM>(n[0]),
                           reinterpret_cast<LPARAM>(control));
        }
        if (!taken) Say(u"click: control " + plat::Utf8ToWide(std::to_string(n[0])) + u" takes no clicks");
        ReportNewBlocks();
        ReportPopups();
        return true;
    }
    // The verbs from here on name their popup first, by a positive template id.
    if (n.empty() || n[0] <= 0) return false;
    HWND popup = ShownPopup(n[0]);
    const bool known = verb == u"tap" || verb == u"page" || verb == u"command" || verb == u"text";
    // A popup that is not open is reported and the play goes on, so a session can show that the
    // module closed it. Other verbs fall through to the final false.
    if (known && !popup) {
        std::u16string line = verb;
        line += u": popup ";
        line += plat::Utf8ToWide(std::to_string(n[0]));
        line += u" is not open";
        Say(line);
        return true;
    }
    if (verb == u"tap" && n.size() == 4 && words.size() == 5) {
        HWND grid = ::GetDlgItem(popup, static_cast<int>(n[1]));
        if (!grid) return false;
        const LPARAM at = MAKELPARAM(static_cast<WORD>(n[2]), static_cast<WORD>(n[3]));
        // The pointer reaches the point before the button goes down, as with a real mouse.
        plat::DeliverInput(grid, WM_MOUSEMOVE, 0, at);
        plat::DeliverInput(grid, WM_LBUTTONDOWN, 0, at);
    } else if (verb == u"page" && n.size() == 1 && words.size() == 3) {
        plat::CDHtmlDialog* pane = PaneOf(popup);
        if (!pane || !pane->GetBrowser()) return false;
        plat::HtmlDocument& doc = pane->GetBrowser()->Document();
        const auto element = doc.GetElementById(words[2]);
        if (!element) {
            Say(u"page: no element " + words[2]);
            return true;
        }
        // Held as a string of its own, so it can still be printed and resolved after ClickLink,
        // whatever that did to the page.
        const std::u16string href = doc.GetAttribute(element, u"href");
        const bool cancelled = pane->ClickLink(href);
        Say(u"page: " + href + (cancelled ? u" (the page stays)" : u" (navigates)"));
        // ClickLink does not follow the link by itself here: when it reports no cancel, the
        // navigation is done by this line.
        if (!cancelled) pane->Navigate(plat::CDHtmlDialog::ResolveHref(href), 0);
    } else if (verb == u"command" && n.size() == 2 && words.size() == 3) {
        // The high word of wParam is the notification code, and a plain small id leaves it 0,
        // which is BN_CLICKED. A missing control is no error: the command is sent with a null
        // handle.
        HWND control = ::GetDlgItem(popup, static_cast<int>(n[1]));
        ::SendMessageW(popup, WM_COMMAND, static_cast<WPARAM>(n[1]), reinterpret_cast<LPARAM>(control));
        // Lets messages that the command posted run first, so that the reports below show their
        // effect.
        plat::PumpMessages();
    } else if (verb == u"text" && n.size() == 2 && words.size() == 4) {
        HWND control = ::GetDlgItem(popup, static_cast<int>(n[1]));
        if (!control) return false;
        ::SetWindowTextW(control, words[3].c_str());
        // Skips the reports below; blocks caused by the new text are still printed by PlayLine.
        return true;
    } else {
        return false;
    }
    // The popup may be gone by now, so the reports look up their windows afresh and do not use its
    // handle.
    ReportNewBlocks();
    ReportInput();
    ReportPopups();
    return true;
}

// Paints the shown popups, as the desktop does before a person sees them.
void CSessionPlayer::ReportPopups() {
    std::u16string line = u"popups:";
    for (HWND hwnd : plat::AllWindows()) {
        // Id 0 marks a window that was not made from a dialog template.
        const UINT id = plat::DialogTemplateOf(hwnd);
        // The chat window's own child dialogs (the title bar) are no popups.
        if (id == 0 || !::IsWindowVisible(hwnd) || hwnd == ModuleWindow() ||
            ::IsChild(ModuleWindow(), hwnd))
            continue;
        // Covers the popup itself and its children at any depth.
        for (HWND part : plat::AllWindows())
            if (part == hwnd || ::IsChild(hwnd, part)) plat::PaintWindow(part);
        RECT rc;
        ::GetWindowRect(hwnd, &rc);
        // A rectangle from 10,20 to 310,220 of template 300 gives " 300 at (10,20) 300x200"; the
        // position is in screen coordinates.
        std::ostringstream place;
        place << ' ' << id << " at (" << rc.left << ',' << rc.top << ") " << rc.right - rc.left << 'x'
              << rc.bottom - rc.top;
        line += plat::Utf8ToWide(place.str());
    }
    // The line is unchanged when no window passed the test above.
    if (line == u"popups:") line += u" none";
    Say(line);
}
