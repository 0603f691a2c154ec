// The contest window's list: row 0 is a blank placeholder, rows 1 to n the
// programmes in the model's order. Each row knows the places of its parts;
// a press and a release on the same part of a programme row is a click,
// which goes to the parent window as WM_USER+1200.
#pragma once

#include <memory>
#include <vector>

#include "gdi/Gdi.h"
#include "mfc/Rect.h"
#include "mfc/String.h"
#include "mfc/Wnd.h"
#include "ondise/ItemListImage.h"
#include "ondise/RaceRoom/race_list_tip.h"
#include "ondise/RaceRoom/race_model.h"

constexpr UINT WM_RACE_ITEM_CLICK = WM_USER + 1200;  // wParam programme index, lParam part
constexpr UINT WM_RACE_LIST_FOCUS = WM_USER + 1115;
constexpr int kRaceRowHeight = 31;
constexpr int kRacePartCount = 4;
constexpr int kRaceNoPart = -1;

// One row; its rectangles are in list coordinates (scroll offset included).
class CRaceItem {
public:
    virtual ~CRaceItem() = default;

    // The part under the point: kRaceNoPart for none or the placeholder.
    // Returns false when the point is outside the row.
    bool HitTest(POINT point, int* part) const;
    // Draws the row at its place less the scroll offset; the button only
    // while the shared button image is loaded.
    void Draw(HDC dc, int offset) const;
    // A name narrower than its part leaves the rest of the part unclickable.
    void FitNamesToText();

    WORD wID = 0;
    CString strProgramName;
    CString strActorName;
    INT64 i64ActorID = 0;
    CRect rcParts[kRacePartCount];
    CRect rcRow;
    int nMode = 0;
    int nState = 1;  // 1: the performer's name is grey
    int nPressedPart = kRaceNoPart;
    int nHoverPart = kRaceNoPart;
    BOOL bPlaceholder = FALSE;
};

class CRaceListView : public CWnd {
public:
    CRaceListView();
    ~CRaceListView() override;

    BOOL Create(DWORD style, const RECT& rect, CWnd* parent, UINT id);

    // Each change lays the list out again unless said otherwise; returns the row count.
    int AddItem(WORD id, const CString& programName, const CString& actorName, INT64 actorId);
    void RemoveItem(WORD id);
    // Only the row changes; no new layout.
    void UpdateItem(WORD id, const CString& programName, const CString& actorName, INT64 actorId);
    void SetItemState(WORD id, int state);
    void SetMode(int mode);
    virtual void ResetRows();
    virtual void OnItemClick(int row, int part);

    int GetMode() const { return m_nMode; }
    int GetRowCount() const { return static_cast<int>(m_rows.size()); }
    // The row at index, null outside the list.
    const CRaceItem* GetRow(int index) const;
    int GetScrollPos() const { return m_nScrollPos; }
    // Scrolls within the content, as the scroll bar does.
    void SetScrollPos(int pos);
    int GetTotalHeight() const { return m_nTotalHeight; }
    const CRaceListTip& ToolTip() const { return m_ToolTip; }
    int GetHoverRow() const { return m_nHoverRow; }
    // The tooltip's text for a row part.
    static CString TipText(const CRaceItem& row, int part);
    // True over a performer name or a vote link, where the hand cursor shows.
    bool IsLinkAt(POINT client) const;
    // Places the rows for the current client size.
    void Layout();
    // Paints the visible rows into dc (client coordinates).
    void OnDraw(HDC dc);
    static constexpr const char16_t* kVoteText = u"投票";
    static constexpr const char16_t* kScoreText = u"打分";
    static constexpr const char16_t* kAnnounceText = u"报幕";
    static constexpr const char16_t* kButtonImage = u"skin\\ListButton.png";
    // The button image of every list: left half normal, right half pressed.
    // Loaded by the first list that finds it and kept for the module's life.
    static const ondise::CItemImage& ButtonImage();
    static void LoadButtonImage();

    BOOL PreTranslateMessage(MSG* msg) override;

protected:
    BOOL OnWndMsg(UINT msg, WPARAM wParam, LPARAM lParam, LRESULT* result) override;

private:
    CRaceItem* FindRow(WORD id) const;
    // The first row hit at a client point and its part; -1 for no row.
    int HitRow(POINT client, int* part) const;
    void OnLButtonDown(POINT client);
    void OnLButtonUp(POINT client);
    void OnPaint();
    void OnVScroll(int request, int thumb);
    void OnMouseMove(POINT client);
    void OnMouseLeave();
    void ClearHover();
    void AppendPlaceholder();

    int m_nMode = 0;
    std::vector<std::unique_ptr<CRaceItem>> m_rows;
    int m_nPressedRow = -1;
    int m_nPressedPart = kRaceNoPart;
    int m_nHoverRow = -1;
    int m_nHoverPart = kRaceNoPart;
    int m_nLastHeight = 0;
    int m_nScrollPos = 0;
    int m_nTotalHeight = 0;
    CRaceListTip m_ToolTip;
};
