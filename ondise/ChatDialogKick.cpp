// The chat window's side of the look-alike watch: the worker posts, and the
// prompt or the speech stop happens here, on the window's own thread.
#include <string>

#include "ondise/ChatDialog.h"
#include "ondise/ChatLineFormatter.h"
#include "ondise/RoomData.h"

namespace {

const char16_t kPromptHead[] = u"<div style=\"font:10.5pt;color:blue\">用户";
const char16_t kPromptNick[] = u"的昵称为";
const char16_t kPromptAsk[] =
    u"，是否踢出？<a style=\"color:blue\" "
    u"style=\"text-decoration:none\" href=\"KickUser:";
const char16_t kPromptTail[] = u"\"><U><B>立即踢出</B></U></a></div>";

std::u16string Decimal(INT64 id) {
    const std::string digits = std::to_string(id);
    return std::u16string(digits.begin(), digits.end());
}

// The worker follows the switch only as often as the host writes; a prompt
// or stop that arrives after the watch was switched off is dropped here.
bool WatchSwitchSet() {
    const CConfigInfo* config = ondise::Config();
    return config && config->byte9;
}

}  // namespace

// The own level was checked when the watch started; it may have changed since.
void CChatDialog::OnKickPrompt(INT64 user) {
    if (!WatchSwitchSet() || !ondise::OwnIsVisibleManager()) return;
    const _STRU_USERE_ENTER_INFO* record = ondise::PeerRecord(user);
    if (!record) return;
    const std::u16string id = Decimal(user);
    std::u16string html = kPromptHead + id + kPromptNick;
    html += CChatLineFormatter::EscapeHtmlText(record->strNickName.View());
    html += kPromptAsk + id + kPromptTail;
    CChatContentDlg* view = FrontPane();
    const int tab = CurrentTab();
    if (tab > 0) {
        const auto index = static_cast<std::size_t>(tab);
        view = index < m_TabPages.size() && m_TabPages[index] ? m_TabPages[index]->pView.get()
                                                              : nullptr;
    }
    if (view) view->AppendLine(html);
}

void CChatDialog::OnForbidLookAlike(INT64 user) {
    if (!WatchSwitchSet() || !ondise::OwnIsVisibleManager() || !ondise::PeerRecord(user)) return;
    ForbidUserSpeak(user, TRUE);
}
