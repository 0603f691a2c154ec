// The user's room settings. The module reads the fields directly; each keeps
// the byte number of the host's record in its name.
#pragma once

#include "hosts/ondise/HostApi.h"
#include "mfc/String.h"

class HOST_API CConfigInfo {
public:
    void SetUserPath(const CString& path) { m_strUserPath = path; }
    const CString& GetUserPathSetting() const { return m_strUserPath; }

    BYTE byte0 = 0;    // hide type-9 lines, and type-16 lines while the own nUserFlag > 0
    BYTE byte3 = 0;    // refuse public lines (4109)
    BYTE byte4 = 0;    // refuse private lines (4102)
    BYTE byte5 = 0;    // refuse gifts and flowers (4110)
    BYTE byte6 = 0;    // show the room background
    BYTE byte7 = 0;    // refuse winks (4111)
    BYTE byte8 = 0;    // stop the speech of senders whose text fails CheckIllegal
    BYTE byte9 = 0;    // look-alike watch on
    BYTE byte10 = 0;   // escape room broadcasts (type 6)
    BYTE byte11 = 0;   // hide other users' type-6 lines while nUserFlag > 0
    BYTE byte12 = 0;   // auto-reply on
    CString string16;  // auto-reply text
    CString string20;  // auto-reply format code
    BYTE byte26 = 0;   // use the manager prefix for host lines
    BYTE byte31 = 0;   // refuse 1:1 talk requests (4112)

private:
    CString m_strUserPath;
};
