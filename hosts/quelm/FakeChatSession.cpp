/*
 * Records chat requests instead of sending them. Each request method builds its arguments twice,
 * as variants for the stored data set and as texts for the log, and passes both to Record with a
 * fixed operation number. Record assigns the request number, writes the log line, stores the set
 * under that number and returns the number. Find later gives that set back, which is how the
 * session service pairs an answer with its request.
 */
#include <string>

#include "hosts/quelm/FakeCore.h"

namespace Vosk {

namespace {

using Tessary::CVariant;

// Building a std::string from a null pointer is undefined, so null becomes a visible marker. The
// request methods store this same text in the data set, so a null room id reads back as "(null)"
// and not as an empty variant.
std::string Text(const char* s) {
    return s ? s : "(null)";
}

// Keeps null and empty apart: null gives (null), an empty list gives [], and two items give [a,b].
std::string ListText(const CVariantList* list) {
    if (!list) return "(null)";
    std::string out = "[";
    for (std::size_t i = 0; i < list->size(); ++i) {
        if (i) out += ",";
        out += list->at(i).stringVal();
    }
    return out + "]";
}

// The list is nested as one variant, so the arguments after it keep their positions. Null becomes
// a default variant.
CVariant ListItem(const CVariantList* list) {
    return list ? CVariant(*list) : CVariant();
}

}  // namespace

// The pointer leads into the stored map, so data a caller attaches to the set stays with the
// request. Entries are not removed, not even by ClearRequests, but a reused number overwrites its
// set in place.
CDataSet* FakeChatSession::Find(std::uint16_t number) {
    const auto it = m_sent.find(number);
    return it == m_sent.end() ? nullptr : &it->second;
}

// For example, RequestEnterRoom("r1", 0) as request 1 logs chat.23(r1,0), stores a set with the
// items 23, "r1" and 0, keeps the texts "r1" and "0" as its arguments, and returns 1.
std::uint16_t FakeChatSession::Record(int op, std::vector<std::string> texts,
                                      Tessary::CVariantList items) {
    const std::uint16_t number = m_next;
    // After 65535 comes 1, because 0 is the request number of a set that has none.
    m_next = m_next == 0xFFFF ? 1 : static_cast<std::uint16_t>(m_next + 1);
    std::string line = "chat." + std::to_string(op) + "(";
    // Commas inside a text are not escaped, so the separate texts in Requests() are the exact
    // record. They are moved away below, so the line must be built first.
    for (std::size_t i = 0; i < texts.size(); ++i) line += (i ? "," : "") + texts[i];
    m_core.Log(line + ")");
    CDataSet request;
    request.SetReqNo(number);
    request.Add(CVariant(op));
    for (const auto& item : items.items()) request.Add(item);
    // After a wrap this replaces the older request with the same number, along with any data
    // attached to it.
    m_sent[number] = std::move(request);
    m_requests.push_back({op, std::move(texts), number});
    return number;
}

// Members land at item 3 and the option at item 4. With null members the call (1, "n", null, 0)
// logs chat.22(1,n,(null),0).
std::uint16_t FakeChatSession::RequestCreateRoom(int type, const char* name,
                                                 const CVariantList* members, int option) {
    CVariantList items;
    items.push_back(type);
    items.push_back(Text(name));
    items.push_back(ListItem(members));
    items.push_back(option);
    return Record(22, {std::to_string(type), Text(name), ListText(members), std::to_string(option)},
                  items);
}

std::uint16_t FakeChatSession::RequestEnterRoom(const char* roomId, int option) {
    CVariantList items;
    items.push_back(Text(roomId));
    items.push_back(option);
    return Record(23, {Text(roomId), std::to_string(option)}, items);
}

std::uint16_t FakeChatSession::RequestRoomSince(const char* roomId, std::int64_t time) {
    CVariantList items;
    items.push_back(Text(roomId));
    items.push_back(time);
    return Record(24, {Text(roomId), std::to_string(time)}, items);
}

std::uint16_t FakeChatSession::RequestLeaveRoom(const char* roomId) {
    CVariantList items;
    items.push_back(Text(roomId));
    return Record(25, {Text(roomId)}, items);
}

std::uint16_t FakeChatSession::RequestInvite(const char* roomId, const CVariantList* members,
                                             std::int64_t time) {
    CVariantList items;
    items.push_back(Text(roomId));
    items.push_back(ListItem(members));
    items.push_back(time);
    return Record(26, {Text(roomId), ListText(members), std::to_string(time)}, items);
}

std::uint16_t FakeChatSession::RequestSetFlag(const char* roomId, bool flag) {
    CVariantList items;
    items.push_back(Text(roomId));
    // Stored as the integer 1 or 0, not as a bool, so a reader of item 2 must expect an integer.
    items.push_back(static_cast<std::int32_t>(flag ? 1 : 0));
    return Record(27, {Text(roomId), flag ? "1" : "0"}, items);
}

std::uint16_t FakeChatSession::RequestRoomList(int pageSize, std::int64_t cursor) {
    CVariantList items;
    items.push_back(pageSize);
    items.push_back(cursor);
    return Record(29, {std::to_string(pageSize), std::to_string(cursor)}, items);
}

std::uint16_t FakeChatSession::RequestUnreadTotal() {
    // With no arguments the stored set holds just the operation number, and the log shows
    // chat.30().
    return Record(30, {}, {});
}

std::uint16_t FakeChatSession::RequestSendMessage(const char* roomId, const char* key, int kind,
                                                  const char* body, std::int64_t time) {
    CVariantList items;
    items.push_back(Text(roomId));
    items.push_back(Text(key));
    items.push_back(kind);
    items.push_back(Text(body));
    items.push_back(time);
    return Record(31,
                  {Text(roomId), Text(key), std::to_string(kind), Text(body), std::to_string(time)},
                  items);
}

std::uint16_t FakeChatSession::RequestActiveRoom(const char* roomId, int a, int b) {
    CVariantList items;
    items.push_back(Text(roomId));
    items.push_back(a);
    items.push_back(b);
    return Record(32, {Text(roomId), std::to_string(a), std::to_string(b)}, items);
}

std::uint16_t FakeChatSession::RequestNumber(const char* first, const char* second) {
    CVariantList items;
    items.push_back(Text(first));
    items.push_back(Text(second));
    return Record(34, {Text(first), Text(second)}, items);
}

std::uint16_t FakeChatSession::RequestPlain() {
    return Record(35, {}, {});
}

std::uint16_t FakeChatSession::RequestSyncRoom(const char* roomId, std::int64_t time) {
    CVariantList items;
    items.push_back(Text(roomId));
    items.push_back(time);
    return Record(36, {Text(roomId), std::to_string(time)}, items);
}

// Arguments keep the order of the parameters: z is item 2, x is item 3 and y is item 4.
std::uint16_t FakeChatSession::RequestRoomValues(const char* roomId, int z, int x, int y) {
    CVariantList items;
    items.push_back(Text(roomId));
    items.push_back(z);
    items.push_back(x);
    items.push_back(y);
    return Record(38, {Text(roomId), std::to_string(z), std::to_string(x), std::to_string(y)},
                  items);
}

std::uint16_t FakeChatSession::RequestTyping(const char* roomId, const char* body) {
    CVariantList items;
    items.push_back(Text(roomId));
    items.push_back(Text(body));
    return Record(39, {Text(roomId), Text(body)}, items);
}

}  // namespace Vosk
