/*
 * Serves page addresses from local folders: a table maps lower-cased origins to folders, and a
 * fetch finds the origin, turns the rest of the address into a relative path and reads that file
 * as UTF-8. The table is shared by the whole process and is touched only under its lock.
 */
#include "html/WebSites.h"

#include <map>
#include <mutex>

#include "win32/CodePage.h"
#include "win32/Files.h"

namespace plat {

namespace {

std::mutex g_sitesLock;
std::map<std::u16string, std::u16string>& Sites() {
    static std::map<std::u16string, std::u16string> sites;
    return sites;
}

char16_t Lower(char16_t c) {
    return (c >= u'A' && c <= u'Z') ? static_cast<char16_t>(c - u'A' + u'a') : c;
}

std::u16string LowerAscii(std::u16string_view s) {
    std::u16string out(s);
    for (char16_t& c : out) c = Lower(c);
    return out;
}

// The path of a site page as a Windows-form relative path, or none when a
// segment would climb out of the folder.
std::optional<std::u16string> RelativePath(std::u16string_view path) {
    std::u16string out;
    std::size_t start = 0;
    while (start <= path.size()) {
        std::size_t end = path.find(u'/', start);
        if (end == std::u16string_view::npos) end = path.size();
        std::u16string_view segment = path.substr(start, end - start);
        // Windows reads a backslash as a separator and a colon as part of a drive or stream name,
        // so either could lead past the check on whole segments.
        if (segment == u".." || segment.find(u'\\') != std::u16string_view::npos ||
            segment.find(u':') != std::u16string_view::npos)
            return std::nullopt;
        // Empty and "." segments vanish: a//./b.htm becomes a\b.htm. A path made up only of these
        // yields none, so a bare origin has no default page.
        if (!segment.empty() && segment != u".") {
            if (!out.empty()) out += u'\\';
            out += segment;
        }
        start = end + 1;
    }
    if (out.empty()) return std::nullopt;
    return out;
}

}  // namespace

void MapWebSite(std::u16string_view origin, std::u16string_view folder) {
    std::lock_guard lock(g_sitesLock);
    if (folder.empty())
        Sites().erase(LowerAscii(origin));
    else
        Sites()[LowerAscii(origin)] = std::u16string(folder);
}

void ClearWebSites() {
    std::lock_guard lock(g_sitesLock);
    Sites().clear();
}

std::optional<std::u16string> FetchWebPage(std::u16string_view url) {
    url = url.substr(0, url.find_first_of(u"?#"));
    std::u16string folder;
    std::u16string_view path;
    {
        std::lock_guard lock(g_sitesLock);
        const std::u16string lower = LowerAscii(url);
        for (const auto& [origin, siteFolder] : Sites()) {
            // The slash must follow the origin directly, so one ending in "site" does not match
            // "site2/". Of two fitting origins the shorter sorts first and wins.
            if (lower.size() > origin.size() && lower.compare(0, origin.size(), origin) == 0 &&
                lower[origin.size()] == u'/') {
                folder = siteFolder;
                // Lower-casing ASCII keeps the length, so the offset also fits the original
                // address, and the path keeps its case.
                path = url.substr(origin.size() + 1);
                break;
            }
        }
    }
    // Empty means no origin matched, since MapWebSite erases an entry rather than storing an empty
    // folder.
    if (folder.empty()) return std::nullopt;
    auto relative = RelativePath(path);
    if (!relative) return std::nullopt;
    if (folder.back() != u'\\') folder += u'\\';
    std::string bytes;
    if (!ReadWholeFile(folder + *relative, bytes)) return std::nullopt;
    return Utf8ToWide(bytes);
}

}  // namespace plat
