// The chat-room service as the messenger's user interface calls it
// (service id 400), and the observer it registers for changes.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "hosts/quelm/ChatRecords.h"
#include "hosts/quelm/CoreServices.h"

namespace Vosk {

constexpr int kChatRoomServiceId = 400;

// Each callback has an empty body, so an observer overrides just those it needs. Ids and messages
// come by reference; copy whatever must outlive the call.
class IChatRoomServiceObserver {
public:
    virtual ~IChatRoomServiceObserver() = default;
    virtual void OnRoomCreated(int /*code*/, const std::string& /*roomId*/) {}
    virtual void OnInvitedRoomReady(const std::string& /*roomId*/, const std::string& /*inviter*/,
                                    const CChatMessage& /*first*/) {}
    virtual void OnRoomEntered(int /*code*/, const std::string& /*roomId*/) {}
    virtual void OnRoomListChanged(int /*code*/) {}
    virtual void OnRoomFlagChanged(int /*code*/, const std::string& /*roomId*/, bool /*flag*/) {}
    virtual void OnUnreadTotalChanged() {}
    virtual void OnRoomListOrderChanged() {}
    virtual void OnRoomLeft(int /*code*/, const std::string& /*roomId*/) {}
    virtual void OnRoomOpenResult(int /*code*/, const std::string& /*roomId*/) {}
    virtual void OnRoomResult(int /*code*/, const std::string& /*roomId*/) {}
    virtual void OnServiceNotice(int /*a*/, int /*b*/, int /*c*/) {}
};

// Every request operation returns the request number, 0 when nothing was sent.
class IChatRoomService : public IService {
public:
    virtual void AddObserver(IChatRoomServiceObserver* observer) = 0;
    // Observers are passed as raw pointers, so one should be removed before it is destroyed.
    virtual void RemoveObserver(IChatRoomServiceObserver* observer) = 0;
    virtual void Reset() = 0;
    virtual void SetListLimit(int limit) = 0;
    virtual void SetPageSize(int size) = 0;
    // The room belongs to the host, which may free it after Close. Do not keep the pointer past
    // CloseAllRooms or any other closing of the room.
    virtual IChatRoom* FindRoom(const std::string& roomId) = 0;
    virtual IChatRoom* FindPeerRoom(const std::string& userId) = 0;
    virtual void CloseAllRooms() = 0;
    // Gives a pointer to a list of host rooms, so check it for null and treat its elements like
    // the result of FindRoom. GetRoomList instead returns records by value, which the caller may
    // keep.
    virtual const std::vector<IChatRoom*>* GetRooms() = 0;
    virtual void RemoveRoom(IChatRoom* room) = 0;
    virtual std::vector<CChatRoomListItem> GetRoomList() = 0;
    // Returned by value, so there is no null to test for. A default item has an empty m_strRoomId
    // and the type kRoomTypeUnknown.
    virtual CChatRoomListItem GetRoomListItem(const std::string& roomId) = 0;
    virtual bool HasMoreRooms() = 0;
    virtual int GetUnreadTotal() = 0;
    // SendText and SendFile each take such a string as their key parameter.
    virtual std::string NewMessageKey() = 0;
    virtual bool CheckPeerRoom(std::string userId) = 0;
    // As 0 means that nothing was sent, a real request number lies between 1 and 65535. Test for 0
    // before using it with AttachRequestData.
    virtual std::uint16_t CreateRoom(const std::vector<std::string>& members, std::string name) = 0;
    virtual std::uint16_t OpenPeerRoom(const std::string& userId, std::string name) = 0;
    virtual std::uint16_t EnterRoom(const std::string& roomId) = 0;
    virtual std::uint16_t SyncRoom(const std::string& roomId) = 0;
    virtual std::uint16_t InviteMembers(const std::string& roomId,
                                        const std::vector<std::string>& members) = 0;
    virtual std::uint16_t SetRoomFlag(const std::string& roomId, bool flag) = 0;
    virtual std::uint16_t RequestRoomList(int unused, bool restart) = 0;
    virtual std::uint16_t RequestRoomSince(const std::string& roomId) = 0;
    virtual std::uint16_t LeaveRoom(const std::string& roomId) = 0;
    virtual std::uint16_t RequestUnreadTotal() = 0;
    virtual std::uint16_t SendText(const std::string& roomId, const std::string& text,
                                   const std::string& key) = 0;
    virtual std::uint16_t SendFile(const std::string& roomId, const CFileInfo& file,
                                   const std::string& key) = 0;
    virtual std::uint16_t SendNumberRequest(const std::string& first,
                                            const std::string& second) = 0;
    virtual std::uint16_t SendPlainRequest() = 0;
    virtual std::uint16_t SendActiveRoomRequest(const std::string& roomId, int a, int b) = 0;
    virtual std::uint16_t SendTyping(const std::string& roomId) = 0;
    // The order differs from IChatSessionService::RequestRoomValues, which takes z, x, y. Values
    // 1, 2, 3 here correspond to 3, 1, 2 there, and since all are int the compiler cannot catch a
    // mix-up.
    virtual std::uint16_t SendRoomValues(const std::string& roomId, int x, int y, int z) = 0;
    // Needs the number that a request operation returned, so it can only be called after the
    // request was made.
    virtual void AttachRequestData(std::uint16_t number, int value) = 0;
    // Takes no request number, so which request it speaks of depends on the service's state at the
    // moment of the call.
    virtual int GetAnsweredRequestData() = 0;
};

// The module's exports, as the core looks them up.
using InitializeFn = bool (*)(ICore*);
using FinalizeFn = void (*)();
using QueryServiceFn = IService* (*)(const int*);

}  // namespace Vosk
