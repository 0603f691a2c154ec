// A window of item lines. It owns the items added to it; a container with a
// capacity refuses items once it holds that many.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "hosts/tavrin/plexar/XItem.h"
#include "hosts/tavrin/plexar/XWindow.h"

class XItemContainer : public XWindow {
public:
    int GetWindowType() override { return static_cast<int>(XWindowKind::ItemContainer); }
    void OnDraw(XCanvas& canvas) override;

    // Removes the first count lines.
    virtual void DeleteLines(int count);
    virtual void Clear();
    virtual void NewLine();
    // Takes ownership of item when it returns true; on false the caller
    // keeps it. newLine starts a new line; the last two arguments are the
    // alignment and spacing of the original library and are only kept.
    virtual bool AddItem(XItem* item, int newLine, int align, int spacing);
    virtual void BringToTopLine(int line);
    virtual int GetMaxValidWidth();

    void SetCapacity(std::size_t items) { m_Capacity = items; }
    int GetLineCount() const { return static_cast<int>(m_Lines.size()); }
    int GetLineWidth(int line) const;
    int GetLastLineWidth() const;
    int GetTopLine() const { return m_TopLine; }
    // The items of a line, for drawing and for those who read the lines.
    const std::vector<std::unique_ptr<XItem>>& GetLine(int line) const;
    // The text a person reads on a line.
    std::string GetLineText(int line) const;
    std::size_t ItemCount() const;

private:
    std::vector<std::vector<std::unique_ptr<XItem>>> m_Lines;
    std::size_t m_Capacity = static_cast<std::size_t>(-1);
    std::size_t m_ItemCount = 0;  // kept, so that adding stays constant-time
    int m_TopLine = 0;
};
