// The pane's script escaping against the page's script entry: the literal a
// line becomes always reads back as exactly that line.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

#include "html/ScriptCall.h"
#include "ondise/ChatContentDlg.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::u16string text(size / 2, u'\0');
    if (!text.empty()) std::memcpy(text.data(), data, text.size() * 2);
    const std::u16string script =
        u"pushchat('" + CChatContentDlg::EscapeScriptLiteral(text) + u"')";
    const auto call = plat::ParseScriptCall(script);
    if (!call || call->function != u"pushchat" || call->args.size() != 1 || call->args[0] != text)
        std::abort();
    return 0;
}
