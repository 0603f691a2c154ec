/*
 * Builds a bar around one marquee control and turns announcement records into its items. Create
 * must run first: it makes the marquee, starts its timer and connects the toggle button; before
 * that the other methods find no marquee and skip it. AddAnnouncement either asks the marquee to
 * drop an id or splits a closing link from the text and adds an item. The bar takes the mouse
 * input itself and hands it on to the button or the marquee.
 */
#include "tavrin/NoticeBarWnd.h"

#include "platform/win32/CodePage.h"
#include "tavrin/WindowCreate.h"

namespace {

constexpr const char* kLinkOpen = "<link>";
constexpr const char* kLinkClose = "</link>";
constexpr std::size_t kLinkOpenSize = 6;
constexpr std::size_t kLinkCloseSize = 7;

// Left and top edges count as inside, right and bottom do not: a rectangle from 0 to 10 holds x 0
// to 9.
bool Inside(const XRect& r, XPoint pt) {
    return pt.x >= r.left && pt.x < r.right && pt.y >= r.top && pt.y < r.bottom;
}

}  // namespace

void NoticeBarWnd::Create(CPlexarHelper* helper, XWindow* parent, IResObject* res, int id) {
    CreateModuleWindow(this, helper, parent, res, id, false);
    int children = res ? res->GetChildCount() : 0;
    IResObject* lineRes = children > 0 ? res->GetChildObject(0) : nullptr;
    if (helper && lineRes) {
        m_Marquee =
            static_cast<MarqueeCtrl*>(helper->CreateXWindow(this, lineRes, 0, new MarqueeCtrl));
    } else {
        // Without a resource the line still runs, over the whole bar.
        m_Marquee = new MarqueeCtrl;
        // CreateXWindow is not used on this path, so parent, child list and size are set by hand.
        m_Marquee->SetParent(this);
        AddWindow(m_Marquee);
        m_Marquee->MoveWindow(0, 0, GetWidth(), GetHeight());
    }
    m_Marquee->StartTimer();
    // Starts at 1 because child 0 belongs to the marquee; the index is also the id by which the
    // toggle is looked up below.
    for (int i = 1; helper && i < children; ++i) {
        if (IResObject* child = res->GetChildObject(i))
            helper->CreateXWindow(this, child, i, nullptr);
    }
    XWindow* toggle = FindWindowByID(1);
    if (toggle && toggle->GetWindowType() == static_cast<int>(XWindowKind::Button)) {
        m_Toggle = static_cast<XButton*>(toggle);
        m_Toggle->sigClick.connect(this, &NoticeBarWnd::ToggleMarquee);
    }
}

void NoticeBarWnd::AddAnnouncement(const AnnounceRecord& record) {
    if (!m_Marquee) return;
    static const std::string kFace = plat::gbk(u8"宋体");
    if (!m_Font) m_Font = XFontCreate::GetInstance()->CreateFontA(kFace.c_str(), 12, 0, 0, 0, 1, 128);
    if (record.passes == -1) {
        m_Marquee->RemoveById(static_cast<int>(record.id));
        return;
    }
    MarqueeItem item;
    std::string text = record.text;
    std::size_t p = text.find(kLinkOpen);
    std::size_t q = text.find(kLinkClose);
    // The link must close the text and hold an address. In "Sale<link>ab</link>" p is 4, q is 12
    // and the size is 19, so 12 + 7 matches the end; the address is the 2 bytes from 10 and the
    // text shrinks to "Sale". If a test fails, the tags stay in the text as they are.
    bool link = p != std::string::npos && q != std::string::npos && p > 0 &&
                q > p + kLinkOpenSize && q + kLinkCloseSize == text.size();
    if (link) {
        item.SetUrl(text.substr(p + kLinkOpenSize, q - p - kLinkOpenSize));
        text.resize(p);
    }
    item.SetId(static_cast<int>(record.id));
    item.SetFont(m_Font);
    item.SetColour(WPixel(static_cast<std::uint16_t>(record.color)));
    item.SetPassLimit(record.passes);
    item.SetText(text);
    m_Marquee->Add(item);
    InvalidRect();
}

void NoticeBarWnd::ToggleMarquee() {
    if (!m_Marquee) return;
    bool shown = m_Marquee->IsVisible();
    m_Marquee->SetVisible(shown ? 0 : 1);
    // shown holds the state before the switch, so hiding the line gives the button alpha 200 and
    // showing it gives 100.
    if (m_Toggle) m_Toggle->SetAlpha(shown ? kMarqueeHiddenButtonAlpha : kMarqueeShownButtonAlpha);
}

std::vector<AnnounceRecord> NoticeBarWnd::Announcements() const {
    std::vector<AnnounceRecord> out;
    if (!m_Marquee) return out;
    for (const MarqueeItem& i : m_Marquee->Items()) {
        // Only id and text are filled in; colour, pass limit and link address are not carried
        // over.
        AnnounceRecord r;
        r.id = static_cast<std::uint32_t>(i.GetId());
        r.text = i.Text();
        out.push_back(r);
    }
    return out;
}

int NoticeBarWnd::OnMouseDown(int button, int flags, XPoint pt) {
    if (m_Toggle && Inside(m_Toggle->GetWindowRect(), pt)) {
        m_Toggle->OnMouseDown(button, flags, pt);
    } else if (m_Marquee) {
        // Gets the presses that miss the button, with no test here against the marquee's own
        // rectangle.
        m_Marquee->OnMouseDown(button, flags, pt);
    }
    return kMouseHandled;
}

int NoticeBarWnd::OnMouseMove(int flags, XPoint pt) {
    if (m_Marquee) m_Marquee->OnMouseMove(flags, pt);
    return XMainWnd::OnMouseMove(flags, pt);
}
