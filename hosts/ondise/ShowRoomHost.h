// The show-room host programs: each loads its build of the chat module from
// beside itself, plays <samples>/session.txt and prints what the host
// receives and what a person would see; the same lines go to
// <out>/<name>_session.txt. At the end the chat window's panes are written as
// one HTML page (<out>/<name>-chat.html) and the painted window as a picture
// (<out>/<name>-window.png), with the contest window (<out>/<name>-contest.png)
// when the session made one.
#pragma once

#include <functional>
#include <string>

#include "hosts/ondise/HostApi.h"
#include "hosts/ondise/SessionPlayer.h"

// What one host program is: its module's name, how it makes the module object
// from the library's CreateModule, its numbering, and its own session lines.
struct HOST_API SHOW_ROOM_HOST {
    const char* pszName;  // "ondise": libondise.so, ondise_session.txt, ...
    // The module object behind the show-room contract, from the export.
    std::function<IChannelModuleBase*(void* createExport, int unused, CRoomDataMgr*)> create;
    CSessionPlayer::Numbering toHostId = nullptr;
    WORD (*showRoomIdOf)(WORD hostId) = nullptr;
    bool bTwoNumberReports = false;  // see CRecordingSink::SetTwoNumberReports
    // A session line of this host alone: true when it was one (the host
    // reports what it did through say).
    std::function<bool(const std::string& utf8Line, const CSessionPlayer::Output& say)> ownLine;
    // Verbs of this host alone on the made module, in the session's word form.
    CSessionPlayer::OwnVerbs ownVerbs;
    // Runs after every line, to report what the line left behind.
    std::function<void(const CSessionPlayer::Output& say)> afterLine;
};

// The host program's main; 0 when every line was understood and both files
// were written.
HOST_API int RunShowRoomHost(int argc, char** argv, const SHOW_ROOM_HOST& host);
