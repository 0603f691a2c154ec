// The web as the headless browser sees it: a site is an origin ("http://host")
// whose pages are files of a local folder (Windows-form path, mapped by the
// file layer). Navigating to an address of a mapped site loads its file; any
// other address loads an empty page. Nothing goes to the network.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "win32/WinTypes.h"

namespace plat {

// Serves origin + "/path" from folder + "\path"; an empty folder removes the site.
PLAT_API void MapWebSite(std::u16string_view origin, std::u16string_view folder);
PLAT_API void ClearWebSites();
// The page at url (query and fragment ignored), read as UTF-8; none when no
// mapped site holds it or the path leaves the site's folder.
PLAT_API std::optional<std::u16string> FetchWebPage(std::u16string_view url);

}  // namespace plat
