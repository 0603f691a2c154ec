// The game host program: loads libtavrin.so from beside itself, plays a
// session script and prints what the game receives and what a player sees.
//   tavrin_host <sample folder> <output folder>
#include <dlfcn.h>
#include <limits.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>

#include "gdi/Gdi.h"
#include "hosts/tavrin/game/GameHost.h"
#include "hosts/tavrin/game/ITavrin.h"
#include "hosts/tavrin/game/ResXml.h"
#include "hosts/tavrin/host/Session.h"
#include "hosts/tavrin/plexar/XButton.h"
#include "hosts/tavrin/plexar/XCanvas.h"
#include "hosts/tavrin/plexar/XChat.h"
#include "hosts/tavrin/plexar/XDesktop.h"
#include "hosts/tavrin/plexar/XEdit.h"
#include "hosts/tavrin/plexar/XFont.h"
#include "hosts/tavrin/plexar/XItem.h"
#include "platform/win32/Clock.h"
#include "platform/win32/CodePage.h"
#include "platform/win32/Files.h"

namespace {

constexpr std::uint32_t kStartTick = 1000000;
constexpr int kChatPaneId = 206;
constexpr int kChatWindowId = 101;
constexpr int kInputLineChild = 11;
constexpr int kTargetLineChild = 12;
constexpr int kImeButtonChild = 10;
constexpr int kImePickerId = 210;
// Where the pointer rests in the open input-method picker: inside its first row.
constexpr int kImeHoverX = 30;
constexpr int kImeHoverY = 10;
// A player takes this long to type a line, so two typed lines never fall
// inside the chat window's Enter guard.
constexpr DWORD kTypingMs = 100;
constexpr int kChatOpcode = 88;
// Bytes before the payload of a sent packet; the last two of them hold the opcode, low byte first.
constexpr std::size_t kPacketHead = 6;
// Bytes of a chat record before its text. ChatRecordBytes builds incoming records with the same
// text offset, so the two must change together.
constexpr std::size_t kRecordHead = 32;
constexpr const char* kScriptPath = "scp\\chatwnd.res";
constexpr const char* kEmotePath = "scp\\ChatMotion.res";

// Opened by main. If that fails, the stream's fail state makes Out print to standard output alone.
std::ofstream g_transcript;

void Out(const std::string& line) {
    std::printf("%s\n", line.c_str());
    if (g_transcript) g_transcript << line << "\n";
}

// Strings exchanged with the module are GBK, while the session script and the transcript are
// UTF-8. Each crossing goes through this function or Gbk below.
std::string Utf8(const std::string& gbk) {
    return plat::WideToUtf8(plat::GbkToWide(gbk));
}
std::string Gbk(const std::string& utf8) {
    return plat::gbk(
        std::u8string_view(reinterpret_cast<const char8_t*>(utf8.data()), utf8.size()));
}

// Control characters of a line shown as escapes, so one line stays one line.
std::string Visible(const std::string& utf8) {
    std::string out;
    for (char c : utf8) {
        if (c == '\r')
            out += "\\r";
        else if (c == '\n')
            out += "\\n";
        else
            out += c;
    }
    return out;
}

std::string Hex(const std::uint8_t* p, std::size_t n) {
    std::string out;
    // Room for a space, two digits and the terminator.
    char b[4];
    for (std::size_t i = 0; i < n; ++i) {
        std::snprintf(b, sizeof b, i ? " %02X" : "%02X", p[i]);
        out += b;
    }
    return out;
}

// Writes the low bytes of value at that offset, lowest first: 0xFF80 in two bytes becomes 80 FF.
// The vector is not grown, so at + bytes must lie within its size.
void Put(std::vector<std::uint8_t>& v, std::size_t at, std::uint64_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) v[at + i] = static_cast<std::uint8_t>(value >> (8 * i));
}

// A line as a player reads it: its texts, and each image as [picture].
std::string LineForPerson(const XItemContainer& lines, int line) {
    // An image without a bitmap shows as an empty pair of brackets; any item that is not an image
    // contributes its text, with line breaks escaped.
    std::string out;
    for (const auto& item : lines.GetLine(line)) {
        if (auto* image = dynamic_cast<const XItemImage*>(item.get())) {
            out.push_back('[');
            out.append(Utf8(image->GetBitmap() ? image->GetBitmap()->path : ""));
            out.push_back(']');
        } else {
            out += Visible(Utf8(item->GetText()));
        }
    }
    return out;
}

class PrintingTrace : public RecordingTraceSink {
public:
    void Write(const char* text, std::uint32_t color, int size, int a, int b, int c) override {
        RecordingTraceSink::Write(text, color, size, a, b, c);
        Out("log: " + Utf8(text ? text : ""));
    }
};

class PrintingNet : public RecordingNetSender {
public:
    void Send(const void* buffer, int length) override {
        RecordingNetSender::Send(buffer, length);
        // The opcode ends at byte 6, so a shorter packet is recorded by the base class but not
        // printed.
        if (!buffer || length < 6) return;
        auto* p = static_cast<const std::uint8_t*>(buffer);
        int opcode = p[4] | (p[5] << 8);
        Out("packet " + std::to_string(opcode) + " (" + std::to_string(length) +
            " bytes): " + Hex(p, static_cast<std::size_t>(length)));
        auto n = static_cast<std::size_t>(length);
        // Only chat packets with at least one byte of text are decoded further: 6 + 32 = 38 bytes
        // are head, so 39 is the shortest that passes.
        if (opcode != kChatOpcode || n <= kPacketHead + kRecordHead) return;
        const auto* text = reinterpret_cast<const char*>(p + kPacketHead + kRecordHead);
        // strnlen stops at the packet's end when the text carries no terminator.
        std::string gbk(text, strnlen(text, n - kPacketHead - kRecordHead));
        Out("  chat record on channel " + std::to_string(p[kPacketHead]) + ": " +
            Visible(Utf8(gbk)));
    }
};

class PrintingState : public GameStateHub {
public:
    void ShowSystemMessage(int kind, const char* text, int length) override {
        GameStateHub::ShowSystemMessage(kind, text, length);
        Out("system message: " + Utf8(text ? text : ""));
    }
};

class PrintingUi : public UiEventHub {
public:
    // Prints before forwarding, because the hub delivers to the window's listener before it
    // returns: whatever the listener causes to be printed then follows its cause in the
    // transcript.
    void Post(int window, int event, UiWord word1, UiWord word2) override {
        if (event == 9) {
            // For this event word1 is the address of an entity's bubble slot and word2 a pointer
            // to GBK text. An address that no "entity" action registered prints as "?".
            auto it = bubbleOwners.find(word1);
            std::string who = it == bubbleOwners.end() ? "?" : std::to_string(it->second);
            Out("bubble over entity " + who + ": " +
                Visible(Utf8(reinterpret_cast<const char*>(word2))));
        } else if (event == 7) {
            Out("ui: level value " + std::to_string(word1) + " to window " +
                std::to_string(window));
        }
        UiEventHub::Post(window, event, word1, word2);
    }
    // Bubble slot address to entity id, filled by the "entity" action.
    std::map<UiWord, std::uint64_t> bubbleOwners;
};

// The services, the host object that points to them and the desktop, all living as long as one
// session. Members die in reverse order of declaration, so the desktop and its windows go before
// the services and the host object they may still call. Keep the desktop declared after them.
struct Game {
    PrintingTrace trace;
    PrintingNet net;
    PrintingState state;
    PrintingUi ui;
    MemResLoader resLoader;
    EntityTable entities;
    ItemTable items;
    IGlobal global;
    XDesktop desktop{1024, 768};
    ITavrin* module = nullptr;
    CreateTavrinFn create = nullptr;
    // How many lines of the chat pane are already in the transcript.
    int shownLines = 0;

    Game() {
        // Attach makes the holder non-owning, so the destruction of the host object does not call
        // Release on the trace, which is a plain member here.
        global.m_TraceSink.Attach(&trace);
        global.m_pResLoader = &resLoader;
        global.m_pNetSender = &net;
        global.m_pEntityTable = &entities;
        global.m_pGameState = &state;
        global.m_pUiEvents = &ui;
        global.m_pItemTable = &items;
        XDesktop::SetGame(&desktop);
    }
    // Runs before the members are destroyed, so the global desktop pointer is cleared while the
    // desktop still exists.
    ~Game() { XDesktop::SetGame(nullptr); }

    // Finds the line container of the first chat control in the pane, or null while there is none.
    // It is looked up on each call and not kept, since the windows can come and go with the
    // module. The cast to XChat rests on the window type just compared.
    XItemContainer* ChatLines() {
        XWindow* pane = desktop.FindWindowByID(kChatPaneId);
        if (!pane) return nullptr;
        for (XWindow* child : pane->Children()) {
            if (child->GetWindowType() == static_cast<int>(XWindowKind::Chat)) {
                return static_cast<XChat*>(child)->GetItemContainer();
            }
        }
        return nullptr;
    }

    // Searches below the chat window only, so the small child ids are not looked up across the
    // whole desktop.
    XWindow* ChatChild(int child) {
        XWindow* chat = desktop.FindWindowByID(kChatWindowId);
        return chat ? chat->FindWindowByID(child) : nullptr;
    }

    // Prints the lines added since the last call. A count below shownLines means the list was
    // emptied or rebuilt, so printing restarts at its top: with 5 lines shown and 2 present, both
    // are printed. Without a chat pane the counter stays as it was.
    void PrintNewLines() {
        XItemContainer* lines = ChatLines();
        if (!lines) return;
        if (lines->GetLineCount() < shownLines) shownLines = 0;
        for (; shownLines < lines->GetLineCount(); ++shownLines) {
            Out("shown: " + LineForPerson(*lines, shownLines));
        }
    }
};

// The game's screen behind its windows, where the canvas leaves it bare.
constexpr COLORREF kGameScreen = RGB(40, 52, 40);
// Set by main to the output folder.
std::filesystem::path g_pictureFolder = ".";

// A plain file name: the session never says where outside the out folder to write.
bool IsPlainPngName(const std::string& file) {
    // More than four characters means something stands before ".png". The loop below admits no
    // slash or backslash, so the name cannot hold a folder.
    if (file.size() <= 4 || !file.ends_with(".png") || file.find("..") != std::string::npos)
        return false;
    for (char c : file)
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '-' && c != '_' && c != '.')
            return false;
    return true;
}

// Paints the desktop through a canvas with a raster target and saves the part
// its visible windows cover (the chat window, its panes, toolbar and pop-ups).
bool SaveGamePicture(XDesktop& desktop, const std::string& file) {
    plat::Bitmap screen;
    screen.width = desktop.GetWindowRect().Width();
    screen.height = desktop.GetWindowRect().Height();
    // Areas that no window paints keep this colour.
    screen.pixels.assign(static_cast<std::size_t>(screen.width) * screen.height, kGameScreen);
    XCanvas canvas;
    canvas.SetTarget(&screen);
    desktop.OnPaint(canvas);
    // Starts inside out, so the first visible window sets all four edges. With no visible window
    // it stays {1024, 768, 0, 0} on a 1024 by 768 desktop, and the size check below returns false.
    XRect area{screen.width, screen.height, 0, 0};
    for (XWindow* w : desktop.Children()) {
        if (!w->IsVisible()) continue;
        const XRect r = w->GetWindowRect();
        area = {std::min(area.left, r.left), std::min(area.top, r.top),
                std::max(area.right, r.right), std::max(area.bottom, r.bottom)};
    }
    // Windows may reach past the desktop; clipping here keeps the pixel copy within the bitmap.
    area = {std::max(area.left, 0), std::max(area.top, 0), std::min(area.right, screen.width),
            std::min(area.bottom, screen.height)};
    if (area.Width() <= 0 || area.Height() <= 0) return false;
    plat::Bitmap picture;
    picture.width = area.Width();
    picture.height = area.Height();
    for (int y = area.top; y < area.bottom; ++y)
        for (int x = area.left; x < area.right; ++x) picture.pixels.push_back(screen.At(x, y));
    std::vector<plat::TextDraw> texts;
    // Text is taken from the canvas's recorded operations and handed to SavePicture beside the
    // pixels, moved from desktop to picture coordinates.
    for (const XDrawOp& op : canvas.Ops()) {
        if (op.kind != XDrawOp::Text) continue;
        plat::TextDraw t;
        t.text = plat::GbkToWide(op.text);
        t.color = RGB(op.color.Red(), op.color.Green(), op.color.Blue());
        t.x = op.x - area.left;
        t.y = op.y - area.top;
        const int right = op.x + plat::TextWidth(kXFontHeight, t.text);
        // The visible part of the text: the overlap of its own extent, the operation's rectangle
        // and the saved area. A text at x 100 that is 60 wide, in a rectangle from 110 to 150 with
        // the area starting at 80 and ending beyond 150, starts at 20 and gets a box from 30 to
        // 70.
        t.box = RECT{std::max({op.x, op.rect.left, area.left}) - area.left,
                     std::max({op.y, op.rect.top, area.top}) - area.top,
                     std::min({right, op.rect.right, area.right}) - area.left,
                     std::min({op.y + kXFontHeight, op.rect.bottom, area.bottom}) - area.top};
        // Text clipped away entirely is left out.
        if (t.box.left < t.box.right && t.box.top < t.box.bottom) texts.push_back(std::move(t));
    }
    return plat::SavePicture(picture, texts, (g_pictureFolder / file).string());
}

// Builds an incoming chat record: channel at 0, sender at 4, tick at 24 and the GBK text from 32.
// Bytes not written stay zero.
std::vector<std::uint8_t> ChatRecordBytes(std::uint32_t channel, std::uint64_t sender,
                                          const std::string& gbk) {
    // 32 bytes of head, the text and one zero byte that ends it. The record is passed on with its
    // exact length, so the terminator must be counted here.
    std::vector<std::uint8_t> r(33 + gbk.size(), 0);
    Put(r, 0, channel, 4);
    Put(r, 4, sender, 8);
    Put(r, 24, GetTickCount(), 4);
    std::copy(gbk.begin(), gbk.end(), r.begin() + 32);
    return r;
}

// Key names of the "key" action: key code and modifiers.
bool KeyByName(const std::string& name, int& key, int& modifiers) {
    std::string k = name;
    modifiers = 0;
    if (k.rfind("ctrl+", 0) == 0) {
        modifiers = kModCtrl;
        k.erase(0, 5);
    } else if (k.rfind("shift+", 0) == 0) {
        modifiers = 1;
        k.erase(0, 6);
    }
    if (k == "enter") {
        key = kKeyEnter;
    } else if (k == "tab") {
        key = kKeyTab;
    } else if (k.size() == 1 && k[0] >= '0' && k[0] <= '9') {
        key = k[0];
    } else {
        return false;
    }
    return true;
}

// Lets Run tell a misspelt verb from a known one with too few arguments, which also falls through
// its chain. A verb added to Run must be added here too, or a short argument list is reported a
// second time as an unknown action.
bool IsKnownVerb(const std::string& verb) {
    static const char* const kVerbs[] = {
        "own",    "attr",  "entity", "image",  "create",  "chat", "announce", "consign", "say",
        "filter", "level", "tick",   "render", "release", "type", "target",   "key",     "ime",
        "picture"};
    for (const char* v : kVerbs) {
        if (verb == v) return true;
    }
    return false;
}

// Base 0 accepts decimal, hexadecimal with 0x and octal with a leading 0, so "010" is 8. Text that
// is no number gives 0.
std::uint64_t Number(const std::string& s) {
    return std::strtoull(s.c_str(), nullptr, 0);
}

// Plays one action against the game. Each branch tests the verb first and need() second, so only
// the matching verb can complain about its arguments; it then falls to the last branch, which
// stays silent for known verbs. Script text is UTF-8 and is converted where it enters the game.
void Run(Game& game, const SessionAction& a) {
    const auto& v = a.args;
    auto need = [&](std::size_t n) {
        if (v.size() >= n) return true;
        Out("session line " + std::to_string(a.lineNumber) + ": " + a.verb + " needs " +
            std::to_string(n) + " arguments");
        return false;
    };
    if (a.verb.empty()) {
        Out("session line " + std::to_string(a.lineNumber) + ": " + (v.empty() ? "" : v[0]));
    } else if (a.verb == "own" && need(2)) {
        game.state.ownId = Number(v[0]);
        game.state.ownName = Gbk(v[1]);
    } else if (a.verb == "attr" && need(2)) {
        // Parsed as signed, so an attribute can be negative.
        game.state.attributes[static_cast<int>(Number(v[0]))] =
            static_cast<std::int32_t>(std::strtol(v[1].c_str(), nullptr, 0));
    } else if (a.verb == "entity" && need(2)) {
        GameEntity* e = game.entities.Add(Number(v[0]), static_cast<int>(Number(v[1])));
        // The table holds each entity through a unique_ptr, so the slot address used as key stays
        // valid while other entities are added.
        game.ui.bubbleOwners[reinterpret_cast<UiWord>(&e->properties.bubbleSlot)] = Number(v[0]);
    } else if (a.verb == "image" && need(3)) {
        CImageLoader::SetImageSize(Gbk(v[0]), static_cast<int>(Number(v[1])),
                                   static_cast<int>(Number(v[2])));
    } else if (a.verb == "create") {
        // One module at a time, as the game holds it: the one held goes
        // first, so that it is not left running and subscribed beside the new.
        if (game.module) {
            game.module->Release();
            game.module = nullptr;
            Out("released");
        }
        // An explicit number lets a script ask for a version other than the module's own.
        int version = v.empty() ? kTavrinVersion : static_cast<int>(Number(v[0]));
        ITavrin* out = nullptr;
        bool ok = game.create(version, &out, &game.global);
        Out(std::string("CreateTavrin(") + std::to_string(version) + ") " +
            (ok ? "true" : "false"));
        // The module is kept only on success, so later actions never use a pointer from a refused
        // creation.
        if (ok) game.module = out;
    } else if (a.verb == "chat" && need(3)) {
        Out("game event 88 from " + v[1] + ": " + Visible(v[2]));
        game.state.InjectPacket(
            88, ChatRecordBytes(static_cast<std::uint32_t>(Number(v[0])), Number(v[1]), Gbk(v[2])));
    } else if (a.verb == "announce" && need(3)) {
        std::string text = Gbk(v[2]);
        // 16 bytes of head, the text and its terminator.
        std::vector<std::uint8_t> r(17 + text.size(), 0);
        // Signed, so -1 is stored as FF FF FF FF.
        Put(r, 0, static_cast<std::uint32_t>(std::strtol(v[0].c_str(), nullptr, 0)), 4);
        Put(r, 4, 0xFF80, 2);
        Put(r, 8, Number(v[1]), 4);
        std::copy(text.begin(), text.end(), r.begin() + 16);
        Out("game event 89: announcement " + v[1] + ": " + v[2]);
        game.state.InjectPacket(89, r);
    } else if (a.verb == "consign" && need(3)) {
        // The page's count is a 16-bit field; a larger one is no page.
        std::uint64_t count = Number(v[2]);
        if (count > 0xFFFF) {
            Out("session line " + std::to_string(a.lineNumber) + ": consign count above 65535");
            return;
        }
        // Three two-byte fields, then 88 bytes for each listing, left zero. The check above also
        // bounds the buffer: 65535 listings take 5767086 bytes.
        std::vector<std::uint8_t> r(6 + count * 88, 0);
        Put(r, 0, Number(v[0]), 2);
        Put(r, 2, Number(v[1]), 2);
        Put(r, 4, count, 2);
        Out("game event 173: " + std::to_string(count) + " listings");
        game.state.InjectPacket(173, r);
    } else if (a.verb == "say" && need(2)) {
        auto r = ChatRecordBytes(static_cast<std::uint32_t>(Number(v[0])), 0, Gbk(v[1]));
        // Fire delivers before it returns, so passing a pointer into this local buffer is enough.
        game.ui.Fire(101, 1, reinterpret_cast<UiWord>(r.data()), r.size());
    } else if (a.verb == "type" && need(1)) {
        // Looked up before the clock moves, so typing without a chat window takes no time and
        // prints nothing.
        XWindow* input = game.ChatChild(kInputLineChild);
        if (!input) return;
        plat::AdvanceClock(kTypingMs);
        Out("typed: " + Visible(v[0]));
        input->SetWindowTextA(Gbk(v[0]).c_str());
        // Enter goes in through the desktop, as a player's key would, so the line must hold its
        // text and the focus first.
        game.desktop.SetFocusWindow(input);
        game.desktop.KeyDown(kKeyEnter, 0);
        // Called here, ahead of the common call at the end, so that new chat lines are printed
        // before the report of what remains in the input line.
        game.PrintNewLines();
        std::string left = input->GetWindowTextA();
        if (!left.empty()) Out("input line keeps: " + Visible(Utf8(left)));
    } else if (a.verb == "target" && need(1)) {
        if (XWindow* target = game.ChatChild(kTargetLineChild)) {
            target->SetWindowTextA(Gbk(v[0]).c_str());
            Out("private target line: " + v[0]);
        }
    } else if (a.verb == "key" && need(1)) {
        int key = 0;
        int modifiers = 0;
        if (!KeyByName(v[0], key, modifiers)) {
            Out("session line " + std::to_string(a.lineNumber) + ": unknown key " + v[0]);
            return;
        }
        // No control holds the focus when the key arrives, so an input line left focused by an
        // earlier "type" does not take it.
        game.desktop.SetFocusWindow(nullptr);
        game.desktop.KeyDown(key, modifiers);
        Out("key " + v[0]);
    } else if (a.verb == "ime") {
        // The input-method button, and the rows of the picker as drawn.
        auto* button = dynamic_cast<XButton*>(game.ChatChild(kImeButtonChild));
        if (!button) return;
        button->Click();
        XWindow* picker = game.desktop.FindWindowByID(kImePickerId);
        // The click may also close the picker; a missing window and a hidden one are reported
        // alike.
        if (!picker || !picker->IsVisible()) {
            Out("input-method picker: closed");
            return;
        }
        // The pointer rests on the first row, which shows the picker's marker.
        const XRect r = picker->GetWindowRect();
        game.desktop.MouseMove({r.left + kImeHoverX, r.top + kImeHoverY});
        // No raster target is set: the drawing is wanted only for its recorded operations, whose
        // texts are the rows.
        XCanvas canvas;
        picker->OnDraw(canvas);
        std::string rows;
        for (const XDrawOp& op : canvas.Ops()) {
            if (op.text.empty()) continue;
            rows += (rows.empty() ? "" : " | ") + Utf8(op.text);
        }
        Out("input-method picker: " + rows);
    } else if (a.verb == "filter" && need(1)) {
        // The value sits in the last four of twelve bytes; the rest stay zero.
        std::vector<std::uint8_t> r(12, 0);
        Put(r, 8, Number(v[0]), 4);
        game.ui.Fire(101, 2, reinterpret_cast<UiWord>(r.data()), r.size());
    } else if (a.verb == "level") {
        game.ui.Fire(101, 4, 0, 0);
    } else if (a.verb == "tick" && need(1)) {
        // The clock moves first, so that the update sees the new time.
        plat::AdvanceClock(static_cast<DWORD>(Number(v[0])));
        game.desktop.TimeAxis().Update();
    } else if (a.verb == "render" && need(1)) {
        if (!game.module) return;
        // The host's own container, apart from the chat pane. It dies with this branch, so its
        // lines are printed here and do not count in shownLines.
        XItemContainer target;
        target.MoveWindow(0, 0, 400, 100);
        bool ok = game.module->RenderLine(&target, Gbk(v[0]).c_str());
        Out(std::string("RenderLine ") + (ok ? "true" : "false"));
        for (int i = 0; i < target.GetLineCount(); ++i) {
            Out("rendered: " + LineForPerson(target, i));
        }
    } else if (a.verb == "picture" && need(1)) {
        if (!IsPlainPngName(v[0])) {
            Out("session line " + std::to_string(a.lineNumber) + ": not a picture name " + v[0]);
            return;
        }
        Out("picture: " + v[0] + (SaveGamePicture(game.desktop, v[0]) ? "" : " (not written)"));
    } else if (a.verb == "release") {
        if (game.module) game.module->Release();
        game.module = nullptr;
        Out("released");
    } else if (!IsKnownVerb(a.verb)) {
        Out("session line " + std::to_string(a.lineNumber) + ": unknown action " + a.verb);
    }
    // Nearly any action can add chat lines, so they are printed after each one that did not return
    // early.
    game.PrintNewLines();
}

std::string ExecutableDirectory() {
    char path[PATH_MAX];
    // readlink writes no terminator; one byte is held back for the zero added below.
    ssize_t n = readlink("/proc/self/exe", path, sizeof path - 1);
    if (n <= 0) return {};
    path[n] = 0;
    return std::filesystem::path(path).parent_path().string();
}

}  // namespace

// Sets up the folders, reads the session, loads the module and plays the actions in script order.
// Returns 2 for missing arguments, 1 when the session, library or exports cannot be had, and 0
// once the script has run, even if single actions were reported as wrong.
int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: %s <sample folder> <output folder>\n", argv[0]);
        return 2;
    }
    std::string samples = argv[1];
    std::filesystem::create_directories(argv[2]);
    g_transcript.open(std::filesystem::path(argv[2]) / "tavrin_transcript.txt");
    g_pictureFolder = argv[2];
    // The game folder is the sample folder: its pictures are found there.
    plat::SetFileRoot(samples);

    std::ifstream in(samples + "/session.txt", std::ios::binary);
    if (!in) {
        std::fprintf(stderr, "no session at %s/session.txt\n", samples.c_str());
        return 1;
    }
    std::stringstream script;
    script << in.rdbuf();

    std::string lib = ExecutableDirectory() + "/../lib/libtavrin.so";
    // RTLD_NOW resolves every function at load time, so an unresolved one fails here and not in
    // the middle of a session.
    void* handle = dlopen(lib.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!handle) {
        std::fprintf(stderr, "cannot load %s: %s\n", lib.c_str(), dlerror());
        return 1;
    }
    plat::ResetClock();
    // A fixed start tick keeps the times written into chat records the same from run to run.
    plat::SetTickCount(kStartTick);
    {
        Game game;
        game.create = reinterpret_cast<CreateTavrinFn>(dlsym(handle, "CreateTavrin"));
        // GetTavrin is only checked for presence; the session works through the interface that
        // CreateTavrin returns.
        if (!game.create || !dlsym(handle, "GetTavrin")) {
            std::fprintf(stderr, "%s lacks its exports\n", lib.c_str());
            return 1;
        }
        // A missing script file does not stop the session. The package is registered under the
        // backslash path, as the loader compares paths exactly.
        if (auto package = LoadResPackageXml(samples + "/scp/chatwnd.res")) {
            game.resLoader.Add(kScriptPath, std::move(package));
        }
        if (auto package = LoadResPackageXml(samples + "/scp/ChatMotion.res")) {
            game.resLoader.Add(kEmotePath, std::move(package));
        }
        for (const SessionAction& a : ParseSession(script.str())) Run(game, a);
        // A script may end without "release". The module must go while the services and the
        // desktop in this scope still exist.
        if (game.module) game.module->Release();
    }
    return 0;
}
