/*
 * Reports font family names to EnumFontFamiliesW from one of two lists: a fixed one set by the
 * host, or the families read from fontconfig. The fontconfig list is built on the first request
 * that finds no fixed list and is then kept for the life of the process. One lock guards both
 * lists.
 */
#include "win32/FontList.h"

#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <mutex>

#include "win32/CodePage.h"

namespace {

std::mutex g_fontListLock;
std::optional<std::vector<std::u16string>> g_fixed;
std::optional<std::vector<std::u16string>> g_desktop;  // read once

std::vector<std::u16string> ReadDesktopFamilies() {
    std::vector<std::u16string> names;
    FcConfig* config = FcInitLoadConfigAndFonts();
    if (!config) return names;
    FcPattern* pattern = FcPatternCreate();
    FcObjectSet* objects = FcObjectSetBuild(FC_FAMILY, nullptr);
    FcFontSet* fonts = (pattern && objects) ? FcFontList(config, pattern, objects) : nullptr;
    for (int i = 0; fonts && i < fonts->nfont; ++i) {
        FcChar8* family = nullptr;
        // The string belongs to the pattern, so it is converted to a wide copy before the font set
        // is destroyed below.
        if (FcPatternGetString(fonts->fonts[i], FC_FAMILY, 0, &family) != FcResultMatch) continue;
        std::u16string name = plat::Utf8ToWide(reinterpret_cast<const char*>(family));
        if (name.empty() || std::find(names.begin(), names.end(), name) != names.end()) continue;
        names.push_back(std::move(name));
    }
    if (fonts) FcFontSetDestroy(fonts);
    if (objects) FcObjectSetDestroy(objects);
    if (pattern) FcPatternDestroy(pattern);
    FcConfigDestroy(config);
    return names;
}

}  // namespace

namespace plat {

std::vector<std::u16string> FontFamilies() {
    std::lock_guard lock(g_fontListLock);
    // The fixed list wins even when it is empty; only nullopt lets the fontconfig list through.
    if (g_fixed) return *g_fixed;
    if (!g_desktop) g_desktop = ReadDesktopFamilies();
    return *g_desktop;
}

void SetFontFamilies(std::optional<std::vector<std::u16string>> families) {
    std::lock_guard lock(g_fontListLock);
    g_fixed = std::move(families);
}

}  // namespace plat

int EnumFontFamiliesW(HDC, LPCWSTR family, FONTENUMPROCW proc, LPARAM lParam) {
    if (!proc) return 0;
    int last = 1;
    // FontFamilies returns a copy, so the lock is free while proc runs and proc may itself change
    // the list.
    for (const std::u16string& name : plat::FontFamilies()) {
        if (family && name != family) continue;
        LOGFONTW lf;
        // The face buffer holds 31 characters; a surrogate pair is not split.
        std::size_t n = std::min<std::size_t>(name.size(), 31);
        // With 40 characters and a high surrogate at index 30, n drops from 31 to 30.
        if (n < name.size() && n > 0 && name[n - 1] >= 0xD800 && name[n - 1] <= 0xDBFF) --n;
        std::copy_n(name.begin(), n, lf.lfFaceName);
        TEXTMETRICW tm;
        last = proc(&lf, &tm, TRUETYPE_FONTTYPE, lParam);
        if (last == 0) break;
    }
    return last;
}
