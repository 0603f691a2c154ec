// The ordered rules that every outgoing chat line, flower, gift and wink must
// pass, with the send state they keep: the last accepted send, the quick-send
// counter and the flower interval. Times are ticks of the one millisecond
// clock; "never" is its own state, so no tick value is taken for it.
#pragma once

#include <functional>
#include <optional>

#include "hosts/ondise/UserInfoList.h"
#include "mfc/String.h"
#include "win32/WinTypes.h"

// Send kinds.
constexpr BYTE kSendText = 0;  // a text line, a flower or a host-composed line
constexpr BYTE kSendGift = 1;
constexpr BYTE kSendWink = 2;

constexpr DWORD kFloodWaitMs = 60000;
constexpr int kFloodWaitSeconds = 60;
constexpr int kQuickSendLimit = 3;
constexpr int kFlowerIntervalSeconds = 5;

struct STRU_SEND_REQUEST {
    int nType = 0;  // 0 public, 2 whisper, 13 flower, or a host line's type
    INT64 i64Target = 0;
    CString strText;
    CString strFormat;
    BYTE byKind = kSendText;
    int nObjectCount = 0;  // embedded objects of the input box
};

// What the rules read of the room. The target's record is null when the
// target is everyone or not in the user list.
struct STRU_SEND_FACTS {
    const _STRU_USERE_ENTER_INFO* pOwn = nullptr;
    const _STRU_USERE_ENTER_INFO* pTarget = nullptr;
    bool bPublicChatOpen = true;  // room state 2
    bool bGiftsOpen = true;       // room state 1
};

struct STRU_SEND_VERDICT {
    bool bAccepted = false;
    CString strNotice;     // empty: refused without a notice, or accepted
    int nNoticeType = 10;  // 10, or 7 for the repeat rule and the word filter
    bool bTargetLeft = false;
};

// Which twin of the rules: the typed line, or a line the host composed.
enum class ESendRuleSet { Typed, HostLine };

class CSendRules {
public:
    using WordFilter = std::function<bool(const CString&)>;

    // Applies the rules in order at tick now; an accepted send becomes the
    // last send. The word filter is asked only when the rules reach it.
    STRU_SEND_VERDICT Check(ESendRuleSet set, const STRU_SEND_REQUEST& request,
                            const STRU_SEND_FACTS& facts, DWORD now, const WordFilter& isLegal);

    int QuickSendCount() const { return m_nQuickSends; }

private:
    // Whole seconds from since to now, across the tick's wrap; none for never.
    static std::optional<DWORD> SecondsSince(std::optional<DWORD> since, DWORD now);
    std::optional<STRU_SEND_VERDICT> CheckRoom(ESendRuleSet set, const STRU_SEND_REQUEST& request,
                                               const STRU_SEND_FACTS& facts, DWORD now);
    std::optional<STRU_SEND_VERDICT> CheckTarget(const STRU_SEND_REQUEST& request,
                                                 const STRU_SEND_FACTS& facts) const;
    std::optional<STRU_SEND_VERDICT> CheckRepeat(ESendRuleSet set, const STRU_SEND_REQUEST& request,
                                                 const CString& text, const CString& format) const;
    std::optional<STRU_SEND_VERDICT> CheckPace(DWORD now);
    void Remember(const STRU_SEND_REQUEST& request, const CString& text, const CString& format,
                  DWORD now);

    std::optional<DWORD> m_lastSendTick;
    INT64 m_i64LastTarget = 0;
    CString m_strLastText;
    CString m_strLastFormat;
    int m_nQuickSends = 0;
    std::optional<DWORD> m_lastFlowerTick;
};
