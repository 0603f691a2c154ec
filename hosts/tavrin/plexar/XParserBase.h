// The library's line parser: ParseLine lays a plain line out as one text
// item in the container set with SetItemContainer.
#pragma once

#include "hosts/tavrin/plexar/XItemContainer.h"

class XParserBase {
public:
    XParserBase() = default;
    XParserBase(const XParserBase&) = delete;
    XParserBase& operator=(const XParserBase&) = delete;
    virtual ~XParserBase() = default;
    // Returns 0 when there is no container or it refused the item.
    virtual int ParseLine(const char* line);

    // The container is the caller's; the parser only adds to it.
    void SetItemContainer(XItemContainer* container) { m_Container = container; }
    XItemContainer* GetItemContainer() const { return m_Container; }

protected:
    XItemContainer* m_Container = nullptr;
};
