// The say list (window 208: the last distinct lines said) and the recent
// private-target list (window 207: the last partners and a row that ends
// private chat). A pick puts the row's text into the list's edit.
#pragma once

#include <cstdint>
#include <deque>
#include <string>

#include "hosts/tavrin/plexar/CPlexarHelper.h"
#include "hosts/tavrin/plexar/XMainWnd.h"

class ChannelSelectWnd;

constexpr int kSayListId = 208;
constexpr int kTargetListId = 207;
constexpr std::size_t kSayListMax = 8;
constexpr std::size_t kTargetListMax = 7;
constexpr int kListRowHeight = 18;
constexpr int kCancelPrivateRow = 7;
constexpr int kKeyEscape = 0x1B;
constexpr std::size_t kListTextMax = 30;
constexpr std::size_t kListTextMaxPrivate = 10;
const WPixel kListTextColor{220, 200, 150};

class PopupListWnd : public XMainWnd {
public:
    bool IsTransparent() override { return false; }
    int OnMouseDown(int button, int flags, XPoint pt) override;
    int OnMouseMove(int flags, XPoint pt) override;
    int OnKeyDown(int key, int modifiers) override;
    void OnActivate(int active) override;
    void OnDraw(XCanvas& canvas) override;

    void Create(CPlexarHelper* helper, XWindow* parent, IResObject* res, int id);
    // Both belong to the chat window; a null argument keeps the member.
    void SetTarget(XWindow* edit, XWindow* activate);
    // The marker is the caller's; null is ignored.
    void SetMarker(IBitmap marker);
    void SetPrivateMode() { m_PrivateMode = 1; }
    // 1 when added, 0 when the text is listed already.
    int AddText(const std::string& text);
    const std::deque<std::string>& Items() const { return m_Items; }
    std::uint32_t LastDeactivateTick() const { return m_LastDeactivate; }
    int RowAt(XPoint pt);

protected:
    int Add(const std::string& text, std::size_t max);
    // Draws the rows, each text cut at a whole character.
    void DrawRows(XCanvas& canvas);
    int HoverRow() const { return m_HoverRow; }
    int Pick(int row);

    std::uint32_t m_LastDeactivate = 0;
    XWindow* m_Target = nullptr;      // the chat window's edit
    XWindow* m_Activate = nullptr;    // the chat window
    std::deque<std::string> m_Items;  // newest first
    IBitmap m_Marker = nullptr;
    int m_HoverRow = -1;
    int m_PrivateMode = 0;
};

class PrivateTargetListWnd : public PopupListWnd {
public:
    int OnMouseDown(int button, int flags, XPoint pt) override;
    void OnDraw(XCanvas& canvas) override;
    // Both outlive this list; nulls are ignored.
    void SetLinks(ChannelSelectWnd* selector, XWindow* inputLine);
    int AddName(const std::string& name) { return Add(name, kTargetListMax); }

private:
    ChannelSelectWnd* m_Selector = nullptr;
    XWindow* m_InputLine = nullptr;
};
