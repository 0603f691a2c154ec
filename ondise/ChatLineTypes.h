// Chat line types and the one rule on which texts may carry raw HTML.
#pragma once

#include "win32/WinTypes.h"

// The line types 0 to 20; each has its template in the line renderer.
enum EChatLineType : int {
    kLinePublic = 0,
    kLinePublicRight = 1,  // a public line from or to a user holding right 2
    kLinePrivate = 2,
    kLineSystem = 4,
    kLineRoomCast = 6,
    kLineWarning = 7,
    kLineLogin = 8,
    kLineHint = 10,
    kLineQuestion = 11,
    kLineFlower = 13,
    kLineTopic = 15,
    kLineMax = 20,
};

// Types whose template shows the text as it stands (the system's own HTML).
constexpr bool IsRawHtmlType(int type) {
    switch (type) {
        case 4:
        case 5:
        case 6:
        case 7:
        case 10:
        case 16:
        case 17:
        case 18:
        case 19:
        case 20:
            return true;
        default:
            return false;
    }
}

// Where the texts of a line come from. A peer's text is escaped whatever the
// line type; only the system (senders 0 and all-ones, and the module's own
// notices) may bring raw HTML.
enum class ELineSource : BYTE { System, Peer };

constexpr INT64 kSystemSenderAll = -1;

constexpr bool IsSystemSender(INT64 sender) {
    return sender == 0 || sender == kSystemSenderAll;
}

constexpr ELineSource SourceOfSender(INT64 sender) {
    return IsSystemSender(sender) ? ELineSource::System : ELineSource::Peer;
}

// The renderer escapes every text of a line for which this is true.
constexpr bool MustEscapeLine(int type, ELineSource source) {
    return source == ELineSource::Peer || !IsRawHtmlType(type);
}
