// What the chat window does differently when the variant profile asks for it:
// the older build's private-chat request, split-screen report and the hall's
// channel close.
#include <array>

#include "hosts/ondise/MsgIds.h"
#include "ondise/ChatDialog.h"
#include "ondise/Trace.h"
#include "ondise/VariantProfile.h"

namespace {

constexpr int kSplitScreenReport = 2;     // the older build's two-number report
constexpr int kSplitScreenClickCode = 29;  // the show-room build's use report


}  // namespace

// Command 1004 of the older build: the tab limit is asked first, and a user
// who has a tab becomes the current target while the strip stays where it is.
void CChatDialog::OnPrivateRequestInPlace(const STRU_CHAT_TARGET& target) {
    if (CheckTabLimit(target.i64UserID)) return;
    if (FindTabPeer(target.i64UserID) < 0) {
        OpenTab(target);
        return;
    }
    m_CurrentTarget = target;
    ReadWhisperCheck();
}

void CChatDialog::NotifySplitScreen() {
    const int off = IsSplitScreen() ? 0 : 1;
    if (!ondise::Profile().bSplitScreenNotice) {
        ReportClick(kSplitScreenClickCode, off);
        return;
    }
    // Two 32-bit numbers: the report's code, then 1 while split screen is off.
    std::array<int, 2> report = {kSplitScreenReport, off};
    STRU_CHANNEL_MSG msg;
    msg.wMsgID = MSG_CLICK_REPORT;
    msg.pData = &report;
    SendBlockToHost(&msg);
}

void CChatDialog::OnHallCloseChannel() {
    ondise::Trace(ondise::ETraceUnit::ChatDialog,
                  u8"CChatDialog::Command::OP_HALL_CLOSE_CHANNEL_Begin");
    ondise::Trace(ondise::ETraceUnit::ChatDialog, u8"CChatDialog::Command::OP_HALL_CLOSE_CHANNEL_End");
}
