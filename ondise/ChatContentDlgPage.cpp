// The show-room build's chat page (resource 5004), kept as
// ondise/res/ChatPage5004.html in its own code page, GB2312.
#include "ChatContentDlg.h"

#include "win32/CodePage.h"

// The bytes of ondise/res/ChatPage5004.html, compiled in by the build.
extern const unsigned char kChatPage5004[];
extern const std::size_t kChatPage5004_size;

const std::u16string& ChatPageHtml() {
    static const std::u16string page = plat::GbkToWide(
        std::string_view(reinterpret_cast<const char*>(kChatPage5004), kChatPage5004_size));
    return page;
}
