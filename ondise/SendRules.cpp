/*
 * Judges whether something may be sent and supplies the notice for a refusal. Check runs the room,
 * target, repeat and pace rules in that order and the word filter last. A rule returns nullopt to
 * pass the request on, or a verdict that ends the chain and can also be an acceptance. Accepted
 * sends are remembered, and the repeat and pace rules compare the next request with them, so one
 * object has to serve all sends of a room.
 */
#include "ondise/SendRules.h"

#include "ondise/ChatLineTypes.h"
#include "ondise/ModuleHelpers.h"
#include "ondise/VariantProfile.h"

namespace {

constexpr DWORD kMsPerSecond = 1000;

const char16_t kNoticeInvisible[] = u"隐身时不能发言！";
const char16_t kNoticeMuted[] = u"你被管理员禁言了！";
const char16_t kNoticePublicClosed[] = u"公聊功能已被管理员关闭！";
const char16_t kNoticeFlowersClosed[] = u"本房间管理员暂时关闭了献花功能，请稍后再试。";
const char16_t kNoticeFlowerInterval[] = u"献花时间间隔为%d秒！现在还有%d秒。";
const char16_t kNoticeGiftsClosed[] = u"该房间已经关闭送礼!";
const char16_t kNoticeTargetLeft[] = u"该用户已离开房间！";
const char16_t kNoticeTargetInvisible[] = u"对方是隐身状态，请使用私聊！";
const char16_t kNoticeEmpty[] = u"你是想发送空消息吗！";
const char16_t kNoticeRepeat[] = u"你不能多次重复发送同样消息！";
// The 60 is fixed in the text and only the remaining seconds are filled in, so it has to agree
// with kFloodWaitSeconds.
const char16_t kNoticeRest[] = u"OP提示：你最短的休息为60秒！现在还有%d秒。";
const char16_t kNoticeTooFast[] = u"OP猛的冲到您面前，给您擦了擦汗，怜惜的说道：累了吧，歇会吧！";
const char16_t kNoticeIllegal[] = u"系统过滤，你发送的信息含有非法字符，请重新输入！";

STRU_SEND_VERDICT Refuse(const CString& notice, int type = kLineHint) {
    STRU_SEND_VERDICT verdict;
    verdict.strNotice = notice;
    verdict.nNoticeType = type;
    return verdict;
}

STRU_SEND_VERDICT Accept() {
    STRU_SEND_VERDICT verdict;
    verdict.bAccepted = true;
    return verdict;
}

// Works on a copy, so the request keeps its own text untrimmed.
CString Trimmed(CString text) {
    text.Trim();
    return text;
}

}  // namespace

std::optional<DWORD> CSendRules::SecondsSince(std::optional<DWORD> since, DWORD now) {
    if (!since) return std::nullopt;
    // Whole seconds, so 999 ms give 0. Unsigned subtraction keeps this right when the tick count
    // wraps: from 0xFFFFFC18 to 1000 is 2000 ms, which gives 2.
    return (now - *since) / kMsPerSecond;
}

STRU_SEND_VERDICT CSendRules::Check(ESendRuleSet set, const STRU_SEND_REQUEST& request,
                                    const STRU_SEND_FACTS& facts, DWORD now,
                                    const WordFilter& isLegal) {
    // Trimmed once here, so the empty check, the repeat check and the word filter judge the same
    // text, and that form is also remembered.
    const CString text = Trimmed(request.strText);
    const CString format = Trimmed(request.strFormat);
    std::optional<STRU_SEND_VERDICT> verdict = CheckRoom(set, request, facts, now);
    if (!verdict) verdict = CheckTarget(request, facts);
    if (!verdict) verdict = CheckRepeat(set, request, text, format);
    if (!verdict) verdict = CheckPace(now);
    if (!verdict) {
        // Without a filter every text is legal. Other kinds of request are accepted whatever the
        // filter answers.
        const bool legal = isLegal ? isLegal(text) : true;
        verdict =
            legal || request.byKind != kSendText ? Accept() : Refuse(kNoticeIllegal, kLineWarning);
    }
    // Refused requests are not remembered, so waiting times run from the last accepted send and a
    // refused text may be tried again.
    if (verdict->bAccepted) Remember(request, text, format, now);
    return *verdict;
}

std::optional<STRU_SEND_VERDICT> CSendRules::CheckRoom(ESendRuleSet set,
                                                       const STRU_SEND_REQUEST& request,
                                                       const STRU_SEND_FACTS& facts, DWORD now) {
    // Without an own record the refusal carries an empty notice.
    if (!facts.pOwn) return Refuse(CString());
    if (HasUserRight(facts.pOwn, kRightInvisible))
        return Refuse(ondise::SendText(kNoticeInvisible, &ondise::SEND_PATH_TEXTS::invisible));
    if (HasUserRight(facts.pOwn, kRightMuted))
        return Refuse(ondise::SendText(kNoticeMuted, &ondise::SEND_PATH_TEXTS::muted));
    // Closing public chat stops text only; private lines and gifts go on to the next rules.
    if (!facts.bPublicChatOpen && request.nType != kLinePrivate && request.byKind == kSendText)
        return Refuse(
            ondise::SendText(kNoticePublicClosed, &ondise::SEND_PATH_TEXTS::publicClosed));
    // A typed flower is settled here, so the target, repeat and pace rules do not see it. With the
    // profile's flower rules off it is treated like any other line.
    if (set == ESendRuleSet::Typed && request.nType == kLineFlower &&
        ondise::Profile().bFlowerRules) {
        if (!facts.bGiftsOpen) return Refuse(kNoticeFlowersClosed);
        const std::optional<DWORD> n = SecondsSince(m_lastFlowerTick, now);
        // An interval of 30 with 12 seconds gone would show 30 and 18. The remainder is at least
        // 1, since n is below the interval.
        if (n && *n < static_cast<DWORD>(kFlowerIntervalSeconds)) {
            CString notice;
            notice.Format(kNoticeFlowerInterval, kFlowerIntervalSeconds,
                          kFlowerIntervalSeconds - static_cast<int>(*n));
            return Refuse(notice);
        }
        // Set on acceptance only, so impatient tries do not lengthen the wait.
        m_lastFlowerTick = now;
        return Accept();
    }
    if (!facts.bGiftsOpen && request.byKind == kSendGift) return Refuse(kNoticeGiftsClosed);
    return std::nullopt;
}

std::optional<STRU_SEND_VERDICT> CSendRules::CheckTarget(const STRU_SEND_REQUEST& request,
                                                         const STRU_SEND_FACTS& facts) const {
    // Target 0 names no single user, so there is nobody to look up.
    if (request.i64Target == 0) return std::nullopt;
    if (!facts.pTarget) {
        STRU_SEND_VERDICT verdict =
            Refuse(ondise::SendText(kNoticeTargetLeft, &ondise::SEND_PATH_TEXTS::targetLeft));
        // Lets the caller tell this refusal from the others without reading the notice.
        verdict.bTargetLeft = true;
        return verdict;
    }
    // An invisible user can still be reached by a private line.
    if (HasUserRight(facts.pTarget, kRightInvisible) && request.nType != kLinePrivate)
        return Refuse(kNoticeTargetInvisible);
    return std::nullopt;
}

// Compares with the last accepted send only, so sending A, B and A again passes. A different
// target or format also makes it a new message.
std::optional<STRU_SEND_VERDICT> CSendRules::CheckRepeat(ESendRuleSet set,
                                                         const STRU_SEND_REQUEST& request,
                                                         const CString& text,
                                                         const CString& format) const {
    if (request.byKind != kSendText) return std::nullopt;
    // A typed message holding only an image has no text but an object count of 1, so it is not
    // empty. The other rule set looks at the format instead.
    const bool empty = set == ESendRuleSet::Typed ? text.IsEmpty() && request.nObjectCount == 0
                                                  : text.IsEmpty() && format.IsEmpty();
    if (empty) return Refuse(ondise::SendText(kNoticeEmpty, &ondise::SEND_PATH_TEXTS::empty));
    // Before the first accepted send there is nothing to repeat.
    if (m_lastSendTick && text == m_strLastText && request.i64Target == m_i64LastTarget &&
        format == m_strLastFormat)
        return Refuse(kNoticeRepeat, kLineWarning);
    return std::nullopt;
}

std::optional<STRU_SEND_VERDICT> CSendRules::CheckPace(DWORD now) {
    const std::optional<DWORD> n = SecondsSince(m_lastSendTick, now);
    if (!n) return std::nullopt;
    // Once the count has reached the limit, requests are refused until the wait since the last
    // accepted send is over; the first one after that starts the count again.
    if (m_nQuickSends == kQuickSendLimit) {
        if (*n < static_cast<DWORD>(kFloodWaitSeconds)) {
            CString notice;
            notice.Format(kNoticeRest, kFloodWaitSeconds - static_cast<int>(*n));
            return Refuse(notice);
        }
        m_nQuickSends = 0;
        return Accept();
    }
    // Only a send less than 1000 ms after the last accepted one counts as quick. Slower sends
    // leave the count as it is, so quick ones add up across them.
    if (*n != 0) return std::nullopt;
    ++m_nQuickSends;
    // With a limit of 5, say, four quick sends would pass and the fifth be refused.
    if (m_nQuickSends == kQuickSendLimit) return Refuse(kNoticeTooFast);
    return Accept();
}

// Runs for accepted gifts and flowers too, so they also become the last send that the next text is
// measured against.
void CSendRules::Remember(const STRU_SEND_REQUEST& request, const CString& text,
                          const CString& format, DWORD now) {
    m_lastSendTick = now;
    m_i64LastTarget = request.i64Target;
    m_strLastText = text;
    m_strLastFormat = format;
}
