#include "ondette/OndetteProfile.h"

#include <algorithm>
#include <vector>

#include "hosts/ondette/MsgIds.h"
#include "hosts/ondette/common/DebugTrace.h"
#include "ondette/BrowImageList.h"
#include "ondette/ChatWindowLayout.h"
#include "ondette/ChatWindowShell.h"
#include "ondette/ChatWindowSkin.h"
#include "ondette/JumpInfo.h"
#include "ondette/OndetteTalkRequest.h"
#include "ondise/ChatContentDlg.h"
#include "ondise/PopupProfile.h"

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

constexpr ondise::SEND_PATH_TEXTS kSendTexts = {
    .invisible = u"隐身状态不能发言！",
    .muted = u"你被管理员设置了禁止发言！",
    .publicClosed = u"本房间管理员暂时关闭了公聊功能，请稍后再试！",
    .targetLeft = u"您的聊天对象已经离开了！",
    .empty = u"你是想发送空消息吗？",
    .managerPrefix = u"管理员微笑着对%2说：",
    .noAnnounceInvisible = u"隐身状态的管理员不能报幕，请先设置状态。",
};

// No refusal for a requester who holds the microphone.
constexpr ondise::TALK_ANSWER_TEXTS kTalkAnswerTexts = {
    .ownInTalk = u"管理员吃惊的看着你说：不是吧！你想同时和几个人对聊啊！",
    .peerMissing = u"管理员在人群众中找了半天，焦急的问你：你到底想和谁对聊啊？",
    .ownOnMic = u"管理员迷惑的看着你说：你不是拿着麦吗？还想对聊？",
    .peerOnMic = nullptr,
    .peerInTalk = u"管理员安慰你说：等等吧，%2正和别人对聊呢！",
};

// Ignored senders are refused whatever the line's type.
constexpr int kEveryLineType = 0x7FFFFFFF;
constexpr WORD kRefuseGift = 4110;

std::vector<ondise::REFUSAL_NOTICE> Refusals() {
    std::vector<ondise::REFUSAL_NOTICE> notices;
    for (const auto& notice : ondise::OndiseProfile().refusals) {
        if (std::ranges::find(kNoNoticeCodes, notice.nCode) == std::end(kNoNoticeCodes))
            notices.push_back(notice);
    }
    return notices;
}

// Removes the first whole line holding the text, or replaces the first
// occurrence of the text; the show-room page is the one both pages share.
void EraseLineWith(std::u16string& page, std::u16string_view text) {
    const std::size_t at = page.find(text);
    if (at == std::u16string::npos) return;
    const std::size_t begin = page.rfind(u'\n', at);
    const std::size_t end = page.find(u'\n', at);
    page.erase(begin == std::u16string::npos ? 0 : begin + 1,
               end == std::u16string::npos ? std::u16string::npos : end - begin);
}

void ReplaceFirst(std::u16string& page, std::u16string_view from, std::u16string_view to) {
    const std::size_t at = page.find(from);
    if (at != std::u16string::npos) page.replace(at, from.size(), to);
}

// This build's chat page is the show-room page without the classes for the
// lines it lacks, its line container scrolling itself across the whole width.
const std::u16string& ChatPage() {
    static const std::u16string page = [] {
        std::u16string p = ::ChatPageHtml();
        EraseLineWith(p, u".chatroom_VeloraLoginInfo {");
        EraseLineWith(p, u".chatroom_VIPLoginInfo {");
        ReplaceFirst(p, u"#OUR_MSG { position: absolute; width: 99%;",
                     u"#OUR_MSG { position: absolute; width: 100%;");
        ReplaceFirst(p, u"<div id=\"OUR_MSG\">", u"<div id=\"OUR_MSG\" class=\"scroll_t\">");
        return p;
    }();
    return page;
}

constexpr COLORREF kWhite = 0xFFFFFF;
constexpr COLORREF kFontBarFills[] = {0xE9BD88, 0xFFF6EB, 0xFAF0E4};

std::unique_ptr<CBaseImageDlg> MakeEmotionPicker() {
    return std::make_unique<CBrowImageList>();
}

// White pickers and grids, a grid that picks on every click and repaints on
// every move, the two-grid emotion picker, font lists that hide themselves,
// and an editor that keeps its template's size.
constexpr ondise::POPUP_PROFILE kPopups = {
    .crPickerBackground = kWhite,
    .crGridBackground = kWhite,
    .bGridClickGuard = false,
    .bGridRepaintsHover = true,
    .MakeEmotionPicker = MakeEmotionPicker,
    .RegisterOwnTemplates = RegisterEmotionPickerTemplate,
    .crFontBoxBackground = kWhite,
    .fontBarFills = kFontBarFills,
    .bFontListsPaint = false,
    .rcFaceListOffset = {140, -298, 260, 0},
    .rcSizeListOffset = {245, -120, 325, 0},
    .bFontListGuard = false,
    .bFontListFocusesStrip = false,
    .bFontListSizedOnSize = false,
    .crMenuRowBackground = 0xF6F6F6,
    .bPaletteBackground = false,
    .bColorDialogParented = false,
    .pszDefaultReply = u"您好，我暂时离开一会儿，稍后会和你联系",
    .pszReplyEditorClass = u"RichEdit20W",
    .pszReplyEmotionButton = u"选择输入表情",
    .crReplyListBackground = kWhite,
    .bReplySizedAndCentred = false,
    .bReplyRefreshesFrame = false,
};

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
        .pPopups = &kPopups,
        .nLastLineType = kLastLineType,
        .rawHtmlTypes = kRawHtmlTypes,
        .bLineFeedBreaks = false,
        .pszRunElement = u"span",
        .absentLinkCommands = kAbsentLinkCommands,
        .bOwnDomainToHost = false,
        .pJumpRecord = &OlderJumpRecord(),
        .bBackgroundAttribute = true,
        .ChatPage = ChatPage,
        .pSendTexts = &kSendTexts,
        .bFlowerRules = false,
        .bTypedSendDropsLeftTarget = true,
        .bClearInputByText = true,
        .pTalkAnswerTexts = &kTalkAnswerTexts,
        .bDeclineTalkRefuses = false,
        .bWideXmlNotice = true,
        .nLastIgnoredType = kEveryLineType,
        .wFlowerRefusal = kRefuseGift,
        .bAnsiCodePageText = true,
        .bWhisperToggle = true,
        .bSkinnedWindow = true,
        .pLayout = &OlderChatLayout(),
        .MakeChatShell = MakeOlderChatShell,
        .pChatWindow = &OlderChatWindow(),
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
