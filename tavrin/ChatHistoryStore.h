// Every line the chat window received or echoed, with two filtered views.
#pragma once

#include <string>
#include <vector>

struct HistoryEntry {
    int channel = 0;
    std::string text;
    bool operator==(const HistoryEntry&) const = default;
};

class ChatHistoryStore {
public:
    ~ChatHistoryStore() { Clear(); }

    int Append(std::string text, int channel);
    // Rebuilds the filtered list from one channel; returns its size.
    int FilterChannel(int channel);
    // Rebuilds it from a set of channels; an empty set gives -1 and keeps
    // the previous filtered list.
    int FilterChannels(const std::vector<int>& channels);
    // Rebuilds the selected list: world, private and system lines.
    int FilterWorldPrivateSystem();
    void Clear();

    const std::vector<HistoryEntry>& AllLines() const { return m_AllLines; }
    const std::vector<HistoryEntry>& SelectedLines() const { return m_SelectedLines; }
    const std::vector<HistoryEntry>& FilteredLines() const { return m_FilteredLines; }

private:
    std::vector<HistoryEntry> m_AllLines;
    std::vector<HistoryEntry> m_SelectedLines;
    std::vector<HistoryEntry> m_FilteredLines;
};
