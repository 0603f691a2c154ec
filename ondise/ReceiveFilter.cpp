/*
 * Decides whether an incoming line is shown, which refusal code goes back to its sender and
 * whether it gets an automatic reply. Hidden types are dropped first and silently, then the own
 * user's lines pass, and the rest run through an ordered list of rules in which the first match
 * wins. Nothing is kept between calls: the result rests on the line, the facts and the active
 * profile.
 */
#include "ondise/ReceiveFilter.h"

#include "ondise/AutoReply.h"
#include "ondise/ChatLineTypes.h"
#include "ondise/ModuleHelpers.h"
#include "ondise/VariantProfile.h"

namespace {

constexpr int kLineHiddenNotice = 9;
constexpr int kLineOwnFlagHidden = 16;

STRU_RECEIVE_VERDICT Drop(WORD refusal = 0) {
    STRU_RECEIVE_VERDICT verdict;
    verdict.bShow = false;
    verdict.wRefusal = refusal;
    return verdict;
}

bool OwnFlagged(const STRU_RECEIVE_FACTS& facts) {
    // A missing own record counts as not flagged.
    return facts.pOwn && facts.pOwn->nUserFlag > 0;
}

bool IsHidden(const STRU_INCOMING_LINE& line, const STRU_RECEIVE_FACTS& facts,
              const CConfigInfo& config) {
    if (config.byte0 && line.nType == kLineHiddenNotice) return true;
    // This type is hidden only where the profile's line types reach 16; with a last type of 15 the
    // rule is off.
    if (config.byte0 && line.nType == kLineOwnFlagHidden && OwnFlagged(facts) &&
        kLineOwnFlagHidden <= ondise::Profile().nLastLineType)
        return true;
    return line.nType == kLineRoomCast && line.i64Sender != facts.i64OwnId && config.byte11 &&
           OwnFlagged(facts);
}

// The refusal code of the first filter rule that drops the line, or -1 when
// none does; 0 drops without a code.
int FilterCode(const STRU_INCOMING_LINE& line, const STRU_RECEIVE_FACTS& facts,
               const CConfigInfo& config) {
    const ondise::VARIANT_PROFILE& profile = ondise::Profile();
    const bool isItem = line.byItemKind == kItemKindGift || line.byItemKind == kItemKindWink;
    if (HasUserRight(facts.pSender, kRightIgnoredByOwn) && line.nType >= 0 &&
        line.nType <= profile.nLastIgnoredType)
        return kRefuseIgnored;
    if (config.byte3 && line.nType == kLinePublic) return kRefusePublic;
    // Gifts and winks are left to their own rules below. A private gift with byte4 and byte5 set
    // is therefore refused with 4110, not 4102, and with byte4 alone it passes.
    if (line.nType == kLinePrivate && config.byte4 && !isItem) return kRefusePrivate;
    if (line.nType == kLineFlower && config.byte5) return profile.wFlowerRefusal;
    if (line.byItemKind == kItemKindGift && config.byte5) return kRefuseGift;
    if (line.byItemKind == kItemKindWink && config.byte7) return kRefuseWink;
    return -1;
}

}  // namespace

STRU_RECEIVE_VERDICT JudgeIncomingLine(const STRU_INCOMING_LINE& line,
                                       const STRU_RECEIVE_FACTS& facts) {
    static const CConfigInfo kAllOff;
    const CConfigInfo& config = facts.pConfig ? *facts.pConfig : kAllOff;
    if (IsHidden(line, facts, config)) return Drop();
    // Stands after the hidden check and before the filter: the own user's lines can be hidden, but
    // the filter settings do not touch them.
    if (line.i64Sender == facts.i64OwnId) return {};
    const int code = FilterCode(line, facts, config);
    if (code >= 0) {
        // Only the sender of a line meant for the own user hears of it, and
        // the system senders have nobody to hear it.
        const bool tell =
            code > 0 && line.i64Addressee == facts.i64OwnId && !IsSystemSender(line.i64Sender);
        // A public line refused with 4109 but addressed to someone else is dropped with code 0, so
        // its sender is not told.
        return Drop(tell ? static_cast<WORD>(code) : 0);
    }
    STRU_RECEIVE_VERDICT verdict;
    verdict.bAutoReply = ShouldAutoReply(line, facts);
    return verdict;
}
