/*
 * Turns a 1:1 talk request into a trace entry and a question line in the chat dialog, whose text
 * carries the accept and refuse choices.
 */
#include "ondette/OndetteTalkRequest.h"

#include "ondise/ChatDialog.h"
#include "ondise/ChatLineTypes.h"
#include "ondise/Trace.h"

namespace ondette {

namespace {

const char16_t kTalkQuestion[] = u"用户%1请求与你对聊，你是[1:1:同意]还是[1:0:拒绝]?";

class CPlainTalkRequest final : public ondise::ITalkRequestRule {
public:
    void OnRequest(CChatDialog& dialog, const STRU_CHANNEL_MSG& msg) const override {
        ondise::Trace(ondise::ETraceUnit::ChatCtrl, u8"收到对聊请求，ID：%I64d", msg.i64FromUser);
        dialog.AddChatLine(kLineQuestion, msg.i64FromUser, msg.i64ToUser, CString(), CString(),
                           kTalkQuestion);
    }
};

}  // namespace

const ondise::ITalkRequestRule& PlainTalkRequest() {
    // Built on the first call and kept until exit, so callers may hold the reference; it has no
    // state.
    static const CPlainTalkRequest rule;
    return rule;
}

}  // namespace ondette
