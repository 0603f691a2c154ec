// The history viewer (window 201). Its pages and export come with a later
// change; here it is created, movable, given the record set and the lines
// to show, and closes when it loses activation.
#pragma once

#include <cstdint>
#include <vector>

#include "hosts/tavrin/plexar/CPlexarHelper.h"
#include "hosts/tavrin/plexar/XMainWnd.h"
#include "tavrin/ChatHistoryStore.h"

class ChatRecordSet;

constexpr int kHistoryWndId = 201;

class ChatHistoryWnd : public XMainWnd {
public:
    void Create(CPlexarHelper* helper, XWindow* parent, IResObject* res, int id);
    // The record set is the chat window's and lives as long as it.
    void SetRecordSet(ChatRecordSet* set) { m_RecordSet = set; }
    ChatRecordSet* GetRecordSet() const { return m_RecordSet; }
    void OnActivate(int active) override;
    // The lines to page through; the viewer keeps its own copy.
    void ShowList(std::vector<HistoryEntry> lines) { m_Lines = std::move(lines); }
    const std::vector<HistoryEntry>& Lines() const { return m_Lines; }
    std::uint32_t LastDeactivateTick() const { return m_LastDeactivate; }

private:
    ChatRecordSet* m_RecordSet = nullptr;
    std::vector<HistoryEntry> m_Lines;
    std::uint32_t m_LastDeactivate = 0;
};
