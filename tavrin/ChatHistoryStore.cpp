/*
 * Keeps chat lines in order of arrival and builds two views by copying the matching entries, so a
 * view does not show later lines until its filter runs again. FilterChannel and FilterChannels
 * share one view and replace each other's result; the world, private and system selection has its
 * own.
 */
#include "tavrin/ChatHistoryStore.h"

#include <algorithm>

#include "tavrin/ChatLineInfo.h"

// No line is dropped before Clear, and the result is 1 whatever the text or channel.
int ChatHistoryStore::Append(std::string text, int channel) {
    m_AllLines.push_back({channel, std::move(text)});
    return 1;
}

int ChatHistoryStore::FilterChannel(int channel) {
    m_FilteredLines.clear();
    for (const HistoryEntry& e : m_AllLines) {
        if (e.channel == channel) m_FilteredLines.push_back(e);
    }
    return static_cast<int>(m_FilteredLines.size());
}

int ChatHistoryStore::FilterChannels(const std::vector<int>& channels) {
    if (channels.empty()) return -1;
    m_FilteredLines.clear();
    for (const HistoryEntry& e : m_AllLines) {
        if (std::find(channels.begin(), channels.end(), e.channel) != channels.end()) {
            m_FilteredLines.push_back(e);
        }
    }
    return static_cast<int>(m_FilteredLines.size());
}

int ChatHistoryStore::FilterWorldPrivateSystem() {
    m_SelectedLines.clear();
    for (const HistoryEntry& e : m_AllLines) {
        if (e.channel == kChannelWorld || e.channel == kChannelPrivate ||
            e.channel == kChannelSystem) {
            m_SelectedLines.push_back(e);
        }
    }
    return static_cast<int>(m_SelectedLines.size());
}

void ChatHistoryStore::Clear() {
    m_AllLines.clear();
    m_SelectedLines.clear();
    m_FilteredLines.clear();
}
