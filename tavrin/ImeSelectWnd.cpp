/*
 * Lists the system's keyboard layouts as rows with a name and a picture, and turns a click on a
 * row into a layout switch. BuildList fills m_Rows from the system and resizes the window, so
 * Create has to come first to give it a place and a parent. The rows borrow their pictures from
 * m_Icons, which must therefore outlive them. Drawing, hit testing and GetLayoutBitmap all work on
 * m_Rows, and a click hides the list, returns the focus and then activates the layout.
 */
#include "tavrin/ImeSelectWnd.h"

#include "hosts/tavrin/plexar/XDesktop.h"
#include "platform/win32/Clock.h"
#include "platform/win32/CodePage.h"
#include "tavrin/WindowCreate.h"

namespace {

const char* const kImeMarker = "chat\\ime_select.tga";
constexpr int kNamedIcons = 7;

// The order matters: the first kNamedIcons paths pair up by index with IconKeys, and the remaining
// six, from kImeGenericFirst on, are the pictures NextGeneric hands out.
const std::array<std::string, kImeIcons>& IconPaths() {
    static const std::array<std::string, kImeIcons> paths = {
        plat::gbk(u8"chat\\ime\\english.bmp"), plat::gbk(u8"chat\\ime\\全拼.bmp"),
        plat::gbk(u8"chat\\ime\\五笔.bmp"),    plat::gbk(u8"chat\\ime\\智能.bmp"),
        plat::gbk(u8"chat\\ime\\郑码.bmp"),    plat::gbk(u8"chat\\ime\\紫光.bmp"),
        plat::gbk(u8"chat\\ime\\微软.bmp"),    plat::gbk(u8"chat\\ime\\中_1.bmp"),
        plat::gbk(u8"chat\\ime\\中_2.bmp"),    plat::gbk(u8"chat\\ime\\中_3.bmp"),
        plat::gbk(u8"chat\\ime\\中_4.bmp"),    plat::gbk(u8"chat\\ime\\中_5.bmp"),
        plat::gbk(u8"chat\\ime\\中文.bmp")};
    return paths;
}

const std::array<std::string, kNamedIcons>& IconKeys() {
    static const std::array<std::string, kNamedIcons> keys = {
        plat::gbk(u8"英文"), plat::gbk(u8"全拼"), plat::gbk(u8"五笔"), plat::gbk(u8"智能ABC"),
        plat::gbk(u8"郑码"), plat::gbk(u8"紫光"), plat::gbk(u8"微软")};
    return keys;
}

HKL Hkl(std::uint32_t value) {
    return tavrin_host::ToHkl(value);
}

}  // namespace

ImeIconSet::~ImeIconSet() {
    for (IBitmap b : m_Icons) CImageLoader::FreeImage(b);
}

const std::string& ImeIconSet::Path(int index) {
    return IconPaths()[static_cast<std::size_t>(index)];
}

void ImeIconSet::Load() {
    CImageLoader loader;
    for (int i = 0; i < kImeIcons; ++i) {
        // Frees what an earlier Load left in the slot, so building the list again does not leak
        // the pictures.
        CImageLoader::FreeImage(m_Icons[static_cast<std::size_t>(i)]);
        m_Icons[static_cast<std::size_t>(i)] = loader.LoadImageA(Path(i).c_str());
    }
}

IBitmap ImeIconSet::NextGeneric() {
    // The counter moves before it is used, so from a fresh set the indices run 8, 9, 10, 11, 12, 7
    // and then 8 again.
    if (++m_Counter > kImeGenericCount - 1) m_Counter = 0;
    return m_Icons[static_cast<std::size_t>(kImeGenericFirst + m_Counter)];
}

// Looks for each key anywhere in the name, and the first match wins: a name containing 微软 gets
// picture 6. A name without a key takes the next generic picture, so asking twice may give two
// different ones.
IBitmap ImeIconSet::IconFor(const std::string& name) {
    for (int i = 0; i < kNamedIcons; ++i) {
        if (name.find(IconKeys()[static_cast<std::size_t>(i)]) != std::string::npos) {
            return m_Icons[static_cast<std::size_t>(i)];
        }
    }
    return NextGeneric();
}

ImeSelectWnd::~ImeSelectWnd() {
    CImageLoader::FreeImage(m_OwnMarker);
}

void ImeSelectWnd::Create(CPlexarHelper* helper, XWindow* parent, IResObject* res, int id) {
    CreateModuleWindow(this, helper, parent, res, id, false);
    CImageLoader loader;
    m_OwnMarker = loader.LoadImageA(kImeMarker);
    SetMarker(m_OwnMarker);
}

void ImeSelectWnd::BuildList(CPlexarHelper*) {
    m_Icons.Load();
    // The old rows point at pictures that Load has just freed, so they have to go before anything
    // draws them.
    m_Rows.clear();
    std::vector<HKL> layouts(kMaxKeyboardLayouts);
    int count = GetKeyboardLayoutList(kMaxKeyboardLayouts, layouts.data());
    for (int i = 0; i < count; ++i) {
        ImeEntry row;
        row.layout = layouts[static_cast<std::size_t>(i)];
        if (row.layout == Hkl(kEnglishChinaLayout) || !ImmIsIME(row.layout)) {
            row.name = plat::gbk(u8"英文(中国)");
        } else if (row.layout == Hkl(kMicrosoftPinyinLayout)) {
            row.name = plat::gbk(u8"微软拼音输入法");
        } else {
            char buffer[kImeDescriptionSize] = {};
            UINT n = ImmGetDescriptionA(row.layout, buffer, kImeDescriptionSize);
            // The length is capped at 255, the most the buffer holds beside its terminator.
            row.name.assign(buffer, std::min<std::size_t>(n, kImeDescriptionSize - 1));
        }
        row.picture = m_Icons.IconFor(row.name);
        m_Rows.push_back(row);
    }
    int height = kListRowHeight * static_cast<int>(m_Rows.size()) + 6;
    XRect r = GetWindowRect();
    XRect p = GetParent() ? GetParent()->GetWindowRect() : XRect{};
    // The bottom edge stays where it is and the top moves with the row count. The parent's origin
    // is subtracted because GetWindowRect gives desktop coordinates, while the move is relative to
    // the parent.
    MoveWindow(r.left - p.left, r.bottom - height - p.top, r.right - r.left, height);
}

void ImeSelectWnd::SetInputLine(XWindow* input) {
    if (input) m_InputLine = input;
}

IBitmap ImeSelectWnd::GetLayoutBitmap(std::uintptr_t layout) const {
    for (const ImeEntry& e : m_Rows) {
        if (e.layout == tavrin_host::ToHkl(layout)) return e.picture;
    }
    return m_Rows.empty() ? nullptr : m_Rows.front().picture;
}

int ImeSelectWnd::OnMouseDown(int, int, XPoint pt) {
    // Division truncates toward zero, so the 5 px above the first row pick it too.
    int fromTop = pt.y - GetWindowRect().top;
    int row = (fromTop - 5) / kListRowHeight;
    // A click below the last row is swallowed and leaves the list open.
    if (fromTop < 0 || row >= static_cast<int>(m_Rows.size())) return kMouseHandled;
    SetVisible(0);
    XDesktop* desktop = GetDesktop();
    if (m_InputLine && desktop) {
        if (XWindow* parent = m_InputLine->GetParent()) desktop->SetActiveWindow(parent);
        desktop->SetFocusWindow(m_InputLine);
    }
    HKL layout = m_Rows[static_cast<std::size_t>(row)].layout;
    if (layout) ActivateKeyboardLayout(layout, KLF_SETFORPROCESS);
    // After the activation moved away, so that the button may reopen the list at once.
    m_Picked = 1;
    return kMouseHandled;
}

// Losing the activation closes the list and notes the time; clearing m_Picked here lets Picked
// tell a plain dismissal from a pick.
void ImeSelectWnd::OnActivate(int active) {
    if (active == 0) {
        SetVisible(0);
        m_LastDeactivate = GetTickCount();
        m_Picked = 0;
    }
    XMainWnd::OnActivate(active);
}

void ImeSelectWnd::OnDraw(XCanvas& canvas) {
    XRect r = GetWindowRect();
    for (std::size_t i = 0; i < m_Rows.size(); ++i) {
        int y = r.top + 3 + kListRowHeight * static_cast<int>(i);
        if (y > r.bottom) break;
        const ImeEntry& e = m_Rows[i];
        if (e.picture) canvas.DrawImage(r.left + 5, y + 4, *e.picture, r);
        // The limit counts GBK bytes, not characters: 30 bytes are 15 Chinese characters.
        std::string name = e.name.size() > kImeNameMax
                               ? e.name.substr(0, plat::GbkCutLength(e.name, kImeNameMax)) + "..."
                               : e.name;
        canvas.DrawText(r.left + 25, y + 5, name, m_TextColor,
                        {r.left + 25, y, r.right, y + kListRowHeight});
    }
    int hover = HoverRow();
    if (m_OwnMarker && hover >= 0 && static_cast<std::size_t>(hover) < m_Rows.size()) {
        canvas.DrawImage(r.left + 4, r.top + 5 + kListRowHeight * hover, *m_OwnMarker, r);
    }
}
