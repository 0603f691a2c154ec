/*
 * Turns the blocks the module sends into self-contained SENT_BLOCK values and renders them as
 * text. OnChannelMessage copies the header fields, finds the show-room meaning of the id and lets
 * CopyPayload choose the record type from it. The copy lands in a variant that remembers its own
 * type, so Describe can visit it without looking at the id again. Blocks stay in order of arrival
 * until Clear, so a reader may keep an index into the list between calls.
 */
#include "hosts/ondise/RecordingSink.h"

#include "hosts/ondise/MsgIds.h"
#include "hosts/ondise/RoomInfoReader.h"
#include "win32/CodePage.h"

namespace {

// The message does not say what pData points to, so the caller must have chosen T from the id and
// ruled out null first.
template <class T>
const T& As(const STRU_CHANNEL_MSG& msg) {
    return *static_cast<const T*>(msg.pData);
}

// Copies the payload of the ids whose record the module sends.
void CopyPayload(const STRU_CHANNEL_MSG& msg, WORD id, SENT_BLOCK& out) {
    // Leaves the variant at monostate; bHasPayload, set by the caller, tells this apart from an id
    // that has no case below.
    if (!msg.pData) return;
    // The id passed in is the show-room one, while msg.wMsgID may be the host's own number for the
    // same event.
    switch (id) {
        case MSG_CHAT:
            out.payload = As<STRU_CHAT_INFO>(msg);
            break;
        case MSG_FLOWER:
        case MSG_REFUSE:
        case MSG_CONTEST_REFRESH:
        case MSG_BROADCAST:
        case MSG_ITEM:
            out.payload = As<_STRU_USER_OPERATE>(msg);
            break;
        case MSG_MIC_OPERATE:
            out.payload = As<_STRU_MIC_OPERATE>(msg);
            break;
        case MSG_DOWNLOAD:
            out.payload = As<STRU_DOWNLOAD_INFO>(msg);
            break;
        case MSG_USER_ENTER:
        case MSG_USER_PRIVATE:
        case MSG_ADD_TARGET:
            out.payload = As<STRU_CHAT_TARGET>(msg);
            break;
        case MSG_CLICK_REPORT:
            out.payload = As<STRU_CLICK_REPORT>(msg);
            break;
        case MSG_HALL_NAME:
        case MSG_OPEN_URL:
            // The payload is a bare NUL-terminated string here, not a record.
            out.payload = CString(static_cast<const char16_t*>(msg.pData));
            break;
        case MSG_ENTER_ROOM:
        case MSG_ACTION:
            out.payload = As<int>(msg);
            break;
        case MSG_ROOM_INFO:
            // Decoded at once, so the variant holds readable fields instead of packed bytes.
            out.payload = ReadRoomInfoRecord(As<STRU_ROOM_INFO_RECORD>(msg));
            break;
        case MSG_4003:
            out.payload = As<BYTE>(msg);
            break;
        default:
            break;
    }
}

// Takes long long so that a BYTE prints as a number too: 65 gives "65", not "A".
std::u16string Number(long long v) {
    CString s;
    s.Format(u"%I64d", v);
    return s.Str();
}

std::u16string Quoted(const CString& s) {
    return u"\"" + s.Str() + u"\"";
}

// std::visit needs an overload for whatever the variant can hold, so a new payload type needs one
// here as well. The texts begin with a blank because they are appended straight to the head of the
// line.
struct PayloadText {
    std::u16string operator()(std::monostate) const { return u""; }
    std::u16string operator()(const STRU_CHAT_INFO& c) const {
        return u" type=" + Number(c.byType) + u" prefix=" + Quoted(c.strPrefix) + u" format=" +
               Quoted(c.strFormat) + u" text=" + Quoted(c.strText);
    }
    std::u16string operator()(const _STRU_USER_OPERATE& o) const {
        return u" kind=" + Number(o.byKind) + u" private=" + Number(o.byPrivate) + u" value=" +
               Number(o.nValue) + u" text=" + Quoted(o.strText);
    }
    std::u16string operator()(const _STRU_MIC_OPERATE& m) const {
        return u" operate=" + Number(m.byOperate) + u" place=" + Number(m.byPlace);
    }
    std::u16string operator()(const STRU_DOWNLOAD_INFO& d) const {
        return u" kind=" + std::u16string(1, static_cast<char16_t>(d.chKind)) + u" url=" +
               Quoted(d.strUrl) + u" path=" + Quoted(d.strLocalPath);
    }
    std::u16string operator()(const STRU_CHAT_TARGET& t) const {
        return u" target=" + Number(t.i64UserID) + u" nick=" + Quoted(t.strNickName);
    }
    std::u16string operator()(const STRU_CLICK_REPORT& r) const {
        return u" code=" + Number(r.nCode) + u" value=" + Number(r.nValue);
    }
    std::u16string operator()(const ROOM_INFO_FIELDS& r) const {
        return u" self=" + Number(r.i64SelfID) + u" ip=" + Number(r.dwRoomIP) + u" port=" +
               Number(r.wRoomPort) + u" room=" + Number(r.nRoomID) + u" fun=" +
               Quoted(plat::GbkToWide(r.strFunNameGbk)) + u" hall=" +
               Quoted(plat::GbkToWide(r.strHallNameGbk)) + u" property0=" + Number(r.dwProperty0);
    }
    std::u16string operator()(const CString& s) const { return u" text=" + Quoted(s); }
    std::u16string operator()(int v) const { return u" value=" + Number(v); }
    std::u16string operator()(BYTE v) const { return u" value=" + Number(v); }
    std::u16string operator()(const std::array<int, 2>& v) const {
        return u" values=" + Number(v[0]) + u"," + Number(v[1]);
    }
};

}  // namespace

std::u16string SENT_BLOCK::Describe() const {
    CString head;
    head.Format(u"%d from=%I64d to=%I64d tag=%x,%x,%x,%x", static_cast<int>(wMsgID), i64FromUser,
                i64ToUser, ChannelTag.dwWord[0], ChannelTag.dwWord[1], ChannelTag.dwWord[2],
                ChannelTag.dwWord[3]);
    std::u16string line = head.Str();
    // The usual 0,0 is left out; a=0 with b=5 prints " args=0,5".
    if (a != 0 || b != 0) line += u" args=" + Number(a) + u"," + Number(b);
    // Index 0 is monostate: the block had a payload, but CopyPayload knows no record for its id.
    if (bHasPayload && payload.index() == 0) line += u" payload=(not copied)";
    return line + std::visit(PayloadText{}, payload);
}

void CRecordingSink::OnChannelMessage(int a, int b, STRU_CHANNEL_MSG* msg) {
    if (!msg) return;
    SENT_BLOCK block;
    block.a = a;
    block.b = b;
    block.wMsgID = msg->wMsgID;
    block.i64FromUser = msg->i64FromUser;
    block.i64ToUser = msg->i64ToUser;
    block.ChannelTag = msg->ChannelTag;
    block.bHasPayload = msg->pData != nullptr;
    // The mapped id only selects the record type; the stored wMsgID stays as the host sent it.
    // Without a mapping the two are equal.
    const WORD id = m_pfnShowRoomId ? m_pfnShowRoomId(msg->wMsgID) : msg->wMsgID;
    // Must be tested before CopyPayload, which would read a whole STRU_CLICK_REPORT where just two
    // numbers were sent.
    if (id == MSG_CLICK_REPORT && m_bTwoNumberReports && msg->pData)
        block.payload = *static_cast<const std::array<int, 2>*>(msg->pData);
    else
        CopyPayload(*msg, id, block);
    m_blocks.push_back(std::move(block));
}

std::vector<SENT_BLOCK> CRecordingSink::BlocksWithId(WORD id) const {
    std::vector<SENT_BLOCK> out;
    for (const auto& block : m_blocks) {
        // Compares the id as sent, so a host with its own numbering must ask for its own number.
        if (block.wMsgID == id) out.push_back(block);
    }
    return out;
}
