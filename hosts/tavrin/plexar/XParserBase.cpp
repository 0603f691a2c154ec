/*
 * Wraps a line in a new XItemText and offers it to the container, deleting the item here if it is
 * refused.
 */
#include "hosts/tavrin/plexar/XParserBase.h"

int XParserBase::ParseLine(const char* line) {
    if (!m_Container || !line) return 0;
    auto* item = new XItemText;
    item->SetText(line);
    item->SetFont(XFontCreate::CreateFontA("default", 12, 0, 0, 0, 0, 0x80));
    if (m_Container->AddItem(item, 1, 0, 2)) return 1;
    delete item;
    return 0;
}
