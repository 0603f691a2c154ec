// The history viewer (window 201). Its pages and export come with a later
// change; here it is created, movable and given the record set.
#pragma once

#include "hosts/tavrin/plexar/CPlexarHelper.h"
#include "hosts/tavrin/plexar/XMainWnd.h"

class ChatRecordSet;

constexpr int kHistoryWndId = 201;

class ChatHistoryWnd : public XMainWnd {
public:
    void Create(CPlexarHelper* helper, XWindow* parent, IResObject* res, int id);
    // The record set is the chat window's and lives as long as it.
    void SetRecordSet(ChatRecordSet* set) { m_RecordSet = set; }
    ChatRecordSet* GetRecordSet() const { return m_RecordSet; }

private:
    ChatRecordSet* m_RecordSet = nullptr;
};
