// Where a chat line is shown: the panes of tab 0 and the private tabs' views.
#include "ondise/ChatDialog.h"
#include "ondise/RoomData.h"
#include "ondise/VariantProfile.h"

namespace {

// Chooses the views for a line from its type, its two parties and the tab in front. ViewRuleOf
// sorts the type numbers into four rules, and GetLineView turns a rule into up to two views: a
// pane as pMain and a private tab's view as pExtra. AddChatLine drops a line for which both stay
// null. The lookups return plain pointers to views that the tab pages own.
enum class EViewRule { TalkLine, PublicOnly, Nowhere, InFront };

EViewRule ViewRuleOf(int type) {
    switch (type) {
        case 0:
        case 2:
        case 8:
        case 15:
        case 17:
            return EViewRule::TalkLine;
        case 9:
        case 13:
        case 16:
        case 18:
        case 20:
            return EViewRule::PublicOnly;
        case 1:
        case 4:
        case 6:
        case 7:
        case 10:
        case 11:
        case 19:
            return EViewRule::InFront;
        default:
            return EViewRule::Nowhere;
    }
}

}  // namespace

// In split screen the private pane takes the lines that concern the user; otherwise the public
// pane takes everything.
CChatContentDlg* CChatDialog::FrontPane() {
    return IsSplitScreen() ? &m_PrivatePane : &m_PublicPane;
}

CChatDialog::LINE_VIEWS CChatDialog::GetLineView(int type, INT64 sender, INT64 addressee) {
    LINE_VIEWS views;
    // With a last type of 18, for example, types 19 and 20 are shown nowhere, although they have
    // rules above.
    if (type > ondise::Profile().nLastLineType) return views;
    switch (ViewRuleOf(type)) {
        case EViewRule::TalkLine: {
            const INT64 own = ondise::OwnId();
            if (sender != own && addressee != own) {
                views.pMain = &m_PublicPane;
                break;
            }
            views.pMain = FrontPane();
            // A line of the user's own conversation appears twice if a tab for the other party is
            // open; without one pExtra is null and only the pane shows it.
            views.pExtra = FindTabView(sender, addressee);
            break;
        }
        case EViewRule::PublicOnly:
            views.pMain = &m_PublicPane;
            break;
        case EViewRule::InFront: {
            const int tab = CurrentTab();
            // Tab 0 has the panes, so a pane is used there; any later tab shows the line only in
            // its own view.
            if (tab <= 0) {
                views.pMain = FrontPane();
                break;
            }
            if (static_cast<std::size_t>(tab) < m_TabPages.size())
                views.pExtra = m_TabPages[static_cast<std::size_t>(tab)]->pView.get();
            break;
        }
        case EViewRule::Nowhere:
            break;
    }
    return views;
}

CChatContentDlg* CChatDialog::FindTabView(INT64 sender, INT64 addressee) {
    for (const auto& page : m_TabPages) {
        // Everyone has no private tab; tab 0's page stands for the room.
        if (!page || page->i64UserID == 0) continue;
        // Either party may match, so sent and received lines land in the same tab.
        if (page->i64UserID == sender || page->i64UserID == addressee) return page->pView.get();
    }
    return nullptr;
}

int CChatDialog::FindTabPageIndex(const CChatContentDlg* view) const {
    // A null view must not be compared, since it would match a page that has no view.
    if (!view) return -1;
    for (std::size_t i = 0; i < m_TabPages.size(); ++i)
        if (m_TabPages[i] && m_TabPages[i]->pView.get() == view) return static_cast<int>(i);
    return -1;
}
