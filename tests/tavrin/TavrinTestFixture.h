// The game side of a test: a host object with its services, a game desktop
// and the window script package scp\chatwnd.res built in memory.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "hosts/tavrin/game/GameHost.h"
#include "hosts/tavrin/plexar/XDesktop.h"
#include "hosts/tavrin/plexar/XItemContainer.h"

constexpr std::uint64_t kOwnId = 0x1122334455667788ull;
constexpr const char* kScriptPath = "scp\\chatwnd.res";

// Window 101 with its 13 children (0..10 buttons, 11 and 12 edits), the
// chat pane 206 with its view, the floating notice 209 (300 × 200 at
// 0,100), the announcement bar 212, the consignment browser 213 (a list and five
// buttons), and the
// windows 201 (buttons 0..9, 11, 12 and the view 10), 202 (six buttons), 203 (scroll bar, six check boxes, four
// buttons), 205, 207, 208, 210, 211 and 592.
std::unique_ptr<ResPackage> MakeChatPackage();

// Bytes of a text given in UTF-8, as GBK.
std::string G(const char8_t* utf8);

// Item `item` of a line of a chat container as a T; null when the line has no
// such item or it is of another kind, so that a test reports and goes on.
template <class T = XItem>
T* ItemAt(const XItemContainer& c, int line, std::size_t item) {
    const auto& items = c.GetLine(line);
    return item < items.size() ? dynamic_cast<T*>(items[item].get()) : nullptr;
}

class TavrinHostTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // The UI events posted or fired with that number, in order.
    std::vector<UiEventRecord> UiEvents(int event) const;

    GameHost host;  // declared first: outlives the desktop's windows
    std::unique_ptr<XDesktop> desktop;
};
