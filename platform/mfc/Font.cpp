/*
 * Creates fonts and keeps the LOGFONT of each live one in a shared map, so that LogFontOf can
 * answer for a bare handle. g_fontLock guards that map, not the CFont objects themselves.
 */
#include "mfc/Font.h"

#include <algorithm>
#include <iterator>
#include <map>
#include <mutex>

namespace {

std::mutex g_fontLock;
// Never destroyed: fonts of objects that outlive the exit handlers still leave it.
std::map<HGDIOBJ, LOGFONTW>& LiveFonts() {
    static auto* fonts = new std::map<HGDIOBJ, LOGFONTW>;
    return *fonts;
}

}  // namespace

std::size_t CopyFaceName(char16_t* buffer, std::size_t size, std::u16string_view face) {
    if (!buffer || size == 0) return 0;
    std::size_t n = std::min(face.size(), size - 1);
    // The last unit that fits may be the first half of a pair. With size 4 and two letters
    // followed by a pair, n drops from 3 to 2.
    if (n < face.size() && n > 0 && face[n - 1] >= 0xD800 && face[n - 1] <= 0xDBFF) --n;
    std::copy_n(face.begin(), n, buffer);
    std::fill(buffer + n, buffer + size, u'\0');
    return n;
}

void SetLogFontFace(LOGFONTW& lf, const char16_t* face) {
    CopyFaceName(lf.lfFaceName, std::size(lf.lfFaceName), face ? face : u"");
}

CFont::~CFont() {
    DeleteFont();
}

BOOL CFont::DeleteFont() {
    if (!m_hObject) return FALSE;
    {
        std::lock_guard lock(g_fontLock);
        // Erased before the handle is freed: a freed value can be reused at once, and a late erase
        // could remove another font's entry.
        LiveFonts().erase(m_hObject);
    }
    return DeleteObject();
}

BOOL CFont::CreateFontIndirect(const LOGFONTW* lf) {
    if (!lf) return FALSE;
    // Attach alone would free the old handle but leave its map entry behind.
    DeleteFont();
    Attach(::CreateFontIndirectW(lf));
    if (!m_hObject) return FALSE;
    m_logFont = *lf;
    std::lock_guard lock(g_fontLock);
    LiveFonts()[m_hObject] = *lf;
    return TRUE;
}

BOOL CFont::CreateFont(int height, int weight, BYTE charSet, const char16_t* face) {
    LOGFONTW lf;
    lf.lfHeight = height;
    lf.lfWeight = weight;
    lf.lfCharSet = charSet;
    SetLogFontFace(lf, face);
    return CreateFontIndirect(&lf);
}

BOOL CFont::GetLogFont(LOGFONTW* lf) const {
    if (!m_hObject || !lf) return FALSE;
    *lf = m_logFont;
    return TRUE;
}

BOOL CFont::LogFontOf(HGDIOBJ font, LOGFONTW* lf) {
    if (!font || !lf) return FALSE;
    std::lock_guard lock(g_fontLock);
    auto it = LiveFonts().find(font);
    if (it == LiveFonts().end()) return FALSE;
    *lf = it->second;
    return TRUE;
}
