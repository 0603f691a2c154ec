// The older show-room host program: loads libondette.so, plays
// samples/ondette/session.txt in its own numbering and prints what the host
// receives, what a person would see and, while tracing is on, every trace
// line the module writes (see README.md).
#include <cstddef>
#include <sstream>
#include <string>
#include <vector>

#include "hosts/ondette/ChannelModule.h"
#include "hosts/ondette/MsgIds.h"
#include "hosts/ondette/common/DebugTrace.h"
#include "hosts/ondise/ShowRoomHost.h"
#include "hosts/ondise/common/CheckIllegalWord.h"
#include "win32/CodePage.h"

namespace {

constexpr int kTraceLevel = 1;

std::vector<std::string> Words(const std::string& line) {
    std::istringstream in(line);
    std::vector<std::string> words;
    for (std::string w; in >> w;) words.push_back(w);
    return words;
}

// "trace on", "trace off" and "word <word>", this host's own lines.
bool OwnLine(const std::string& line, const CSessionPlayer::Output& say) {
    const std::vector<std::string> w = Words(line);
    if (w.size() != 2) return false;
    if (w[0] == "trace" && (w[1] == "on" || w[1] == "off")) {
        say("> " + line);
        CDebugTrace::SetTraceLevel(kTraceLevel, w[1] == "on");
        return true;
    }
    if (w[0] == "word" && plat::IsValidUtf8(w[1])) {
        say("> " + line);
        std::vector<std::string> words = CCheckIllegalWord::Shared().Words();
        words.push_back(plat::WideToGbk(plat::Utf8ToWide(w[1])));
        CCheckIllegalWord::Shared().SetWords(std::move(words));
        return true;
    }
    return false;
}

// Every trace line written since the last call, as "trace <file>(<line>): <text>".
void ReportTraceLines(const CSessionPlayer::Output& say) {
    static std::size_t reported = 0;
    const std::vector<TRACE_LINE> lines = CDebugTrace::Lines();
    for (; reported < lines.size(); ++reported) {
        const TRACE_LINE& l = lines[reported];
        say("trace " + l.strFile + "(" + std::to_string(l.nLine) +
            "): " + plat::WideToUtf8(plat::GbkToWide(l.strText)));
    }
}

}  // namespace

int main(int argc, char** argv) {
    SHOW_ROOM_HOST host;
    host.pszName = "ondette";
    host.create = [](void* createExport, int unused, CRoomDataMgr* roomData) {
        return reinterpret_cast<ondette::PFN_CREATE_MODULE>(createExport)(unused, roomData);
    };
    host.toHostId = ondette::OndetteId;
    host.showRoomIdOf = ondette::ShowRoomId;
    host.bTwoNumberReports = true;
    host.ownLine = OwnLine;
    host.afterLine = ReportTraceLines;
    return RunShowRoomHost(argc, argv, host);
}
