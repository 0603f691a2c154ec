/*
 * Defines the show-room profile and keeps the pointer to the profile in force, which the
 * configuration functions consult at each call. Reads go through CoreConfig, which rearranges the
 * host's flags into the core's order when the two differ, while SetCoreConfigByte writes through
 * the same table straight into the host's record.
 */
#include "ondise/VariantProfile.h"

#include "ondise/ChatContentDlg.h"
#include "ondise/ChatLineTypes.h"
#include "ondise/ChatWindowProfile.h"
#include "ondise/PopupProfile.h"

namespace ondise {

namespace {

WORD SameId(WORD id) {
    return id;
}

constexpr REFUSAL_NOTICE kOndiseRefusals[] = {
    {4102, kLineHint, u"%2不接收私聊信息！"},
    {4103, kLineHint, u"%2不愿意与你聊天！"},
    {4107, kLineRoomCast, nullptr},
    {4109, kLineHint, u"%2屏蔽公聊。"},
    {4110, kLineHint, u"%2不接收礼物。"},
    {4111, kLineHint, u"%2不接收动漫传情。"},
    {4112, kLineHint, u"%2拒绝了您的对聊请求。"},
};

// Entry n holds n. The same table serves SameNumbering as the mark of a build that needs no
// translated copy.
constexpr std::array<signed char, kConfigByteCount> SameBytes() {
    std::array<signed char, kConfigByteCount> bytes{};
    for (int i = 0; i < kConfigByteCount; ++i)
        bytes[static_cast<std::size_t>(i)] = static_cast<signed char>(i);
    return bytes;
}

// The show-room build: its own numbering, every byte where it reads it, and
// the talk request rule of the module object (no strategy object needed).
const VARIANT_PROFILE kOndise = {
    .ToHostId = SameId,
    .FromHostId = SameId,
    .configBytes = SameBytes(),
    .refusals = kOndiseRefusals,
    .pTalkRequest = nullptr,
    .omittedHandlers = {},
    .bHallCloseChannel = false,
    .bLocalFlowerEcho = true,
    .bChatPrefixCheck = true,
    .bNamedCensorNotice = false,
    .bShowQuestionLines = false,
    .bTypedLineExtras = true,
    .bUpgradeNotice = true,
    .bInvisibleCheck = true,
    .bSwallow3041 = true,
    .bClickReports = true,
    .bSplitScreenNotice = false,
    .bPrivateRequestSelectsTab = true,
    .pPopups = &kOndisePopups,
    .nLastLineType = kLineMax,
    .rawHtmlTypes = 0xFFFFFFFFu,
    .bLineFeedBreaks = true,
    .pszRunElement = u"a",
    .absentLinkCommands = {},
    .bOwnDomainToHost = true,
    .pJumpRecord = nullptr,
    .bBackgroundAttribute = false,
    .ChatPage = ChatPageHtml,
    .pSendTexts = nullptr,
    .bFlowerRules = true,
    .bTypedSendDropsLeftTarget = false,
    .bClearInputByText = false,
    .pTalkAnswerTexts = nullptr,
    .bDeclineTalkRefuses = true,
    .bWideXmlNotice = false,
    .nLastIgnoredType = 3,
    .wFlowerRefusal = 0,
    .bAnsiCodePageText = false,
    .bWhisperToggle = false,
    .bSkinnedWindow = false,
    .pLayout = nullptr,
    .MakeChatShell = nullptr,
    .pChatWindow = &kOndiseChatWindow,
};

const VARIANT_PROFILE* g_pProfile = &kOndise;

bool SameNumbering(const VARIANT_PROFILE& p) {
    return p.configBytes == SameBytes();
}

}  // namespace

const VARIANT_PROFILE& OndiseProfile() {
    return kOndise;
}

const VARIANT_PROFILE& Profile() {
    return *g_pProfile;
}

void SetProfile(const VARIANT_PROFILE& profile) {
    g_pProfile = &profile;
}

// If entry 5 of the table holds 9, setting core byte 5 writes host byte 9. The test against
// kConfigNotRead comes first, so -1 never reaches SetByte. A view that CoreConfig returned earlier
// keeps the old value until its next call.
bool SetCoreConfigByte(CConfigInfo& host, int n, BYTE value) {
    if (n < 0 || n >= kConfigByteCount) return false;
    const signed char at = Profile().configBytes[static_cast<std::size_t>(n)];
    return at != kConfigNotRead && host.SetByte(at, value);
}

CConfigInfo* CoreConfig(CConfigInfo* host) {
    const VARIANT_PROFILE& profile = Profile();
    if (!host || SameNumbering(profile)) return host;
    // Not thread_local: a thread-local object with a destructor would keep the
    // library loaded after the host unloads it.
    static CConfigInfo view;
    // The whole record is copied first, so whatever it holds besides the flags comes along. The
    // loop then reads from the host and not from the view: if bytes 3 and 5 trade places, byte 3
    // of the view is already overwritten when byte 5 is filled.
    view = *host;
    for (int n = 0; n < kConfigByteCount; ++n) {
        const signed char from = profile.configBytes[static_cast<std::size_t>(n)];
        view.SetByte(n, from == kConfigNotRead ? BYTE{0} : host->GetByte(from));
    }
    return &view;
}

}  // namespace ondise
