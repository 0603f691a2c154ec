// The input-method picker (window 210): a list of keyboard layouts with
// their pictures. The list itself and picking come with a later change;
// here it keeps the entries and finds a layout's picture.
#pragma once

#include <cstdint>
#include <vector>

#include "hosts/tavrin/plexar/CPlexarHelper.h"
#include "hosts/tavrin/plexar/XMainWnd.h"

constexpr int kImeSelectId = 210;

class ImeSelectWnd : public XMainWnd {
public:
    struct Entry {
        std::uintptr_t layout;
        IBitmap picture;  // the caller's
    };
    void Create(CPlexarHelper* helper, XWindow* parent, IResObject* res, int id);
    // The helper is module-wide and the input line the chat window's.
    void SetLinks(CPlexarHelper* helper, XWindow* inputLine);
    void AddEntry(std::uintptr_t layout, IBitmap picture) {
        m_Entries.push_back({layout, picture});
    }
    // The picture of the entry with that layout, else of the first entry; null without entries.
    IBitmap GetLayoutBitmap(std::uintptr_t layout) const;
    void OnActivate(int active) override;
    std::uint32_t LastDeactivateTick() const { return m_LastDeactivate; }
    // Set when the picker closed because an entry was chosen.
    bool ClosedByChoice() const { return m_ClosedByChoice; }

private:
    CPlexarHelper* m_Helper = nullptr;
    XWindow* m_InputLine = nullptr;
    std::vector<Entry> m_Entries;
    std::uint32_t m_LastDeactivate = 0;
    bool m_ClosedByChoice = false;
};
