// Line classification, the header cut and the channel line layout on any
// bytes: no crash, no read outside the line.
#include <cstddef>
#include <cstdint>
#include <string>

#include "hosts/tavrin/plexar/XChat.h"
#include "tavrin/ChatLineInfo.h"
#include "tavrin/ChatParser.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // The view and the parser are built once and shared by all inputs, which saves the set-up cost
    // on each call.
    static XChat* view = [] {
        auto* v = new XChat;
        v->MoveWindow(0, 0, 212, 200);
        return v;
    }();
    static ChatParser* parser = [] {
        auto* p = new ChatParser;
        p->SetChatView(view);
        p->SetTargetContainer(view->GetItemContainer());
        return p;
    }();
    std::string line(reinterpret_cast<const char*>(data), size);
    int channel = ChatLineInfo::GetChannelOfLine(line);
    // The range is checked before the channel is passed on to the colour lookup.
    if (channel < 0 || channel >= kChannelCount) __builtin_trap();
    ChatLineInfo::GetChannelColor(channel);
    std::string cut = line;
    // A cut that reports success must leave the line shorter; a failed cut is not judged.
    if (ChatLineInfo::CutHeader(cut) && cut.size() >= line.size()) __builtin_trap();
    parser->AddChannelLine(line);
    // Lines pile up across inputs, so the view is emptied once it holds more than 100.
    if (view->GetItemContainer()->GetLineCount() > 100) view->Clear();
    return 0;
}
