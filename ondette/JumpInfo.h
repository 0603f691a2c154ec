// The older build's payload of 3038: its own jump record, shorter than the
// show-room build's and in another field order; the host reads it by pointer.
#pragma once

#include <vector>

#include "ondise/MsgRecords.h"
#include "ondise/VariantProfile.h"

namespace ondette {

struct STRU_JUMP_INFO {
    int nJumpType = 0;     // 1st link field
    int nJumpID = 0;       // 4th link field
    CString strJumpText3;  // 5th link field
    short nJumpParam = 0;  // 6th link field, 16 bits
    CString strJumpText2;  // 3rd link field
    CString strReserved20;
    int nReserved24 = 0;   // reserved, not written
    CString strJumpText1;  // 2nd link field
    int nReserved32 = 0;   // reserved, not written
    std::vector<STRU_JUMP_ITEM> vItems;
};

// Builds the record above from a jump link. A 6th field beyond 16 bits is
// held at the nearest 16-bit value rather than wrapped.
const ondise::IJumpRecordRule& OlderJumpRecord();

}  // namespace ondette
