// The pseudo-URLs by which a picker page picks an item, and which pages and
// addresses the pickers' web pane accepts.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace ondise {

// The item named by a pick pseudo-URL: the prefixes "qzchatemotion",
// "qzchatpresent" and "qzchatwink" in that order, compared case-sensitively;
// after the prefix and the one character that follows it (the colon), the
// part after the last ':' (all of it without one). None when no prefix
// matches. The item is not validated here.
std::optional<std::u16string> PickItemOfUrl(std::u16string_view url);

// True when the page address lies on the server (scheme and host compared
// without case): the server followed by '/' and a path.
bool IsPageOfServer(std::u16string_view pageUrl, std::u16string_view server);

// True for the addresses the pane may show: http and https ones, and "about:blank".
bool IsPaneAddress(std::u16string_view url);

}  // namespace ondise
