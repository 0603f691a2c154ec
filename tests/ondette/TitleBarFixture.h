// What the title bar and room link bar tests share: a program folder with
// skin pictures, a room data manager with a room, and a stand-in chat window
// that records the messages its title bar sends it.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

#include "gdi/Gdi.h"
#include "hosts/ondise/RoomDataMgr.h"
#include "mfc/Menu.h"
#include "mfc/Wnd.h"
#include "ondise/RoomData.h"
#include "tests/ondise/ScratchProgramFolder.h"
#include "win32/Cursor.h"
#include "win32/Window.h"

namespace ondette_test {

constexpr COLORREF kLeftSlice = 0x0000FF;
constexpr COLORREF kMiddleSlice = 0x00FF00;
constexpr COLORREF kRightSlice = 0xFF0000;

struct OWNER_MESSAGE {
    UINT msg;
    WPARAM wParam;
    LPARAM lParam;
};

// The chat window as its title bar and link bar see it.
class OwnerWindow : public CWnd {
public:
    std::vector<OWNER_MESSAGE> messages;

    void Create(int width, int height) {
        CreateEx(0, u"OndetteChatWindow", u"", WS_POPUP | WS_VISIBLE, RECT{0, 0, width, height},
                 nullptr, 0);
    }

protected:
    BOOL OnWndMsg(UINT msg, WPARAM wParam, LPARAM lParam, LRESULT* result) override {
        if (msg < WM_USER) return CWnd::OnWndMsg(msg, wParam, lParam, result);
        messages.push_back({msg, wParam, lParam});
        *result = 0;
        return TRUE;
    }
};

class TitleBarFixture : public ::testing::Test {
protected:
    void SetUp() override {
        plat::ResetWindows();
        plat::ResetCursor();
        plat::ClearShownMenus();
        plat::ClearTexts();
        m_folder = m_scratch.Enter("ondette_title");
        std::filesystem::create_directories(m_folder / "skin");
        m_roomData.SetAppPath(u"C:\\Host");
        CRoomInfo& room = *m_roomData.GetRoomInfo();
        room.SetRoomID(88);
        room.SetFunName(u"星光大厅");
        room.SetHallName(u"一号大厅");
        room.SetRoomTopic(STRU_ROOM_SETTING_INFO{u"今晚八点", u"欢迎"});
        g_pRoomDataMgr = &m_roomData;
    }
    void TearDown() override {
        g_pRoomDataMgr = nullptr;
        plat::ResetWindows();
        plat::ResetCursor();
        m_scratch.Leave();
    }

    // A skin picture whose left 4, middle and right 4 columns have their own colours.
    void WriteSlicedSkin(const char* name, int width, int height) {
        plat::Bitmap bmp;
        bmp.width = width;
        bmp.height = height;
        bmp.pixels.resize(static_cast<std::size_t>(width) * height);
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                bmp.pixels[y * width + x] =
                    x < 4 ? kLeftSlice : (x >= width - 4 ? kRightSlice : kMiddleSlice);
        ASSERT_TRUE(plat::SavePng(bmp, (m_folder / "skin" / name).string()));
    }

    ondise_test::ScratchProgramFolder m_scratch;
    std::filesystem::path m_folder;
    CRoomDataMgr m_roomData;
    OwnerWindow m_owner;
};

}  // namespace ondette_test
