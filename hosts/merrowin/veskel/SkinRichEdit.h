// Veskel's skinned rich edit, headless: a document of lines, each a list of
// runs (plain text, links, GIF and image objects). It keeps the state the
// chat module sets (event mask, default format, colours, modes, auto-clean,
// auto-scroll) and records every call made on it, so that a test or the host
// program can see exactly what was written. Its window paints the lines that
// fit, the last at the bottom: texts in their colours, links underlined, GIF
// objects as their first frame and images as framed boxes of their size.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "gdi/Picture.h"
#include "hosts/merrowin/mfc/Afx.h"
#include "win32/Window.h"

struct CHARFORMATA {
    UINT cbSize = sizeof(CHARFORMATA);
    DWORD dwMask = 0;
    DWORD dwEffects = 0;
    LONG yHeight = 0;
    LONG yOffset = 0;
    COLORREF crTextColor = 0;
    BYTE bCharSet = 0;
    BYTE bPitchAndFamily = 0;
    char szFaceName[32] = {};
};

struct SkinRun {
    enum class Kind { Text, Link, Gif, Image, Rtf };
    Kind kind = Kind::Text;
    std::string text;    // GBK; a link's label; the raw text of unread RTF
    std::string target;  // links only
    std::string path;    // GIF file, or "WxH" of an image
    COLORREF colour = 0;
    DWORD mask = 0;
    DWORD effects = 0;
    LONG height = 0;
    std::string face;
    bool operator==(const SkinRun&) const = default;
};

struct SkinLine {
    std::vector<SkinRun> runs;
};

class CSkinRichEdit : private plat::IWindowProc {
public:
    // How InsertString reads its text; the caller always says which.
    enum class InsertMode { Plain, Rtf };

    CSkinRichEdit();
    virtual ~CSkinRichEdit();
    CSkinRichEdit(const CSkinRichEdit&) = delete;
    CSkinRichEdit& operator=(const CSkinRichEdit&) = delete;

    // Makes the control's window; until then GetSafeHwnd is null.
    bool Create(HWND parent = nullptr);
    HWND GetSafeHwnd() const { return m_hwnd; }

    // The control's own settings, as the framework's wrappers reach them.
    DWORD GetEventMask() const;
    DWORD SetEventMask(DWORD mask);
    BOOL SetDefaultCharFormat(const CHARFORMATA& format);
    COLORREF SetBackgroundColor(BOOL useSystem, COLORREF colour);
    BOOL SetTextMode(UINT mode);
    UINT SetWordWrapMode(UINT mode);
    int GetLineCount() const;

    // Veskel's operations. Plain text breaks lines at CR, LF or CR LF; RTF is
    // read as a link when it has the link shape, else kept as an unread run.
    bool InsertString(const char* text, LONG height, DWORD mask, DWORD effects, COLORREF colour,
                      const char* face, InsertMode mode);
    // Inserts a GIF object; false when the file is not a readable GIF.
    bool InsertGif(const char* path);
    bool InsertImage(CBitmap* bitmap);
    void AddLine();
    // Removes the count oldest lines (never the line being written).
    void TrimFromTopLine(int count);
    void CleanScreen();
    void SetAutoClean(bool on);
    bool IsAutoClean() const { return m_autoClean; }
    void SetAutoScroll(bool on);
    bool IsAutoScroll() const { return m_autoScroll; }
    void ScrollToLastLine(bool redraw);
    // The document to and from a file (Windows-form GBK path).
    bool SaveMessage(const char* path);
    bool LoadMessage(const char* path);

    // What a test or the host program looks at. The last line is the one
    // being written.
    const std::vector<SkinLine>& Lines() const { return m_lines; }
    const std::vector<std::string>& Calls() const { return m_calls; }
    void ClearCalls() { m_calls.clear(); }
    const CHARFORMATA& DefaultCharFormat() const { return m_defaultFormat; }
    COLORREF BackgroundColor() const { return m_background; }
    UINT TextMode() const { return m_textMode; }
    UINT WordWrapMode() const { return m_wordWrap; }
    // The line last scrolled to, -1 before any scroll.
    int ScrolledToLine() const { return m_scrolledTo; }

private:
    LRESULT WindowProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) override;
    void Record(std::string call);
    void AppendRun(SkinRun run);
    void InsertPlain(std::string_view text, const SkinRun& format);
    void Paint();
    // Height of a line as painted, and its runs drawn with their top at y.
    int LineHeight(const SkinLine& line) const;
    void PaintLine(HDC dc, const SkinLine& line, int y, int height) const;

    HWND m_hwnd = nullptr;
    std::vector<SkinLine> m_lines;
    std::vector<std::string> m_calls;
    DWORD m_eventMask = 0;
    CHARFORMATA m_defaultFormat;
    COLORREF m_background = 0xFFFFFF;
    UINT m_textMode = 0;
    UINT m_wordWrap = 0;
    bool m_autoClean = false;
    bool m_autoScroll = true;
    int m_scrolledTo = -1;
    // The GIF objects' pictures by path, read when inserted.
    std::map<std::string, std::shared_ptr<const plat::Picture>> m_pictures;
};
