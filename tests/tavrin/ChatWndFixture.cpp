/*
 * Builds a running module around simulated host services and gives the tests their ways in and
 * out. SetUp prepares everything the module reads while starting, creates it, then clears the
 * startup traffic; TearDown undoes this in turn. Input goes through the edit line and the
 * desktop's key handling or arrives as packet 88, and results are read back from the host's packet
 * list, the chat view and the floating notice.
 */
#include "tests/tavrin/ChatWndFixture.h"

#include "platform/win32/Clock.h"
#include "tavrin/ChatInputEdit.h"
#include "tavrin/FloatNoticeWnd.h"
#include "tavrin/TavrinExports.h"
#include "tavrin/TavrinGlobals.h"
#include "tavrin/TavrinModule.h"

namespace {

// "hug" has a sentence for every case the tests use, while "wave" has only the public pair. In the
// sentences $N becomes the acting player's name, $P the speaker's "我" and $n the target.
std::unique_ptr<ResPackage> MakeEmotePackage() {
    auto package = std::make_unique<ResPackage>();
    auto hug = std::make_unique<ResNode>();
    hug->SetAttribute(G(u8"命令"), "hug");
    hug->SetAttribute("public", "$N hugs everyone");
    hug->SetAttribute("publicOwn", "$P hug everyone");
    hug->SetAttribute("self", "$N hugs $p self");
    hug->SetAttribute("selfOwn", "$P hug myself");
    hug->SetAttribute("with", "$N hugs $n");
    hug->SetAttribute("withOwn", "$P hug $n");
    hug->SetAttribute("withTarget", "$N hugs $p");
    package->Root().AddChild(std::move(hug));
    auto wave = std::make_unique<ResNode>();
    wave->SetAttribute(G(u8"命令"), "wave");
    wave->SetAttribute("public", "$N waves");
    wave->SetAttribute("publicOwn", "$P wave");
    package->Root().AddChild(std::move(wave));
    return package;
}

}  // namespace

// For example "(附近)", CR, "小明", LF, "hi", which the view shows as "(附近)[小明]hi".
std::string PlayerLine(const char8_t* tag, const char8_t* sender, const std::string& text) {
    return "(" + G(tag) + ")\r" + G(sender) + "\n" + text;
}

void ChatWndTest::SetUp() {
    TavrinHostTest::SetUp();
    ResetTavrinGlobals();
    // Must precede CreateTavrin, so that the module finds no real library.
    SetLibraryLoader(&libraries);
    host.resLoader.Add("scp\\ChatMotion.res", MakeEmotePackage());
    CImageLoader::SetImageSize("chat\\pri_select.tga", 90, 18);
    for (const char* copy : {"chat\\main\\btn_copy_u.tga", "chat\\main\\btn_copy_d.tga",
                             "chat\\main\\btn_copy_b_u.tga", "chat\\main\\btn_copy_b_d.tga"})
        CImageLoader::SetImageSize(copy, 20, 20);
    // High enough that level and vitality refuse nothing unless a test lowers them.
    host.state.attributes[kAttrLevel] = 40;
    host.state.attributes[kAttrVitality] = 50;
    plat::SetTickCount(100000);
    ASSERT_TRUE(CreateTavrin(1, &module, &host.global));
    wnd = FindChatWnd();
    ASSERT_NE(wnd, nullptr);
    ASSERT_NE(wnd->GetChatView(), nullptr);
    host.net.packets.clear();
    host.ui.log.clear();
}

void ChatWndTest::TearDown() {
    // The module goes while the desktop still exists. The pointer is null if creation failed.
    if (g_pModule) g_pModule->Release();
    desktop.reset();
    ResetTavrinGlobals();
    SetLibraryLoader(nullptr);
    CImageLoader::ClearImageSizes();
    TavrinHostTest::TearDown();
}

void ChatWndTest::Type(const std::string& text) {
    wnd->GetInputEdit()->SetWindowTextA(text.c_str());
}

void ChatWndTest::PressEnter() {
    desktop->SetFocusWindow(wnd->GetInputEdit());
    desktop->KeyDown(kKeyEnter, 0);
}

std::string ChatWndTest::Input() const {
    return wnd->GetInputEdit()->GetWindowTextA();
}

std::vector<ChatRecord> ChatWndTest::Sent() const {
    std::vector<ChatRecord> out;
    constexpr std::size_t kHeader = 6;
    for (const auto& p : host.net.packets) {
        // The size check comes first, because byte 4, the packet's type, exists only in a packet
        // with a whole header.
        if (p.size() < kHeader || p[4] != 88) continue;
        auto r = ChatRecord::Decode(p.data() + kHeader, static_cast<int>(p.size() - kHeader));
        if (r) out.push_back(*r);
    }
    return out;
}

std::vector<std::string> ChatWndTest::Shown() const {
    std::vector<std::string> out;
    for (int l = 0; l < View().GetLineCount(); ++l) out.push_back(View().GetLineText(l));
    return out;
}

std::string ChatWndTest::LastShown() const {
    int n = View().GetLineCount();
    return n > 0 ? View().GetLineText(n - 1) : "";
}

std::string ChatWndTest::FloatText() const {
    std::string out;
    // The notice lists its newest line first, so each line is put in front.
    for (const NoticeLine& l : wnd->GetFloatNotice()->Lines()) out = l.text + out;
    return out;
}

void ChatWndTest::Receive(std::uint32_t channel, std::uint64_t sender, const std::string& text) {
    ChatRecord r;
    r.channel = channel;
    r.sender = sender;
    r.text = text;
    host.state.InjectPacket(88, r.Encode());
}
