/*
 * String tests on addresses, without any window or network access: one takes the item out of a
 * pick, the others decide by prefix.
 */
#include "ondise/PickUrl.h"

#include <array>

#include "ondise/ItemStrings.h"

namespace ondise {

namespace {

// Folds ASCII letters only, so the result does not depend on the locale.
char16_t Lower(char16_t c) {
    return (c >= u'A' && c <= u'Z') ? static_cast<char16_t>(c - u'A' + u'a') : c;
}

bool StartsWithNoCase(std::u16string_view s, std::u16string_view prefix) {
    if (s.size() < prefix.size()) return false;
    for (std::size_t i = 0; i < prefix.size(); ++i)
        if (Lower(s[i]) != Lower(prefix[i])) return false;
    return true;
}

}  // namespace

std::optional<std::u16string> PickItemOfUrl(std::u16string_view url) {
    static constexpr std::array kPrefixes = {kEmotionPickPrefix, kGiftPickPrefix, kWinkPickPrefix};
    for (std::u16string_view prefix : kPrefixes) {
        if (url.substr(0, prefix.size()) != prefix) continue;
        std::u16string_view rest = url.substr(prefix.size());
        // For "qzchatwink:a:b" the rest is ":a:b", then "a:b", and the cut after the last ':'
        // leaves "b".
        if (!rest.empty()) rest.remove_prefix(1);
        const std::size_t colon = rest.rfind(u':');
        if (colon != std::u16string_view::npos) rest.remove_prefix(colon + 1);
        return std::u16string(rest);
    }
    return std::nullopt;
}

bool IsPageOfServer(std::u16string_view pageUrl, std::u16string_view server) {
    if (server.empty() || !StartsWithNoCase(pageUrl, server)) return false;
    // The '/' keeps out a longer host name that merely begins like the server's; the size test
    // refuses a bare '/' with no path.
    return pageUrl.size() > server.size() + 1 && pageUrl[server.size()] == u'/';
}

bool IsPaneAddress(std::u16string_view url) {
    return StartsWithNoCase(url, u"http://") || StartsWithNoCase(url, u"https://") ||
           url == u"about:blank";
}

}  // namespace ondise
