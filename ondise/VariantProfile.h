// The variant profile: what differs in value between the show-room build and
// the older build that shares this code (message numbering, configuration
// bytes, texts, switches), and the small strategy objects for what differs in
// structure. The core reads the current profile at run time; each library
// installs its own at load, before the module object is made.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "hosts/ondise/ChannelModule.h"
#include "hosts/ondise/ConfigInfo.h"
#include "mfc/Rect.h"

class CChatDialog;
class CDC;
struct STRU_ROOM_BACKGROUND;

namespace ondise {

// How a 1:1 talk request from the host is answered or shown.
class ITalkRequestRule {
public:
    // msg is the host's request, from its sender to its addressee.
    virtual void OnRequest(CChatDialog& dialog, const STRU_CHANNEL_MSG& msg) const = 0;

protected:
    ~ITalkRequestRule() = default;
};

// The six fields of a "jump" link of the chat view, as the link gives them.
struct JUMP_LINK {
    int nType = 0;
    std::u16string_view text1;
    std::u16string_view text2;
    int nId = 0;
    std::u16string_view text3;
    int nParam = 0;
};

// Builds the record that goes to the host with id 3038 for a jump link, and
// hands it to send for the call's duration.
class IJumpRecordRule {
public:
    virtual void Send(const JUMP_LINK& link, const std::function<void(void*)>& send) const = 0;

protected:
    ~IJumpRecordRule() = default;
};

// Where the chat window's bottom controls go, in client coordinates.
struct BOTTOM_PLACES {
    CRect whisper;  // the whisper control
    CRect combo;
    // The tool buttons in row order with their places; none is hidden.
    std::vector<std::pair<UINT, CRect>> tools;
    std::vector<UINT> hidden;  // controls this layout never shows
    CRect input;
    CRect send;
    CRect tabStrip;
};

// Where the panes go while two of them share the pane area: the public pane
// above the private pane or the current tab page, with the splitter between.
struct PANE_PLACES {
    int nSplitterMin = 0;  // the splitter's range
    int nSplitterMax = 0;
    CRect publicPane;
    CRect lowerPane;  // the private pane or the tab page
    CRect splitter;
};

// Where the contest window goes over the public pane.
struct RACE_VIEW_PLACE {
    POINT offset;     // of the public pane's client rectangle
    int nLayoutTrim;  // taken off its right edge where the panes are laid out
    int nMoveTrim;    // taken off its right edge where it is moved alone
};

// The lower pane's height: at least 60, and where the pane area is higher
// than 210 it leaves the upper pane 150.
int ClampLowerPaneHeight(int height, int areaHeight);

// Where the chat window's panes, views, contest parts and font bar go; all
// in client coordinates. The show-room build has its own; a build with a
// layout rule takes the rule's.
class IChatPaneRule {
public:
    // One view filling the pane area: the public pane without split screen,
    // or a tab page's view.
    virtual CRect PlaceChatView(const CRect& client, bool isPublic, bool raceRoom,
                                bool splitScreen) const = 0;
    // lowerHeight is the window's lower-pane height, clamped in place.
    virtual PANE_PLACES PlacePanes(const CRect& client, bool raceRoom, int& lowerHeight) const = 0;
    virtual CRect PlaceRaceTabs(const CRect& client) const = 0;
    virtual RACE_VIEW_PLACE PlaceRaceView(bool raceRoom, bool splitScreen) const = 0;
    // The font bar's top-left corner.
    virtual POINT FontBarOrigin(const CRect& client) const = 0;

protected:
    ~IChatPaneRule() = default;
};

// The chat window's whole geometry where a build lays it out in another way:
// the bottom controls too.
class IChatLayoutRule : public IChatPaneRule {
public:
    virtual BOTTOM_PLACES PlaceBottom(const CRect& client) const = 0;

protected:
    ~IChatLayoutRule() = default;
};

// The parts of the chat window that only one build has, made once per window
// when it is set up: they follow its size, paint it and take its room notices.
class IChatShell {
public:
    virtual ~IChatShell() = default;
    virtual void OnInitDialog() = 0;
    // The window's new size: its parts across the top follow the width...
    virtual void OnSize(int width) = 0;
    // ...and, once the panes are laid out, those along the bottom.
    virtual void LayoutBottomParts() = 0;
    // A message for one of the shell's windows; true: it was taken.
    virtual bool PreTranslateMessage(MSG* msg) = 0;
    // Paints the whole client area in place of the show-room painting.
    virtual void Paint(CDC& dc, const CRect& client) = 0;
    virtual void OnRoomEntered() = 0;
    // The payload of the room background message as this build's host sends it.
    virtual void OnRoomBackground(const STRU_ROOM_BACKGROUND& notice) = 0;
};

// One refusal code the host reports and the notice it gives.
struct REFUSAL_NOTICE {
    int nCode;
    int nLineType;
    const char16_t* text;  // null: the refusing peer's own text
};

// Texts of the send path that the older build words otherwise.
struct SEND_PATH_TEXTS {
    const char16_t* invisible;
    const char16_t* muted;
    const char16_t* publicClosed;
    const char16_t* targetLeft;
    const char16_t* empty;
    const char16_t* managerPrefix;  // the manager's private line from the host
    const char16_t* noAnnounceInvisible;
};

// Refusals of accepting a 1:1 talk, tried in this order; null: no such rule.
struct TALK_ANSWER_TEXTS {
    const char16_t* ownInTalk;
    const char16_t* peerMissing;
    const char16_t* ownOnMic;
    const char16_t* peerOnMic;
    const char16_t* peerInTalk;
};

constexpr int kConfigByteCount = 32;
constexpr signed char kConfigNotRead = -1;

struct POPUP_PROFILE;
struct CHAT_WINDOW_PROFILE;

struct VARIANT_PROFILE {
    // The core numbers its blocks as the show-room host does; these give the
    // id a block has on the host's side and back. An id the host has no
    // counterpart for is the same on both sides.
    WORD (*ToHostId)(WORD id);
    WORD (*FromHostId)(WORD hostId);
    // Entry n is where the host keeps the flag the core reads as byte n, or
    // kConfigNotRead when this build never reads it.
    std::array<signed char, kConfigByteCount> configBytes;
    std::span<const REFUSAL_NOTICE> refusals;
    const ITalkRequestRule* pTalkRequest;
    // Dispatch entries of the show-room build that this build lacks (core
    // numbering), and whether it has the hall's channel-close message.
    std::span<const WORD> omittedHandlers;
    bool bHallCloseChannel;
    // An outgoing flower is shown in the own view before it is sent.
    bool bLocalFlowerEcho;
    // A chat line needs one of the accepted prefixes to be shown.
    bool bChatPrefixCheck;
    // The censor notice names the sender in its text rather than as a link.
    bool bNamedCensorNotice;
    // A type-11 line from the host that is no probe is shown.
    bool bShowQuestionLines;
    // A host-typed line (1512) brings its extra text and flag.
    bool bTypedLineExtras;
    // The chat window's own handling of 1528 and 1529, and its silence on 3041.
    bool bUpgradeNotice;
    bool bInvisibleCheck;
    bool bSwallow3041;
    // Use reports of clicks (4502 {40, n, value, -1}).
    bool bClickReports;
    // Turning split screen on or off is reported as 4502 {2, off}.
    bool bSplitScreenNotice;
    // A private-chat request for a user with a tab selects that tab.
    bool bPrivateRequestSelectsTab;
    // The chat window's popups (PopupProfile.h); never null.
    const POPUP_PROFILE* pPopups;

    // The renderer and the chat view.
    int nLastLineType;              // types above it render as an empty line
    std::uint32_t rawHtmlTypes;     // bit n: a system line of type n may bring HTML
    bool bLineFeedBreaks;           // a line feed in a text becomes a line break
    const char16_t* pszRunElement;  // the element that carries a text run's style
    std::span<const std::u16string_view> absentLinkCommands;
    // A clicked link to the own domain goes to the host (3046) rather than to
    // a new browser window.
    bool bOwnDomainToHost;
    const IJumpRecordRule* pJumpRecord;  // null: the show-room record
    // The room background is the page body's background attribute (fixed),
    // not a positioned style image.
    bool bBackgroundAttribute;
    // The chat page (resource 5004) as this build's library carries it.
    const std::u16string& (*ChatPage)();

    // The send and receive paths; null texts: the show-room build's own.
    const SEND_PATH_TEXTS* pSendTexts;
    // The flower interval and closed-flower rules of the typed line.
    bool bFlowerRules;
    // A typed send to a departed target drops it from the target list and
    // refreshes the targets; else the host-line rules refresh them.
    bool bTypedSendDropsLeftTarget;
    // After a send the input's text is emptied, without caret or repaint.
    bool bClearInputByText;
    const TALK_ANSWER_TEXTS* pTalkAnswerTexts;
    // Declining a talk request tells the requester (4112).
    bool bDeclineTalkRefuses;
    // The XML notice's payload is a wide text.
    bool bWideXmlNotice;
    // Ignored senders are refused for types up to this one.
    int nLastIgnoredType;
    // Code for a flower line refused by the gift setting; 0: dropped silently.
    WORD wFlowerRefusal;
    // The word filter and the chat log take the process's ANSI code page.
    bool bAnsiCodePageText;

    // The chat window: the whisper control is the toggle button, not the
    // check box.
    bool bWhisperToggle;
    // The window is the control library's skinned dialog: it takes skin 0 at
    // its set-up and draws its frame in that skin's border colours.
    bool bSkinnedWindow;
    const IChatLayoutRule* pLayout;  // null: the show-room layout
    std::unique_ptr<IChatShell> (*MakeChatShell)(CChatDialog& dialog);  // null: none
    // The chat window's template, skins and message map (ChatWindowProfile.h); never null.
    const CHAT_WINDOW_PROFILE* pChatWindow;
};

const VARIANT_PROFILE& OndiseProfile();
const VARIANT_PROFILE& Profile();
// profile must live as long as the library.
void SetProfile(const VARIANT_PROFILE& profile);

// Installs a profile for one scope (tests run both builds in one program).
class CScopedProfile {
public:
    explicit CScopedProfile(const VARIANT_PROFILE& profile) : m_saved(Profile()) {
        SetProfile(profile);
    }
    ~CScopedProfile() { SetProfile(m_saved); }
    CScopedProfile(const CScopedProfile&) = delete;
    CScopedProfile& operator=(const CScopedProfile&) = delete;

private:
    const VARIANT_PROFILE& m_saved;
};

inline WORD ToHostId(WORD id) {
    return Profile().ToHostId(id);
}
inline WORD FromHostId(WORD hostId) {
    return Profile().FromHostId(hostId);
}

// The build's wording of a send-path text, or own (the show-room build's).
inline const char16_t* SendText(const char16_t* own, const char16_t* SEND_PATH_TEXTS::*field) {
    const SEND_PATH_TEXTS* texts = Profile().pSendTexts;
    return texts ? texts->*field : own;
}

// Whether a system line of the type may bring HTML in this build.
inline bool SystemHtmlAllowed(int type) {
    return type >= 0 && type < 32 && ((Profile().rawHtmlTypes >> type) & 1u) != 0;
}

// The host's configuration record as the core reads it: the host's own when
// the numbering is the same, else a copy of it with every flag at the byte
// the core expects (and 0 where this build reads nothing). The copy is
// refreshed by the next call; the core reads the configuration on the
// user-interface thread only (the look-alike worker follows a flag the
// user-interface thread sets).
CConfigInfo* CoreConfig(CConfigInfo* host);
// Sets core byte n in the host's record, at the byte this build keeps it;
// false when it keeps none.
bool SetCoreConfigByte(CConfigInfo& host, int n, BYTE value);

}  // namespace ondise
