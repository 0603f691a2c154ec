// The contest's programmes, in the order the host sent them. The model tells
// its window about every change and turns completed row clicks into calls of
// the chat window, with a guard between two announcements.
#pragma once

#include <memory>
#include <optional>
#include <set>
#include <vector>

#include "ondise/MsgRecords.h"
#include "win32/Window.h"

class CRaceWnd;

// Modes of a contest room; the mode also picks a row's button.
constexpr int kRaceModeNone = 0;
constexpr int kRaceModeScore = 1;     // "打分"
constexpr int kRaceModeAnnounce = 2;  // "报幕"

// Parts of a programme row.
constexpr int kRacePartProgram = 0;
constexpr int kRacePartActor = 1;
constexpr int kRacePartVote = 2;
constexpr int kRacePartButton = 3;

// Programmes are told apart by the low 16 bits of their id only.
inline WORD RaceProgramKey(int programId) {
    return static_cast<WORD>(programId & 0xFFFF);
}

// The chat window's side of the contest: the row clicks it acts on.
class IRaceRoomNotify {
public:
    virtual ~IRaceRoomNotify() = default;
    virtual void OnProgramClick(int index, const _STRU_PLAYBILL_INFO& program) = 0;
    virtual void OnScoreClick(int index, const _STRU_PLAYBILL_INFO& program) = 0;
    virtual void OnAnnounceClick(int index, const _STRU_PLAYBILL_INFO& program) = 0;
};

struct CRaceModelNodeMsg {};

template <class Msg>
class NotificationObserver {
public:
    virtual ~NotificationObserver() = default;
    virtual void OnNotification(const Msg&) {}
};

// Keeps the registered observers; the contest model calls its window
// directly, so the set only records who is bound to it.
template <class Msg>
class NotificationService {
public:
    virtual ~NotificationService() = default;
    virtual void Notify(const Msg&) {}
    void AddObserver(NotificationObserver<Msg>* observer) {
        if (observer) m_observers.insert(observer);
    }
    void RemoveObserver(NotificationObserver<Msg>* observer) { m_observers.erase(observer); }
    bool HasObserver(NotificationObserver<Msg>* observer) const {
        return m_observers.count(observer) != 0;
    }

private:
    std::set<NotificationObserver<Msg>*> m_observers;  // each leaves the set when destroyed
};

class CRaceModel : public NotificationService<CRaceModelNodeMsg> {
public:
    static constexpr DWORD kAnnounceGuardMs = 5000;

    CRaceModel() = default;
    CRaceModel(const CRaceModel&) = delete;
    CRaceModel& operator=(const CRaceModel&) = delete;
    ~CRaceModel() override;

    virtual void AddItem(const _STRU_PLAYBILL_INFO* program);
    virtual void UpdateItem(const _STRU_PLAYBILL_INFO* program);
    virtual void RemoveItem(const _STRU_PLAYBILL_INFO* program);
    virtual void ReleaseData();
    // A completed click on a row part, from the window.
    virtual void OnItemClick(int index, int part, int mode);
    virtual BOOL IsValidIndex(int index) const;
    virtual BOOL HasItem(WORD id) const;
    virtual int GetCount() const;
    virtual void SetItemState(WORD id, int state);
    virtual void SetActorState(DWORD idLow, DWORD idHigh, int state);
    virtual BOOL PreTranslateMessage(MSG* msg);
    virtual void ResetAnnounceTimer();

    // Set by the room when it makes or drops its window.
    void SetView(CRaceWnd* view) { m_pView = view; }
    void SetNotify(IRaceRoomNotify* notify) { m_pNotify = notify; }
    CRaceWnd* GetView() const { return m_pView; }
    IRaceRoomNotify* GetNotify() const { return m_pNotify; }
    // The programme at index, null outside the list.
    const _STRU_PLAYBILL_INFO* GetItem(int index) const;

private:
    _STRU_PLAYBILL_INFO* Find(WORD id) const;

    std::vector<std::unique_ptr<_STRU_PLAYBILL_INFO>> m_items;
    CRaceWnd* m_pView = nullptr;           // owned by the room, which clears this first
    IRaceRoomNotify* m_pNotify = nullptr;  // the chat window, which owns the room
    std::optional<DWORD> m_lastAnnounce;   // a tick of 0 is a real time too
};
