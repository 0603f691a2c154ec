#include "ondette/OndetteProfile.h"

#include <algorithm>
#include <vector>

#include "hosts/ondette/MsgIds.h"
#include "hosts/ondette/common/DebugTrace.h"
#include "ondette/JumpInfo.h"
#include "ondette/OndetteTalkRequest.h"

namespace ondette {

namespace {

// The refusal codes this build has no notice for.
constexpr int kNoNoticeCodes[] = {4112};

// The show-room build's handlers this build has no entry for: the
// microphone-queue notice, the second typed line and 3041.
constexpr WORD kOmittedHandlers[] = {MSG_MIC_QUEUE_NOTICE, MSG_TYPED_LINE_2, MSG_3041};

// The link commands of the show-room build's chat view that this one lacks.
constexpr std::u16string_view kAbsentLinkCommands[] = {u"updatevideo", u"enterroom:", u"action:",
                                                       u"update:", u"showsafe:"};

// Only the advertisement, system and broadcast lines bring their own HTML.
constexpr std::uint32_t kRawHtmlTypes = (1u << 4) | (1u << 5) | (1u << 6);
constexpr int kLastLineType = 15;

std::vector<ondise::REFUSAL_NOTICE> Refusals() {
    std::vector<ondise::REFUSAL_NOTICE> notices;
    for (const auto& notice : ondise::OndiseProfile().refusals) {
        if (std::ranges::find(kNoNoticeCodes, notice.nCode) == std::end(kNoNoticeCodes))
            notices.push_back(notice);
    }
    return notices;
}

// Core byte n (as the show-room host numbers it) → the older host's byte.
constexpr std::array<signed char, ondise::kConfigByteCount> ConfigBytes() {
    std::array<signed char, ondise::kConfigByteCount> bytes{};
    for (int i = 0; i < ondise::kConfigByteCount; ++i)
        bytes[static_cast<std::size_t>(i)] = static_cast<signed char>(i);
    for (int moved = 6; moved <= 10; ++moved)
        bytes[static_cast<std::size_t>(moved)] = static_cast<signed char>(moved + 1);
    bytes[11] = ondise::kConfigNotRead;
    return bytes;
}

// Where the common library's debug trace goes.
class COndetteTracer final : public ondise::ITracer {
public:
    bool CanTrace(int level) override { return CDebugTrace::CanTrace(level) != FALSE; }
    ondise::TRACE_SITE BeginTrace(int level, const char* file, int line) override {
        return ondise::TRACE_SITE{level, file, line};
    }
    void TraceFormat(const ondise::TRACE_SITE& site, const char* format, ...) override {
        va_list args;
        va_start(args, format);
        CDebugTrace::BeginTrace(site.nLevel, site.pszFile, site.nLine).TraceFormatV(format, args);
        va_end(args);
    }
};

}  // namespace

const ondise::VARIANT_PROFILE& OndetteProfile() {
    static const std::vector<ondise::REFUSAL_NOTICE> refusals = Refusals();
    static const ondise::VARIANT_PROFILE profile = {
        .ToHostId = OndetteId,
        .FromHostId = ShowRoomId,
        .configBytes = ConfigBytes(),
        .refusals = refusals,
        .pTalkRequest = &PlainTalkRequest(),
        .omittedHandlers = kOmittedHandlers,
        .bHallCloseChannel = true,
        .bLocalFlowerEcho = false,
        .bChatPrefixCheck = false,
        .bNamedCensorNotice = true,
        .bShowQuestionLines = true,
        .bTypedLineExtras = false,
        .bUpgradeNotice = false,
        .bInvisibleCheck = false,
        .bSwallow3041 = false,
        .bClickReports = false,
        .bSplitScreenNotice = true,
        .bPrivateRequestSelectsTab = false,
        .nLastLineType = kLastLineType,
        .rawHtmlTypes = kRawHtmlTypes,
        .bLineFeedBreaks = false,
        .pszRunElement = u"span",
        .absentLinkCommands = kAbsentLinkCommands,
        .bOwnDomainToHost = false,
        .pJumpRecord = &OlderJumpRecord(),
        .bBackgroundAttribute = true,
    };
    return profile;
}

ondise::ITracer& OndetteTracer() {
    // Made before the module object (InstallOndetteVariant), so it is gone
    // only after the module object's last trace point.
    static COndetteTracer tracer;
    return tracer;
}

void InstallOndetteVariant() {
    ondise::SetProfile(OndetteProfile());
    ondise::SetTracer(&OndetteTracer());
}

}  // namespace ondette
