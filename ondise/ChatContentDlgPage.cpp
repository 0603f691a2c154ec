// The chat page (resource 5004). The same page is kept as
// ondise/res/ChatPage5004.html in its own code page, GB2312; a test keeps the
// two the same.
#include "ChatContentDlg.h"

namespace {

constexpr char16_t kChatPage[] =
    uR"page(<!DOCTYPE HTML PUBLIC "-//W3C//DTD HTML 4.01 Transitional//EN">
<html>
<head>
<meta http-equiv="Content-Type" content="text/html; charset=gb2312">
<title>chat</title>
<style type="text/css">
body, div { font-family: "宋体"; font-size: 11pt; margin: 4px; line-height: 120%; }
.scroll_t {
  overflow-x: hidden; overflow-y: auto;
  scrollbar-face-color: #E6EEF7; scrollbar-highlight-color: #FFFFFF;
  scrollbar-shadow-color: #A8BCD6; scrollbar-3dlight-color: #A8BCD6;
  scrollbar-arrow-color: #5A7EB0; scrollbar-track-color: #F4F7FB;
  scrollbar-darkshadow-color: #FFFFFF;
}
#OUR_MSG { position: absolute; width: 99%; word-wrap: break-word; word-break: break-all; }
#OUR_MSG div { margin: 0; }
.sender_name { font-weight: bold; }
.receiver_name { font-weight: bold; }
.SelfSay_FontColor { color: #CC0000; }
.OtherSay_FromFontColor { color: #0000FF; }
.OtherSay_ToFontColor { color: #006699; }
.Default_FontColor { color: #000000; }
.chatroom_Message { color: #FF0000; }
.chatroom_RoomMsg { color: #FF0000; }
.chatroom_CallBoard { color: #FF0000; }
.chatroom_Question { color: #000000; }
.chatroom_Warnning { color: #F06600; }
.chatroom_ADInfo { color: #CC6600; }
.chatroom_HintInfo { color: #006600; }
.chatroom_LoginInfo { color: #6699FF; }
.chatroom_VeloraLoginInfo { color: #FF0000; }
.chatroom_VIPLoginInfo { color: #FF0000; }
.chatroom_Self { color: #CC0000; }
</style>
<script type="text/javascript">
function pushchat(chat) { document.getElementById("OUR_MSG").insertAdjacentHTML("beforeEnd", chat); }
</script>
</head>
<body class="scroll_t" id="MySpy_Element">
<input type="hidden" id="LOCAL_DISP_SIGN" name="LOCAL_DISP_SIGN" value="OUR_MSG">
<input type="hidden" id="REMOTE_DISP_SIGN" name="REMOTE_DISP_SIGN" value="OUR_MSG">
<div id="OUR_MSG"></div>
</body>
</html>
)page";

}  // namespace

const std::u16string& ChatPageHtml() {
    static const std::u16string page = kChatPage;
    return page;
}

void RegisterChatPage() {
    if (plat::FindHtmlResource(IDR_CHAT_PAGE) == nullptr)
        plat::RegisterHtmlResource(IDR_CHAT_PAGE, ChatPageHtml());
}
