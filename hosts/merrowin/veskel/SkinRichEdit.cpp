/*
 * Keeps a document as lines made of runs (text, link, GIF, image or raw RTF) and paints its last
 * lines in a window. Insert calls append to the last line, while AddLine and the line breaks of
 * plain text open new ones, so the list has to hold at least one line. GIF runs carry a path, by
 * which measuring and painting find the decoded picture in a map. SaveMessage and LoadMessage
 * write and read the same record layout and must change together. The document can be filled
 * before a window exists.
 */
#include "hosts/merrowin/veskel/SkinRichEdit.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "gdi/Gdi.h"
#include "hosts/merrowin/veskel/RtfLinkReader.h"
#include "win32/CodePage.h"
#include "win32/Files.h"

namespace {

const char16_t kRichEditClass[] = u"SkinRichEdit";

std::string Hex(DWORD value) {
    // "0x", eight digits and the terminator take 11 bytes at most.
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, "0x%x", static_cast<unsigned>(value));
    return buffer;
}

std::string Text(const char* text) {
    return text != nullptr ? text : "(null)";
}

// Saved documents: one record per line, fields split by tabs; tab, line
// break and backslash inside a field are escaped.
std::string Escape(std::string_view field) {
    std::string out;
    for (char c : field) {
        if (c == '\\')
            out += "\\\\";
        else if (c == '\t')
            out += "\\t";
        else if (c == '\n')
            out += "\\n";
        else if (c == '\r')
            out += "\\r";
        else
            out += c;
    }
    return out;
}

std::string Unescape(std::string_view field) {
    std::string out;
    for (std::size_t i = 0; i < field.size(); ++i) {
        // A backslash at the very end has nothing to escape and is kept as it is.
        if (field[i] != '\\' || i + 1 == field.size()) {
            out += field[i];
            continue;
        }
        const char next = field[++i];
        // A character other than t, n or r stands for itself, which also turns a doubled backslash
        // back into one.
        out += next == 't' ? '\t' : next == 'n' ? '\n' : next == 'r' ? '\r' : next;
    }
    return out;
}

std::vector<std::string_view> SplitFields(std::string_view line) {
    std::vector<std::string_view> fields;
    std::size_t start = 0;
    for (std::size_t tab; (tab = line.find('\t', start)) != std::string_view::npos; start = tab + 1)
        fields.push_back(line.substr(start, tab - start));
    // The rest after the last tab is a field too, even when empty, so n tabs give n + 1 fields.
    // The views point into line and are valid as long as its bytes are.
    fields.push_back(line.substr(start));
    return fields;
}

// These letters go into saved documents, and KindOfLetter has to know the same set.
char KindLetter(SkinRun::Kind kind) {
    switch (kind) {
        case SkinRun::Kind::Text:
            return 'T';
        case SkinRun::Kind::Link:
            return 'L';
        case SkinRun::Kind::Gif:
            return 'G';
        case SkinRun::Kind::Image:
            return 'I';
        case SkinRun::Kind::Rtf:
            return 'R';
    }
    return 'T';
}

bool KindOfLetter(std::string_view letter, SkinRun::Kind& kind) {
    static constexpr std::pair<char, SkinRun::Kind> kKinds[] = {{'T', SkinRun::Kind::Text},
                                                                {'L', SkinRun::Kind::Link},
                                                                {'G', SkinRun::Kind::Gif},
                                                                {'I', SkinRun::Kind::Image},
                                                                {'R', SkinRun::Kind::Rtf}};
    if (letter.size() != 1) return false;
    for (const auto& [c, k] : kKinds) {
        if (c == letter[0]) {
            kind = k;
            return true;
        }
    }
    return false;
}

}  // namespace

// One empty line from the start, because AppendRun takes m_lines.back() without a test.
CSkinRichEdit::CSkinRichEdit() : m_lines(1) {}

CSkinRichEdit::~CSkinRichEdit() {
    if (m_hwnd != nullptr && IsWindow(m_hwnd)) DestroyWindow(m_hwnd);
}

bool CSkinRichEdit::Create(HWND parent) {
    if (m_hwnd != nullptr) return true;
    plat::WindowCreate wc;
    wc.className = kRichEditClass;
    wc.style = parent != nullptr ? WS_CHILD | WS_VISIBLE | WS_VSCROLL : WS_POPUP | WS_VSCROLL;
    wc.parent = parent;
    wc.proc = this;
    m_hwnd = plat::CreateWindowObject(wc);
    return m_hwnd != nullptr;
}

LRESULT CSkinRichEdit::WindowProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    // The window can go without the destructor, for example together with its parent. Clearing the
    // handle lets a later Create make a new one.
    if (msg == WM_NCDESTROY && hwnd == m_hwnd) m_hwnd = nullptr;
    if (msg == WM_PAINT && hwnd == m_hwnd) {
        Paint();
        return 0;
    }
    return DefWindowProcW(hwnd, msg, wParam, lParam);
}

namespace {

constexpr int kTextHeight = 12;
constexpr int kLineGap = 4;
constexpr int kMargin = 4;
constexpr COLORREF kImageFrame = RGB(150, 150, 150);

// An image run's "WxH".
SIZE ImageSize(const std::string& path) {
    int w = 0, h = 0;
    // Text that is not two non-negative numbers counts as size 0 by 0, so such a run takes no
    // room.
    if (std::sscanf(path.c_str(), "%dx%d", &w, &h) != 2 || w < 0 || h < 0) return SIZE{0, 0};
    return SIZE{w, h};
}

}  // namespace

int CSkinRichEdit::LineHeight(const SkinLine& line) const {
    int height = kTextHeight;
    for (const SkinRun& run : line.runs) {
        if (run.kind == SkinRun::Kind::Image)
            height = std::max(height, static_cast<int>(ImageSize(run.path).cy));
        // Other kinds get end() and skip the lookup, since the path of an image run holds a size
        // and not a key.
        const auto it =
            run.kind == SkinRun::Kind::Gif ? m_pictures.find(run.path) : m_pictures.end();
        if (it != m_pictures.end()) height = std::max(height, it->second->height);
    }
    // A line of text alone is 12 + 4 = 16 high; with a GIF of height 40 it becomes 44.
    return height + kLineGap;
}

void CSkinRichEdit::PaintLine(HDC dc, const SkinLine& line, int y, int height) const {
    int x = kMargin;
    // For y = 4 and height 44 this is 4 + 44 - 4 - 12 = 32, so the text ends at 44, level with the
    // foot of a picture.
    const int textTop = y + height - kLineGap - kTextHeight;  // texts sit on the line's foot
    for (const SkinRun& run : line.runs) {
        if (run.kind == SkinRun::Kind::Gif) {
            const auto it = m_pictures.find(run.path);
            // A run whose path has no entry in the map is passed over and takes no width.
            if (it == m_pictures.end()) continue;
            plat::DrawPicture(dc, *it->second, 0, x, y + height - kLineGap - it->second->height);
            x += it->second->width;
            continue;
        }
        if (run.kind == SkinRun::Kind::Image) {
            const SIZE size = ImageSize(run.path);
            // An image run keeps a size and no pixels, so a frame of that size stands in its
            // place.
            const RECT frame{x, y + height - kLineGap - size.cy, x + size.cx,
                             y + height - kLineGap};
            HBRUSH brush = ::CreateSolidBrush(kImageFrame);
            ::FrameRect(dc, &frame, brush);
            ::DeleteObject(brush);
            x += size.cx;
            continue;
        }
        const std::u16string text = plat::GbkToWide(run.text);
        ::SetTextColor(dc, run.colour);
        ::TextOutW(dc, x, textTop, text.c_str(), static_cast<int>(text.size()));
        // The advance is measured with the fixed text height, not with the run's own height value.
        const int width = plat::TextWidth(kTextHeight, text);
        if (run.kind == SkinRun::Kind::Link) {
            HPEN pen = ::CreatePen(PS_SOLID, 1, run.colour);
            // The old pen is put back before the new one is deleted, as a selected pen must not
            // be.
            HGDIOBJ old = ::SelectObject(dc, pen);
            ::MoveToEx(dc, x, textTop + kTextHeight - 1, nullptr);
            ::LineTo(dc, x + width, textTop + kTextHeight - 1);
            ::SelectObject(dc, old);
            ::DeleteObject(pen);
        }
        x += width;
    }
}

void CSkinRichEdit::Paint() {
    PAINTSTRUCT ps;
    HDC dc = ::BeginPaint(m_hwnd, &ps);
    RECT client;
    ::GetClientRect(m_hwnd, &client);
    HBRUSH back = ::CreateSolidBrush(m_background);
    ::FillRect(dc, &client, back);
    ::DeleteObject(back);
    ::SetBkMode(dc, TRANSPARENT);
    // The last lines that fit, the newest at the bottom.
    std::size_t first = m_lines.size();
    int used = 0;
    // Walks back from the newest line while the sum still fits. In a client area 100 high the
    // limit is 96, which holds six text lines of 16.
    while (first > 0 && used + LineHeight(m_lines[first - 1]) <= client.bottom - kMargin) {
        --first;
        used += LineHeight(m_lines[first]);
    }
    int y = kMargin;
    for (std::size_t i = first; i < m_lines.size(); ++i) {
        // The height must come from the same function as in the loop above, or the chosen lines
        // would not fit the space counted for them.
        const int height = LineHeight(m_lines[i]);
        PaintLine(dc, m_lines[i], y, height);
        y += height;
    }
    ::EndPaint(m_hwnd, &ps);
}

// Callers record before they check their arguments, so refused calls appear in the log as well.
void CSkinRichEdit::Record(std::string call) {
    m_calls.push_back(std::move(call));
}

DWORD CSkinRichEdit::GetEventMask() const {
    return m_eventMask;
}

DWORD CSkinRichEdit::SetEventMask(DWORD mask) {
    Record("SetEventMask(" + Hex(mask) + ")");
    const DWORD old = m_eventMask;
    m_eventMask = mask;
    return old;
}

BOOL CSkinRichEdit::SetDefaultCharFormat(const CHARFORMATA& format) {
    Record("SetDefaultCharFormat(" + Hex(format.dwMask) + "," + std::to_string(format.yHeight) +
           "," + Hex(format.crTextColor) + "," + std::to_string(format.bCharSet) + "," +
           std::string(format.szFaceName, strnlen(format.szFaceName, sizeof format.szFaceName)) +
           ")");
    // A structure of another size is refused and the former default stays.
    if (format.cbSize != sizeof(CHARFORMATA)) return FALSE;
    m_defaultFormat = format;
    return TRUE;
}

COLORREF CSkinRichEdit::SetBackgroundColor(BOOL useSystem, COLORREF colour) {
    Record("SetBackgroundColor(" + std::to_string(useSystem) + "," + Hex(colour) + ")");
    const COLORREF old = m_background;
    if (!useSystem) m_background = colour;
    return old;
}

BOOL CSkinRichEdit::SetTextMode(UINT mode) {
    Record("SetTextMode(" + std::to_string(mode) + ")");
    m_textMode = mode;
    return TRUE;
}

UINT CSkinRichEdit::SetWordWrapMode(UINT mode) {
    Record("SetWordWrapMode(" + std::to_string(mode) + ")");
    const UINT old = m_wordWrap;
    m_wordWrap = mode;
    return old;
}

int CSkinRichEdit::GetLineCount() const {
    // Counts the line still being filled, so a new document has 1.
    return static_cast<int>(m_lines.size());
}

void CSkinRichEdit::AppendRun(SkinRun run) {
    m_lines.back().runs.push_back(std::move(run));
}

void CSkinRichEdit::InsertPlain(std::string_view text, const SkinRun& format) {
    std::size_t start = 0;
    // Runs one step past the end, so that the last piece is stored by the same code as the others.
    for (std::size_t i = 0; i <= text.size(); ++i) {
        const bool end = i == text.size();
        if (!end && text[i] != '\r' && text[i] != '\n') continue;
        // An empty piece adds no run, but its line still counts: "a\n\nb" makes three lines, the
        // middle one without runs.
        if (i > start) {
            SkinRun run = format;
            run.text = std::string(text.substr(start, i - start));
            AppendRun(std::move(run));
        }
        if (end) break;
        // CR LF is one break; stepping onto the LF puts start behind both.
        if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
        m_lines.emplace_back();
        start = i + 1;
    }
}

bool CSkinRichEdit::InsertString(const char* text, LONG height, DWORD mask, DWORD effects,
                                 COLORREF colour, const char* face, InsertMode mode) {
    Record(std::string("InsertString(") + (mode == InsertMode::Rtf ? "rtf" : "plain") + "," +
           Text(text) + "," + std::to_string(height) + "," + Hex(mask) + "," + Hex(effects) + "," +
           Hex(colour) + "," + Text(face) + ")");
    if (text == nullptr) return false;
    SkinRun format;
    format.colour = colour;
    format.mask = mask;
    format.effects = effects;
    format.height = height;
    // std::string must not be built from a null pointer, so a missing face becomes an empty one.
    format.face = face != nullptr ? face : "";
    if (mode == InsertMode::Plain) {
        InsertPlain(text, format);
        return true;
    }
    RtfLinkFields link;
    // RTF that is not a link field is kept whole, as a raw run, instead of being refused.
    if (RtfLinkReader::Read(text, link)) {
        format.kind = SkinRun::Kind::Link;
        format.target = std::move(link.target);
        format.text = std::move(link.label);
    } else {
        format.kind = SkinRun::Kind::Rtf;
        format.text = text;
    }
    AppendRun(std::move(format));
    return true;
}

bool CSkinRichEdit::InsertGif(const char* path) {
    Record("InsertGif(" + Text(path) + ")");
    if (path == nullptr) return false;
    std::string bytes;
    // The format is taken from the file's bytes, so the name's extension does not matter.
    if (!plat::ReadWholeFile(plat::GbkToWide(path), bytes) ||
        plat::SniffPicture(bytes) != plat::PictureFormat::Gif)
        return false;
    auto picture = std::make_shared<plat::Picture>();
    if (!plat::ReadPicture(bytes, plat::PictureLimits{}, *picture)) return false;
    // Runs share the picture by path: inserting the same path again replaces it for the earlier
    // runs too.
    m_pictures[path] = std::move(picture);
    SkinRun run;
    run.kind = SkinRun::Kind::Gif;
    run.path = path;
    AppendRun(std::move(run));
    return true;
}

bool CSkinRichEdit::InsertImage(CBitmap* bitmap) {
    Record(std::string("InsertImage(") + (bitmap != nullptr ? "bitmap" : "(null)") + ")");
    if (bitmap == nullptr || bitmap->IsEmpty()) return false;
    SkinRun run;
    run.kind = SkinRun::Kind::Image;
    // The size is stored as text, such as "120x80", in the path field; ImageSize reads it back
    // when painting, and it is saved like other paths.
    run.path = std::to_string(bitmap->Width()) + "x" + std::to_string(bitmap->Height());
    AppendRun(std::move(run));
    return true;
}

void CSkinRichEdit::AddLine() {
    Record("AddLine()");
    m_lines.emplace_back();
}

void CSkinRichEdit::TrimFromTopLine(int count) {
    Record("TrimFromTopLine(" + std::to_string(count) + ")");
    if (count <= 0) return;
    // The last line is kept whatever the count, so with 3 lines a count of 10 removes 2. The
    // subtraction relies on the list not being empty.
    const auto removable = m_lines.size() - 1;
    const auto n = std::min(static_cast<std::size_t>(count), removable);
    m_lines.erase(m_lines.begin(), m_lines.begin() + static_cast<std::ptrdiff_t>(n));
    // The remembered index moves up with its line: 9 becomes 5 after 4 lines are removed. A
    // negative value means no position and is left alone.
    if (m_scrolledTo >= 0) m_scrolledTo = std::max(0, m_scrolledTo - static_cast<int>(n));
}

void CSkinRichEdit::CleanScreen() {
    Record("CleanScreen()");
    // One empty line remains, ready for the next run.
    m_lines.assign(1, SkinLine{});
    m_scrolledTo = -1;
}

void CSkinRichEdit::SetAutoClean(bool on) {
    Record(std::string("SetAutoClean(") + (on ? "1" : "0") + ")");
    m_autoClean = on;
}

void CSkinRichEdit::SetAutoScroll(bool on) {
    Record(std::string("SetAutoScroll(") + (on ? "1" : "0") + ")");
    m_autoScroll = on;
}

void CSkinRichEdit::ScrollToLastLine(bool redraw) {
    Record(std::string("ScrollToLastLine(") + (redraw ? "1" : "0") + ")");
    m_scrolledTo = static_cast<int>(m_lines.size()) - 1;
}

bool CSkinRichEdit::SaveMessage(const char* path) {
    Record("SaveMessage(" + Text(path) + ")");
    if (path == nullptr) return false;
    std::string out;
    for (const SkinLine& line : m_lines) {
        for (const SkinRun& run : line.runs) {
            out += KindLetter(run.kind);
            // LoadMessage reads these fields by position, so their order is part of the format.
            for (const std::string* field : {&run.text, &run.target, &run.path, &run.face}) {
                out += '\t';
                out += Escape(*field);
            }
            out += '\t' + Hex(run.colour) + '\t' + Hex(run.mask) + '\t' + Hex(run.effects) + '\t' +
                   std::to_string(run.height) + '\n';
        }
        // Closes the line, and is written for an empty one as well, so blank lines survive saving.
        out += "N\n";
    }
    return plat::WriteWholeFile(plat::GbkToWide(path), out);
}

bool CSkinRichEdit::LoadMessage(const char* path) {
    Record("LoadMessage(" + Text(path) + ")");
    if (path == nullptr) return false;
    std::string bytes;
    if (!plat::ReadWholeFile(plat::GbkToWide(path), bytes)) return false;
    // The kind letter, four escaped texts and four numbers.
    constexpr std::size_t kRunFields = 9;
    // Lines are built aside, so a bad record further down leaves the present document unchanged.
    std::vector<SkinLine> lines(1);
    std::size_t start = 0;
    // Splitting at raw line breaks and tabs is possible because Escape leaves none inside a field.
    // A last record without its line break is not read.
    for (std::size_t end; (end = bytes.find('\n', start)) != std::string::npos; start = end + 1) {
        const std::string_view record(bytes.data() + start, end - start);
        if (record == "N") {
            lines.emplace_back();
            continue;
        }
        const auto fields = SplitFields(record);
        SkinRun run;
        if (fields.size() != kRunFields || !KindOfLetter(fields[0], run.kind)) return false;
        run.text = Unescape(fields[1]);
        run.target = Unescape(fields[2]);
        run.path = Unescape(fields[3]);
        run.face = Unescape(fields[4]);
        // With base 16, strtoul accepts the "0x" that Hex writes; text that is no number gives 0.
        run.colour =
            static_cast<COLORREF>(std::strtoul(std::string(fields[5]).c_str(), nullptr, 16));
        run.mask = static_cast<DWORD>(std::strtoul(std::string(fields[6]).c_str(), nullptr, 16));
        run.effects = static_cast<DWORD>(std::strtoul(std::string(fields[7]).c_str(), nullptr, 16));
        run.height = static_cast<LONG>(std::strtol(std::string(fields[8]).c_str(), nullptr, 10));
        lines.back().runs.push_back(std::move(run));
    }
    // Every saved line ends with its "N" record, so the last one opened the
    // line being written.
    if (lines.size() > 1) lines.pop_back();
    m_lines = std::move(lines);
    return true;
}
