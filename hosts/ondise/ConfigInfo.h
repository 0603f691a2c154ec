// The user's room settings. The module reads the fields directly; each keeps
// the byte number of the host's record in its name. The meanings below are the
// show-room host's; the older host keeps some of them one byte later.
#pragma once

#include "hosts/ondise/HostApi.h"
#include "mfc/String.h"

class HOST_API CConfigInfo {
public:
    void SetUserPath(const CString& path) { m_strUserPath = path; }
    const CString& GetUserPathSetting() const { return m_strUserPath; }

    // Byte n of the record by its number; 0 for a byte the record does not
    // keep, which SetByte leaves alone (and says so).
    BYTE GetByte(int n) const {
        const BYTE* field = const_cast<CConfigInfo*>(this)->ByteAt(n);
        return field ? *field : 0;
    }
    bool SetByte(int n, BYTE value) {
        BYTE* field = ByteAt(n);
        if (field) *field = value;
        return field != nullptr;
    }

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
    BYTE* ByteAt(int n) {
        switch (n) {
            case 0: return &byte0;
            case 3: return &byte3;
            case 4: return &byte4;
            case 5: return &byte5;
            case 6: return &byte6;
            case 7: return &byte7;
            case 8: return &byte8;
            case 9: return &byte9;
            case 10: return &byte10;
            case 11: return &byte11;
            case 12: return &byte12;
            case 26: return &byte26;
            case 31: return &byte31;
            default: return nullptr;
        }
    }

    CString m_strUserPath;
};
