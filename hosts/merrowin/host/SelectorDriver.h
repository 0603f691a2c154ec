// The host's side of the emotion selector in a session: the game window
// that owns the popup, the listener that hears the pick, and a person's
// mouse on the popup's tabs and grids. What the person sees is printed.
#pragma once

#include <ostream>
#include <string>
#include <vector>

#include "merrowin/IEmotionSelector.h"
#include "mfc/Wnd.h"

class CSelectorDriver : public IEmotionSelectListener {
public:
    explicit CSelectorDriver(std::ostream& out);
    virtual ~CSelectorDriver();
    CSelectorDriver(const CSelectorDriver&) = delete;
    CSelectorDriver& operator=(const CSelectorDriver&) = delete;

    // Takes a selector from the factory (null allowed); an older one is released.
    void Adopt(IEmotionSelector* selector);
    // One `selector` action; false when its fields cannot be read.
    bool Run(const std::vector<std::string>& args);
    // text (UTF-8) with "{emotion}" replaced by the code picked last.
    std::string Substitute(const std::string& text) const;

    void OnEmotionSelected(int index, const char* code) override;
    // The selector's popup window, once built; null before.
    HWND Popup() const;

private:
    bool EnsureHostWindow();
    HWND FindWindowOf(const char16_t* className, int id) const;
    bool ShowTab(int tab);
    void ReportPopup();
    void ReportHover(HWND grid);

    std::ostream& m_out;
    IEmotionSelector* m_selector = nullptr;  // the host's until released
    CWnd m_game;                             // the game window that owns the popup
    std::string m_picked;                    // UTF-8
};
