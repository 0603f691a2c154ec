// The control library's drop target for browser views. It takes no drop, so
// that a file dragged onto a view never navigates the page away; it counts
// what it turned down.
#pragma once

#include "hosts/ondise/HostApi.h"
#include "html/DHtmlDialog.h"

class HOST_API CDropTarget : public plat::IDropTarget {
public:
    bool Drop(const std::vector<std::u16string>& files) override;
    int RefusedDrops() const { return m_nRefused; }

private:
    int m_nRefused = 0;
};
