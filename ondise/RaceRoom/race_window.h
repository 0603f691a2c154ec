// The contest window: a header over the programme list. It mirrors the
// model's changes into the list and passes completed clicks back to it.
#pragma once

#include "ondise/RaceRoom/race_list_title.h"
#include "ondise/RaceRoom/race_list_view.h"
#include "ondise/RaceRoom/race_model.h"

// The frame-changed flag of SetWindowPos, which the window layer does not name.
constexpr UINT kSwpFrameChanged = 0x0020;

class CRaceWnd : public CWnd, public NotificationObserver<CRaceModelNodeMsg> {
public:
    static constexpr UINT kTitleId = 101;
    static constexpr UINT kListId = 0;
    static constexpr int kTitleHeight = 30;
    static constexpr int kTitleRightGap = 20;  // the scroll bar's place

    CRaceWnd();
    ~CRaceWnd() override;

    BOOL Create(HWND parent, const RECT& rect, UINT id);

    virtual void OnItemAdded(const _STRU_PLAYBILL_INFO& program);
    virtual void OnItemRemoved(const _STRU_PLAYBILL_INFO& program);
    virtual void OnItemsCleared();
    virtual void OnItemUpdated(const _STRU_PLAYBILL_INFO& program);
    virtual void SetItemState(WORD id, int state);
    virtual void SetMode(int mode);
    BOOL PreTranslateMessage(MSG* msg) override;

    // Binds the window to the model (and leaves the former one).
    void SetModel(CRaceModel* model);
    CRaceModel* GetModel() const { return m_pModel; }
    CRaceListView& ListView() { return m_ListView; }
    CRaceListTitle& Title() { return m_Title; }

protected:
    BOOL OnWndMsg(UINT msg, WPARAM wParam, LPARAM lParam, LRESULT* result) override;

private:
    void OnCreate();
    void OnSize(int cx, int cy);

    CRaceListView m_ListView;
    CRaceListTitle m_Title;
    CRaceModel* m_pModel = nullptr;  // owned by the room, which deletes this window first
};
