// The grid of item cells in a picker: square cells in rows, each showing
// its item's image centred, a frame around the cell under the mouse and an
// optional enlarged preview of it. A click sends the item to the parent.
#pragma once

#include <map>
#include <memory>
#include <optional>

#include "mfc/Wnd.h"
#include "ondise/ItemList.h"
#include "ondise/ItemListImage.h"

namespace ondise {

constexpr int kDefaultCellSize = 19;
constexpr int kDefaultCellGap = 2;
constexpr COLORREF kGridBackground = 0xFFFBF4;
constexpr UINT_PTR kClickGuardTimer = 100;
constexpr UINT kClickGuardMs = 300;

}  // namespace ondise

class CImageListCtrl : public CWnd {
public:
    CImageListCtrl() = default;
    ~CImageListCtrl() override;

    // Folder path + list name, with character, file and hint.
    void LoadList(const CString& folderPath, const CString& listName);
    // The same with file and swf.
    void LoadWinkList(const CString& folderPath, const CString& listName);
    void SetFolder(const CString& folder);
    void ClearItems();

    const ondise::ItemVector& Items() const { return m_vItems; }
    const CString& Folder() const { return m_strFolder; }
    int HoveredIndex() const { return m_nHovered; }
    bool IsHoverMode() const { return m_bHoverMode; }
    bool IsClickGuarded() const { return m_bClickGuard; }
    const RECT& PreviewRect() const { return m_rcPreview; }
    // The running preview's image and where it shows, or null.
    const ondise::CItemImage* Preview() const { return m_pPreview ? &m_pPreview->image : nullptr; }
    POINT PreviewOrigin() const { return m_pPreview ? m_pPreview->origin : POINT{0, 0}; }
    // Destroys the running preview.
    void StopPreview() { m_pPreview.reset(); }

    // Grid settings the pickers set.
    int m_nCellSize = ondise::kDefaultCellSize;
    int m_nGap = ondise::kDefaultCellGap;
    BOOL m_bPreview = FALSE;
    // Stores the colour and repaints the grid at once.
    void SetFrameColor(COLORREF color);
    COLORREF FrameColor() const { return m_crFrame; }

    // Column and row of a point in client coordinates; false outside the
    // whole cells of the client area.
    bool HitTest(POINT p, int& column, int& row) const;
    // Cell (column, row) of item index, or false when there are no columns.
    bool CellOf(int index, POINT& corner) const;
    int Columns() const;
    int Rows() const;
    void DrawGrid(HDC dc);

protected:
    BOOL OnWndMsg(UINT msg, WPARAM wParam, LPARAM lParam, LRESULT* result) override;

private:
    struct PreviewImage {
        ondise::CItemImage image;
        POINT origin;
    };

    int Pitch() const { return m_nCellSize + m_nGap; }
    void StoreClientRect();
    void DrawItems(HDC dc);
    void DrawItemImage(HDC dc, POINT corner, const STRU_IMAGE_ITEM& item);
    // The item's picture, read once; a file not there yet is tried again later.
    const ondise::CItemImage* ItemImage(const CString& file);
    void PlacePreview(int column);
    void DrawPreviewBox(HDC dc, int column, int index);
    void ShowPreview(HDC dc, int index);
    void DrawCellFrame(HDC dc, int column, int row) const;
    void OnMouseMove(POINT p);
    // The 1-based item of the cell under p, or 0 for none.
    int ItemAt(POINT p) const;
    // True when the click may go on to default handling.
    bool OnLButtonDown(POINT p);
    void NotifyItemClicked(int n);

    ondise::ItemVector m_vItems;
    RECT m_rcClient{};
    RECT m_rcPreview{};
    int m_nHovered = -1;
    COLORREF m_crFrame = 0;
    CString m_strFolder;
    std::unique_ptr<PreviewImage> m_pPreview;
    std::map<std::u16string, ondise::CItemImage> m_images;  // by file, under m_strFolder
    bool m_bHoverMode = false;
    bool m_bClickGuard = false;
};
