/*
 * Drives the module one script line at a time: Play turns a verb into a call on the service or a
 * change to the fake core, and Flush then prints what that caused. The observer callbacks do not
 * print; they go through the core's log, which Flush reads, so they share one sequence with the
 * core's other entries. Start has to succeed before Play does anything, and after Stop lines are
 * ignored again.
 */
#include "hosts/quelm/SessionPlayer.h"

#include <cstdlib>
#include <sstream>

namespace Vosk {

namespace {

// Splits off at most two words and leaves the remainder with its inner blanks: "send r1 hello
// there" gives send, r1 and "hello  there". When nothing follows the words, getline fails before
// touching rest, so the caller must pass it in empty.
std::vector<std::string> Words(const std::string& line, std::string& rest) {
    std::istringstream in(line);
    std::vector<std::string> words;
    std::string word;
    for (int i = 0; i < 2 && in >> word; ++i) words.push_back(word);
    std::getline(in >> std::ws, rest);
    return words;
}

// Empty parts are dropped, so "a,,b," gives a and b and an empty text gives no parts. Blanks are
// kept: "a, b" ends in " b".
std::vector<std::string> Split(const std::string& text, char sep) {
    std::vector<std::string> parts;
    std::string part;
    std::istringstream in(text);
    while (std::getline(in, part, sep)) {
        if (!part.empty()) parts.push_back(part);
    }
    return parts;
}

// The text a person reads: the "msg" of a text body, the name of a file body.
std::string Readable(const CChatMessage& message) {
    CDataSet body;
    if (!body.FromJson(message.m_strText)) return message.m_strText;
    // "msg" wins over "file" when a body has both. A "msg" that is not a string, such as 5, prints
    // as empty text because stringVal does not convert.
    if (!body.Get("msg").isEmpty()) return body.Get("msg").stringVal();
    if (!body.Get("file").isEmpty())
        return "[file] " + body.Get("file").mapVal().get("name").stringVal();
    return message.m_strText;
}

}  // namespace

SessionPlayer::SessionPlayer(const ModuleExports& exports, std::ostream& out)
    : m_exports(exports), m_out(out) {
    m_core.m_session.m_bLoggedIn = false;
}

SessionPlayer::~SessionPlayer() {
    Stop();
}

// The order is fixed: the module needs the core before it can supply a service, and m_service must
// be set before AddObserver because OnUnreadTotalChanged calls through it. The closing Flush shows
// what starting up logged.
bool SessionPlayer::Start() {
    if (!m_exports.initialize(&m_core)) return false;
    const int id = kChatRoomServiceId;
    m_service = static_cast<IChatRoomService*>(m_exports.queryService(&id));
    if (!m_service) return false;
    m_service->AddObserver(this);
    Flush();
    return true;
}

// The null test makes a second call harmless, as when the destructor follows an explicit Stop. The
// observer is removed before m_service is cleared, since a later unread notification would go
// through a null pointer, and before finalize, which ends the service's life.
void SessionPlayer::Stop() {
    if (!m_service) return;
    m_service->RemoveObserver(this);
    m_service = nullptr;
    m_exports.finalize();
    Flush();
}

// Written at once, while whatever the call logged waits for Flush, so the request number comes
// before its effects in the transcript.
void SessionPlayer::Request(std::uint16_t number) {
    m_out << "ui: request number " << number << "\n";
}

bool SessionPlayer::Play(const std::string& line, int lineNumber) {
    if (line.empty() || line[0] == '#' || !m_service) return true;
    std::string rest;
    const auto words = Words(line, rest);
    // Blanks before the line's first word change nothing: a line of blanks is
    // empty, and an indented "#" still starts a comment.
    if (words.empty() || words[0][0] == '#') return true;
    const std::string& verb = words[0];
    const std::string arg = words.size() > 1 ? words[1] : "";
    m_out << "> " << line << "\n";
    bool ok = true;
    if (verb == "login" && !arg.empty()) {
        // User and flag are set before the event, so its listeners already see a logged-in
        // session.
        m_core.m_session.m_ownUser = {arg, 2};
        m_core.m_session.m_bLoggedIn = true;
        m_core.m_session.FireLoggedIn();
    } else if (verb == "logout") {
        // The reverse of login: the flag drops after the event, so listeners still find the
        // session logged in while they run.
        m_core.m_session.FireLoggedOut(0);
        m_core.m_session.m_bLoggedIn = false;
    } else if (verb == "buddy" && !arg.empty()) {
        m_core.m_buddies.m_buddies.insert(arg);
        m_core.m_buddies.FireListChanged();
    } else if (verb == "buddies-only") {
        // Anything but "on" switches the setting off, a missing word included.
        m_core.m_settings.m_bBuddiesOnly = arg == "on";
    } else if (verb == "create" && !arg.empty()) {
        // The room name is the single second word and the list follows it: "create Team a,b" calls
        // CreateRoom({a, b}, "Team").
        Request(m_service->CreateRoom(Split(rest, ','), arg));
    } else if (verb == "open-peer" && !arg.empty()) {
        Request(m_service->OpenPeerRoom(arg, rest));
    } else if (verb == "enter" && !arg.empty()) {
        Request(m_service->EnterRoom(arg));
    } else if (verb == "sync" && !arg.empty()) {
        Request(m_service->SyncRoom(arg));
    } else if (verb == "leave" && !arg.empty()) {
        Request(m_service->LeaveRoom(arg));
    } else if (verb == "list") {
        Request(m_service->RequestRoomList(0, arg == "restart"));
    } else if (verb == "send" && !arg.empty()) {
        // The counter gives each send its own key: key-1, then key-2.
        Request(m_service->SendText(arg, rest, "key-" + std::to_string(++m_keyCounter)));
    } else if (verb == "typing" && !arg.empty()) {
        Request(m_service->SendTyping(arg));
    } else if ((verb == "answer" || verb == "push") && !arg.empty()) {
        const FakeRequest* last = m_core.m_chatSession.Last();
        // "answer" borrows the number of the latest request so that the module can match the two.
        // "push", or an answer before any request, carries 0.
        const std::uint16_t number = verb == "answer" && last ? last->number : 0;
        ok = Deliver(std::atoi(arg.c_str()), number, rest);
    } else if (verb == "rooms") {
        PrintRoomList();
    } else {
        // Reached by unknown verbs and also by known ones lacking their argument: "enter" alone
        // fails its arg test and falls through to here.
        ok = false;
    }
    if (!ok) m_out << "error: line " << lineNumber << " not understood: " << line << "\n";
    Flush();
    return ok;
}

// Wrapping the text gives the parser an object: [1,"a"] becomes {"items":[1,"a"]}, and its
// elements are added to set in order. Text that does not parse delivers nothing, while valid JSON
// other than an array delivers a set without values.
bool SessionPlayer::Deliver(int command, std::uint16_t number, const std::string& json) {
    CDataSet wrapper;
    if (!wrapper.FromJson("{\"items\":" + json + "}")) return false;
    CDataSet set;
    set.SetCmdId(command);
    set.SetReqNo(number);
    for (const auto& item : wrapper.Get("items").listVal().items()) set.Add(item);
    m_core.m_session.Deliver(set);
    return true;
}

void SessionPlayer::PrintRoomList() {
    for (const auto& item : m_service->GetRoomList()) {
        m_out << "ui: list " << item.m_strRoomId << " \"" << item.m_strName << "\" unread "
              << item.m_nUnread << " last " << item.m_lastMessage.m_nId << " at "
              << item.m_lastMessage.m_nTime << "\n";
    }
    m_out << "ui: unread total " << m_service->GetUnreadTotal() << "\n";
}

// Both cursors only move forward, so an entry is printed once; this relies on the log and the
// message lists growing at their ends. The log comes first and then the messages room by room, so
// the order between a log entry and a message is not shown.
void SessionPlayer::Flush() {
    for (; m_logShown < m_core.m_log.size(); ++m_logShown) {
        m_out << "host: " << m_core.m_log[m_logShown] << "\n";
    }
    for (FakeChatRoom* room : m_core.m_factory.Rooms()) {
        // A room not seen before gets a count of 0 here, so its messages print from the first.
        std::size_t& shown = m_messagesShown[room->m_strId];
        for (; shown < room->m_messages.size(); ++shown) {
            const CChatMessage& message = room->m_messages[shown];
            m_out << "room " << room->m_strId << ": " << message.m_strSenderId << ": "
                  << Readable(message) << "\n";
        }
    }
}

void SessionPlayer::OnRoomCreated(int code, const std::string& roomId) {
    m_core.Log("observer.OnRoomCreated(" + std::to_string(code) + "," + roomId + ")");
}
void SessionPlayer::OnInvitedRoomReady(const std::string& roomId, const std::string& inviter,
                                       const CChatMessage& first) {
    m_core.Log("observer.OnInvitedRoomReady(" + roomId + "," + inviter + "," +
               std::to_string(first.m_nId) + ")");
}
void SessionPlayer::OnRoomEntered(int code, const std::string& roomId) {
    m_core.Log("observer.OnRoomEntered(" + std::to_string(code) + "," + roomId + ")");
}
void SessionPlayer::OnRoomListChanged(int code) {
    m_core.Log("observer.OnRoomListChanged(" + std::to_string(code) + ")");
}
void SessionPlayer::OnRoomFlagChanged(int code, const std::string& roomId, bool flag) {
    m_core.Log("observer.OnRoomFlagChanged(" + std::to_string(code) + "," + roomId + "," +
               (flag ? "1" : "0") + ")");
}
void SessionPlayer::OnUnreadTotalChanged() {
    m_core.Log("observer.OnUnreadTotalChanged(" + std::to_string(m_service->GetUnreadTotal()) +
               ")");
}
void SessionPlayer::OnRoomListOrderChanged() {
    m_core.Log("observer.OnRoomListOrderChanged()");
}
void SessionPlayer::OnRoomLeft(int code, const std::string& roomId) {
    m_core.Log("observer.OnRoomLeft(" + std::to_string(code) + "," + roomId + ")");
}
void SessionPlayer::OnRoomOpenResult(int code, const std::string& roomId) {
    m_core.Log("observer.OnRoomOpenResult(" + std::to_string(code) + "," + roomId + ")");
}
void SessionPlayer::OnRoomResult(int code, const std::string& roomId) {
    m_core.Log("observer.OnRoomResult(" + std::to_string(code) + "," + roomId + ")");
}
void SessionPlayer::OnServiceNotice(int a, int b, int c) {
    m_core.Log("observer.OnServiceNotice(" + std::to_string(a) + "," + std::to_string(b) + "," +
               std::to_string(c) + ")");
}

}  // namespace Vosk
