// Plays a messenger session against the chat-room module: one host action
// per line (see README.md), printing what the host receives.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <ostream>
#include <string>
#include <vector>

#include "hosts/quelm/ChatRoomService.h"
#include "hosts/quelm/FakeCore.h"

namespace Vosk {

struct ModuleExports {
    InitializeFn initialize = nullptr;
    FinalizeFn finalize = nullptr;
    QueryServiceFn queryService = nullptr;
};

class SessionPlayer : public IChatRoomServiceObserver {
public:
    SessionPlayer(const ModuleExports& exports, std::ostream& out);
    ~SessionPlayer() override;
    SessionPlayer(const SessionPlayer&) = delete;
    SessionPlayer& operator=(const SessionPlayer&) = delete;

    // False when the module would not start.
    bool Start();
    // Plays one line; false (with a printed reason) for a line it cannot read.
    bool Play(const std::string& line, int lineNumber);
    void Stop();

    // IChatRoomServiceObserver: every notification goes to the transcript.
    void OnRoomCreated(int code, const std::string& roomId) override;
    void OnInvitedRoomReady(const std::string& roomId, const std::string& inviter,
                            const CChatMessage& first) override;
    void OnRoomEntered(int code, const std::string& roomId) override;
    void OnRoomListChanged(int code) override;
    void OnRoomFlagChanged(int code, const std::string& roomId, bool flag) override;
    void OnUnreadTotalChanged() override;
    void OnRoomListOrderChanged() override;
    void OnRoomLeft(int code, const std::string& roomId) override;
    void OnRoomOpenResult(int code, const std::string& roomId) override;
    void OnRoomResult(int code, const std::string& roomId) override;
    void OnServiceNotice(int a, int b, int c) override;

private:
    bool Deliver(int command, std::uint16_t number, const std::string& json);
    void PrintRoomList();
    void Flush();
    void Request(std::uint16_t number);

    ModuleExports m_exports;
    std::ostream& m_out;
    FakeCore m_core;
    IChatRoomService* m_service = nullptr;  // owned by the module until Finalize
    std::size_t m_logShown = 0;
    std::map<std::string, std::size_t> m_messagesShown;
    int m_keyCounter = 0;
};

}  // namespace Vosk
