// The chat input line (child 11) with its Up/Down input history, and the
// private-target line (child 12), which switches the speaking channel to
// private when left with a name and back to nearby when left empty.
#pragma once

#include <list>
#include <string>

#include "hosts/tavrin/plexar/XEdit.h"

class ChannelSelectWnd;

constexpr int kKeyUp = 0x26;
constexpr int kKeyDown = 0x28;
constexpr std::size_t kInputHistoryKeep = 30;

class ChatInputEdit : public XEdit {
public:
    int OnKeyDown(int key, int modifiers) override;
    void OnSetFocus() override;
    void OnKillFocus() override;
    void OnDraw(XCanvas& canvas) override;

    void AddHistory(std::string text);
    void HistoryUp();
    void HistoryDown();
    bool IsUnfocused() const { return m_Unfocused != 0; }
    const std::list<std::string>& History() const { return m_History; }

private:
    WPixel m_UnfocusedColor{50, 50, 50};
    WPixel m_FocusedColor{32, 32, 32};
    int m_Unfocused = 1;
    std::list<std::string> m_History;  // newest first
    std::list<std::string>::iterator m_Cursor = m_History.end();
};

class PrivateTargetEdit : public ChatInputEdit {
public:
    // The selector is a window of the desktop and outlives this line; null is ignored.
    void SetSelector(ChannelSelectWnd* selector);
    void OnKillFocus() override;

private:
    ChannelSelectWnd* m_Selector = nullptr;
};
