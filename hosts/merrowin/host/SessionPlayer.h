// Plays a casual-game host session against the display proxy: one action per
// line (see hosts/merrowin/README.md), and after each action prints what the
// host received (slot results, message boxes) and the chat view's new lines
// as runs.
#pragma once

#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

#include "hosts/merrowin/host/SelectorDriver.h"
#include "hosts/merrowin/veskel/SkinRichEdit.h"
#include "merrowin/IEmotionSelector.h"
#include "merrowin/IMessageProxy.h"

struct SessionExports {
    IMessageProxy* (*createProxy)(const GUID*, DWORD) = nullptr;
    IEmotionSelector* (*createSelector)(const GUID*, DWORD) = nullptr;
    int (*countEmotions)(const char*, int, int, int) = nullptr;
};

class CSessionPlayer {
public:
    CSessionPlayer(const SessionExports& exports, std::ostream& out);
    ~CSessionPlayer();
    CSessionPlayer(const CSessionPlayer&) = delete;
    CSessionPlayer& operator=(const CSessionPlayer&) = delete;

    // Runs every line of the session text (UTF-8); false when a line could
    // not be understood (it is reported and the session goes on).
    bool Play(const std::string& session);
    // Where the `picture` action saves (default: the current folder).
    void SetPictureFolder(std::filesystem::path folder) { m_pictureFolder = std::move(folder); }

private:
    bool Run(const std::vector<std::string>& fields);
    bool RunLine(const std::string& verb, const std::vector<std::string>& args, bool queued,
                 bool& result);
    void Report(const std::string& action, const std::string& outcome);
    void ReportEdit();
    void ReportBoxes();
    bool SavePicture(const std::string& window, const std::string& file);

    SessionExports m_exports;
    std::ostream& m_out;
    CSkinRichEdit m_edit;
    IMessageProxy* m_proxy = nullptr;
    CSelectorDriver m_selector{m_out};
    std::vector<std::string> m_shown;
    std::size_t m_callsSeen = 0;
    std::size_t m_boxesSeen = 0;
    std::filesystem::path m_pictureFolder = ".";
};

// One run as a person would read it: text "..." #rrggbb, link "label" -> target,
// gif file, image WxH.
std::string DescribeRun(const SkinRun& run);
