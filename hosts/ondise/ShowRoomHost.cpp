#include "hosts/ondise/ShowRoomHost.h"

#include <dlfcn.h>
#include <unistd.h>

#include <algorithm>
#include <climits>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "gdi/Gdi.h"
#include "html/DHtmlDialog.h"
#include "html/HtmlView.h"
#include "html/WebSites.h"
#include "mfc/Wnd.h"
#include "win32/CodePage.h"
#include "win32/Files.h"
#include "win32/Window.h"

namespace {

std::filesystem::path ExecutableFolder() {
    char buffer[PATH_MAX] = {};
    ssize_t length = ::readlink("/proc/self/exe", buffer, sizeof buffer - 1);
    if (length <= 0) return {};
    return std::filesystem::path(std::string(buffer, static_cast<std::size_t>(length)))
        .parent_path();
}

constexpr const char16_t* kDialogClass = u"#32770";

struct CHAT_VIEW {
    plat::CDHtmlDialog* pView = nullptr;
    RECT rect;  // on the screen
    bool bVisible = false;
};

// The chat views of the window, from the top down: its dialog children that
// carry a browser (the public pane above, the private pane below it).
std::vector<CHAT_VIEW> ChatViews(HWND window) {
    std::vector<CHAT_VIEW> views;
    for (HWND c = ::GetWindow(window, GW_CHILD); c; c = ::GetWindow(c, GW_HWNDNEXT)) {
        if (plat::GetClassNameOf(c) != kDialogClass) continue;
        auto* view = dynamic_cast<plat::CDHtmlDialog*>(plat::GetWindowProcObject(c));
        if (!view || !view->GetBrowser()) continue;
        CHAT_VIEW entry{view, RECT{}, ::IsWindowVisible(c) != FALSE};
        ::GetWindowRect(c, &entry.rect);
        views.push_back(entry);
    }
    std::stable_sort(views.begin(), views.end(), [](const CHAT_VIEW& a, const CHAT_VIEW& b) {
        return a.rect.top < b.rect.top;
    });
    return views;
}

// The browser has finished loading each page: lines that waited for it are
// shown now, in their order.
void CompleteLoading(const std::vector<CHAT_VIEW>& views) {
    for (const CHAT_VIEW& v : views) v.pView->FireDocumentComplete(v.pView->ResourceUrl());
}

bool WritePage(const std::vector<CHAT_VIEW>& views, const std::u16string& title,
               const std::filesystem::path& file) {
    std::u16string page =
        u"<!DOCTYPE html>\n<html><head><meta charset=\"utf-8\">"
        u"<title>" + title + u" chat</title></head><body>\n";
    for (std::size_t i = 0; i < views.size(); ++i) {
        const plat::HtmlDocument& doc = views[i].pView->GetBrowser()->Document();
        std::u16string name = i == 0 ? u"public pane" : u"pane below it";
        if (!views[i].bVisible) name += u" (hidden)";
        page +=
            u"<section><h2>" + name + u"</h2>\n" + doc.InnerHtml(doc.Body()) + u"\n</section>\n";
    }
    page += u"</body></html>\n";
    std::ofstream out(file, std::ios::binary);
    const std::string bytes = plat::WideToUtf8(page);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    return static_cast<bool>(out);
}

// Paints the window and everything in it, then saves the composed picture
// with the texts shown in it beside it.
bool SavePicture(HWND window, const std::filesystem::path& file) {
    return plat::SaveWindowPicture(window, file.string());
}

// Every popup the session made (pickers, font bar, auto-reply editor), as a
// person saw it last: <name>-popup-<template>.png; a second one of the same
// template gets -2 and so on. Returns the files written.
std::vector<std::filesystem::path> SavePopups(HWND chatWindow, const std::string& hostName,
                                              const std::filesystem::path& out) {
    std::vector<std::filesystem::path> files;
    std::vector<UINT> seen;
    for (HWND hwnd : plat::AllWindows()) {
        const UINT id = plat::DialogTemplateOf(hwnd);
        if (id == 0 || hwnd == chatWindow || ::IsChild(chatWindow, hwnd)) continue;
        const auto count = std::count(seen.begin(), seen.end(), id);
        seen.push_back(id);
        std::string name = hostName + "-popup-";
        name += std::to_string(id);
        if (count > 0) {
            name += '-';
            name += std::to_string(count + 1);
        }
        const std::filesystem::path file = out / (name + ".png");
        // A hidden popup is shown for the picture only, so that its controls are in it.
        const bool hidden = !::IsWindowVisible(hwnd);
        if (hidden) ::ShowWindow(hwnd, SW_SHOWNA);
        if (SavePicture(hwnd, file)) files.push_back(file);
        if (hidden) ::ShowWindow(hwnd, SW_HIDE);
    }
    return files;
}

// The contest window, a child of the chat window once a contest room made it.
constexpr int kContestWindowId = 1001;

constexpr char16_t kProgramPath[] = u"C:\\Show\\client.exe";
constexpr char16_t kAppPath[] = u"C:\\Show";
constexpr char16_t kResourceServer[] = u"http://img.show.example";
constexpr char16_t kResourceFolder[] = u"C:\\Show\\web";

int Usage(const std::string& name) {
    std::cerr << "usage: " << name << "_host <samples folder> <output folder>\n";
    return 2;
}

// Plays the session line by line; the host's own lines are its own to play.
bool PlaySession(CSessionPlayer& player, const SHOW_ROOM_HOST& host, const std::string& session,
                 const CSessionPlayer::Output& say) {
    std::istringstream in(session);
    std::string line;
    int number = 0;
    while (std::getline(in, line)) {
        ++number;
        const bool own = host.ownLine && host.ownLine(line, say);
        if (!own && !player.PlayLine(line, number)) return false;
        if (host.afterLine) host.afterLine(say);
    }
    return true;
}

}  // namespace

int RunShowRoomHost(int argc, char** argv, const SHOW_ROOM_HOST& host) {
    const std::string name = host.pszName;
    if (argc != 3) return Usage(name);
    const std::filesystem::path samples = argv[1];
    const std::filesystem::path out = argv[2];

    std::ifstream sessionFile(samples / "session.txt", std::ios::binary);
    if (!sessionFile) {
        std::cerr << name << "_host: cannot read " << (samples / "session.txt") << "\n";
        return 1;
    }
    std::ostringstream session;
    session << sessionFile.rdbuf();

    const std::filesystem::path library = ExecutableFolder() / ".." / "lib" / ("lib" + name + ".so");
    void* handle = ::dlopen(library.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!handle) {
        std::cerr << name << "_host: " << ::dlerror() << "\n";
        return 1;
    }
    void* create = ::dlsym(handle, kCreateModuleExport);
    if (!create) {
        std::cerr << name << "_host: no CreateModule in " << library << "\n";
        return 1;
    }

    std::error_code ignored;
    std::filesystem::create_directories(out, ignored);
    // The program folder C:\Show is a copy of the samples, so that what the
    // module writes there (recent-use lists, downloads) stays out of them;
    // the resource server's pages are its web folder.
    const std::filesystem::path program = out / (name + "-program");
    if (!CSessionPlayer::PrepareProgramFolder(samples.string(), program.string(), kProgramPath)) {
        std::cerr << name << "_host: cannot make " << program << "\n";
        return 1;
    }
    plat::MapWebSite(kResourceServer, kResourceFolder);
    std::ofstream transcript(out / (name + "_session.txt"), std::ios::binary);
    const std::string pageFile = name + "-chat.html";
    const std::string pictureFile = name + "-window.png";
    bool ok = false;
    {
        const CSessionPlayer::Output say = [&](const std::string& line) {
            std::cout << line << "\n";
            if (transcript) transcript << line << "\n";
        };
        CSessionPlayer player([&](int unused, CRoomDataMgr* roomData) {
            return host.create(create, unused, roomData);
        }, say);
        if (host.toHostId) player.SetNumbering(host.toHostId);
        if (host.ownVerbs) player.SetOwnVerbs(host.ownVerbs);
        if (host.showRoomIdOf) player.Sink().SetNumbering(host.showRoomIdOf);
        player.RoomData().SetAppPath(kAppPath);
        player.Sink().SetTwoNumberReports(host.bTwoNumberReports);
        ok = PlaySession(player, host, session.str(), say);
        CWnd* wnd = player.Module() ? player.Module()->GetWnd() : nullptr;
        HWND window = wnd ? wnd->GetSafeHwnd() : nullptr;
        if (window && ::IsWindow(window)) {
            const auto views = ChatViews(window);
            CompleteLoading(views);
            const bool page = WritePage(views, plat::Utf8ToWide(name), out / pageFile);
            const bool picture = SavePicture(window, out / pictureFile);
            std::cout << "page: " << (out / pageFile).string() << (page ? "" : " (not written)")
                      << "\npicture: " << (out / pictureFile).string()
                      << (picture ? "" : " (not written)") << "\n";
            if (HWND contest = ::GetDlgItem(window, kContestWindowId)) {
                const std::filesystem::path file = out / (name + "-contest.png");
                // Shown for the picture only when the session left another tab in front.
                const bool hidden = !::IsWindowVisible(contest);
                if (hidden) ::ShowWindow(contest, SW_SHOWNA);
                const bool saved = SavePicture(contest, file);
                if (hidden) ::ShowWindow(contest, SW_HIDE);
                std::cout << "picture: " << file.string() << (saved ? "" : " (not written)")
                          << "\n";
                ok = ok && saved;
            }
            for (const auto& popup : SavePopups(window, name, out))
                std::cout << "picture: " << popup.string() << "\n";
            ok = ok && page && picture;
        }
    }
    // The module's window goes before the library does.
    plat::ResetWindows();
    // The library stays loaded: its module object lives until the process ends.
    return ok ? 0 : 1;
}
