// Plays a show-room session: one host action per line (see README.md), on a
// room data manager it configures and a module it creates through the
// module's CreateModule, and reports what the host receives and what a
// person would see, one line each.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "hosts/ondise/ChannelModule.h"
#include "hosts/ondise/HostApi.h"
#include "hosts/ondise/RecordingSink.h"
#include "hosts/ondise/RoomDataMgr.h"

class HOST_API CSessionPlayer {
public:
    using Output = std::function<void(const std::string& utf8Line)>;
    // The module's CreateModule, or what stands for it in the host program.
    // Either host's module: the player uses the five slots both have.
    using Create = std::function<IChannelModuleBase*(int, CRoomDataMgr*)>;
    // The id a host gives the block of a show-room id.
    using Numbering = WORD (*)(WORD showRoomId);
    // A host's own verbs on the made module: true when the words were one
    // (the player then reports the blocks it sent).
    using OwnVerbs =
        std::function<bool(CSessionPlayer& player, const std::vector<std::u16string>& words)>;

    CSessionPlayer(Create createModule, Output output);
    ~CSessionPlayer();
    CSessionPlayer(const CSessionPlayer&) = delete;
    CSessionPlayer& operator=(const CSessionPlayer&) = delete;

    // Plays every line; returns false and reports the line when one is not
    // understood, after playing those before it.
    bool PlayText(const std::string& utf8Session);
    bool PlayLine(const std::string& utf8Line, int lineNumber);

    // Makes realFolder, holding a fresh copy of the samples folder, the
    // program folder of programPath (a Windows path), so that what the
    // module writes there never touches the samples.
    static bool PrepareProgramFolder(const std::string& samplesFolder, const std::string& realFolder,
                                     std::u16string_view programPath);
    // The blocks the session's verbs build are numbered as this host numbers
    // them; `block <id>` sends its id as it stands.
    void SetNumbering(Numbering toHost) { m_toHost = toHost; }
    void SetOwnVerbs(OwnVerbs verbs) { m_ownVerbs = std::move(verbs); }

    // One line of what the host receives or a person sees.
    void Say(const std::u16string& line);
    // The module's window, or null before create.
    HWND ModuleWindow() const;

    CRoomDataMgr& RoomData() { return m_roomData; }
    CRecordingSink& Sink() { return m_sink; }
    IChannelModuleBase* Module() const { return m_pModule; }

private:
    bool Run(const std::vector<std::u16string>& words);
    bool Setup(const std::vector<std::u16string>& words);
    bool Event(const std::vector<std::u16string>& words);
    // What a person does in the chat window's popups (SessionPlayerPopups.cpp).
    bool Popup(const std::vector<std::u16string>& words);
    void ReportPopups();
    void Deliver(STRU_CHANNEL_MSG& msg);
    bool PressKey(const std::u16string& name);
    void ReportNewBlocks();
    void ReportState();
    // What the input box holds, as a person sees it after a send.
    void ReportInput();

    Create m_pfnCreate;
    Numbering m_toHost = nullptr;
    OwnVerbs m_ownVerbs;
    Output m_output;
    CRoomDataMgr m_roomData;
    CRecordingSink m_sink;
    IChannelModuleBase* m_pModule = nullptr;  // the library's own object; never deleted
    std::size_t m_reported = 0;
};
