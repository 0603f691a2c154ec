// The contest room the chat window drives: the programme model and, once
// the chat window knows the contest tab's place, the contest window.
#pragma once

#include <memory>

#include "ondise/RaceRoom/race_model.h"
#include "ondise/RaceRoom/race_window.h"

// The chat window's calls all go through this one type, and the factory hands the room out as a
// unique_ptr to it, so a holder needs neither the model nor the window class to use the room.
class IRaceRoom {
public:
    // Has to be virtual: the factory returns a CRaceRoom as an IRaceRoom, and that pointer deletes
    // it through this base.
    virtual ~IRaceRoom() = default;
    virtual void AddProgram(const _STRU_PLAYBILL_INFO* program) = 0;
    virtual void UpdateProgram(const _STRU_PLAYBILL_INFO* program) = 0;
    virtual void RemoveProgram(const _STRU_PLAYBILL_INFO* program) = 0;
    virtual void ClearPrograms() = 0;
    virtual HWND CreateRoomView(HWND parent, const RECT* rect, int mode,
                                IRaceRoomNotify* notify) = 0;
    virtual void DestoryRoomView() = 0;
    virtual void HideRoomView() = 0;
    virtual void MoveRoomView(const RECT* rect) = 0;
    virtual void ShowRoomView() = 0;
    virtual void SetRoomMode(int mode) = 0;
    virtual BOOL IsValidIndex(int index) = 0;
    virtual BOOL HasProgram(WORD id) = 0;
    virtual int GetProgramCount() = 0;
    virtual void SetProgramState(WORD id, int state) = 0;
    // The actor's id comes here as two 32-bit halves, while a programme carries it as one 64-bit
    // value: 0x100000002 is low 2, high 1.
    virtual void SetActorState(DWORD idLow, DWORD idHigh, int state) = 0;
    virtual BOOL PreTranslateMessage(MSG* msg) = 0;
    virtual void ResetAnnounceTimer() = 0;
};

class CRaceRoom : public IRaceRoom {
public:
    static constexpr UINT kViewId = 1001;
    static constexpr const char16_t* kViewText = u"比赛窗口";

    CRaceRoom();
    ~CRaceRoom() override;
    // The window registers with its room's model by address, so a copied room could share neither
    // of them.
    CRaceRoom(const CRaceRoom&) = delete;
    CRaceRoom& operator=(const CRaceRoom&) = delete;

    void AddProgram(const _STRU_PLAYBILL_INFO* program) override;
    void UpdateProgram(const _STRU_PLAYBILL_INFO* program) override;
    void RemoveProgram(const _STRU_PLAYBILL_INFO* program) override;
    void ClearPrograms() override;
    HWND CreateRoomView(HWND parent, const RECT* rect, int mode, IRaceRoomNotify* notify) override;
    void DestoryRoomView() override;
    void HideRoomView() override;
    void MoveRoomView(const RECT* rect) override;
    void ShowRoomView() override;
    void SetRoomMode(int mode) override;
    BOOL IsValidIndex(int index) override;
    BOOL HasProgram(WORD id) override;
    int GetProgramCount() override;
    void SetProgramState(WORD id, int state) override;
    void SetActorState(DWORD idLow, DWORD idHigh, int state) override;
    BOOL PreTranslateMessage(MSG* msg) override;
    void ResetAnnounceTimer() override;

    // Both pointers stay owned by the room and end with it.
    CRaceModel* GetModel() const { return m_pModel.get(); }
    CRaceWnd* GetView() const { return m_pView.get(); }

private:
    HWND MakeRoomView(HWND parent, const RECT* rect, int mode, IRaceRoomNotify* notify);
    bool HasViewWindow() const;

    // The order matters: members are destroyed from last to first, so the window goes before the
    // model. Its destructor still calls RemoveObserver on the model, which would be a dangling
    // pointer with these two lines swapped.
    std::unique_ptr<CRaceModel> m_pModel;
    std::unique_ptr<CRaceWnd> m_pView;
};
