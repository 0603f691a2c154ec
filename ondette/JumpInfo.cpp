/*
 * Copies a jump link into the host's record and passes its address to a callback.
 */
#include "ondette/JumpInfo.h"

#include <algorithm>
#include <limits>

namespace ondette {

namespace {

// Clamps while the value is still an int, so 40000 becomes 32767, where a bare cast would wrap to
// -25536.
short ToInt16(int value) {
    return static_cast<short>(std::clamp<int>(value, std::numeric_limits<short>::min(),
                                              std::numeric_limits<short>::max()));
}

class COlderJumpRecord final : public ondise::IJumpRecordRule {
public:
    void Send(const ondise::JUMP_LINK& link,
              const std::function<void(void*)>& send) const override {
        // A local, so the pointer given to send is good only until send returns.
        STRU_JUMP_INFO jump;
        jump.nJumpType = link.nType;
        jump.strJumpText1 = CString(std::u16string(link.text1));
        jump.strJumpText2 = CString(std::u16string(link.text2));
        jump.nJumpID = link.nId;
        jump.strJumpText3 = CString(std::u16string(link.text3));
        jump.nJumpParam = ToInt16(link.nParam);
        send(&jump);
    }
};

}  // namespace

const ondise::IJumpRecordRule& OlderJumpRecord() {
    static const COlderJumpRecord rule;
    return rule;
}

}  // namespace ondette
