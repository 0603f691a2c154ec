// The fixture of the chat window's popups: a room data manager whose program
// folder C:\Host is a scratch folder, an owner window that records what the
// popups tell it, and a host that records the blocks they send.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ScratchProgramFolder.h"
#include "hosts/ondise/ChannelModule.h"
#include "hosts/ondise/RoomDataMgr.h"
#include "mfc/ColorDialog.h"
#include "mfc/Wnd.h"
#include "ondise/ItemList.h"
#include "ondise/RoomData.h"
#include "win32/Clock.h"
#include "win32/Files.h"
#include "win32/FontList.h"
#include "win32/Window.h"
#include "ondise/FontInfoDlg.h"
#include "ondise/MsgRecords.h"
#include "richedit/RichEditDocument.h"

namespace ondise_test {

// There is no trailing backslash; WriteFile puts one in when it joins a relative path.
constexpr char16_t kAppPath[] = u"C:\\Host";

// One message the owner heard; a pick or a character format is copied.
struct HEARD {
    UINT msg = 0;
    WPARAM wParam = 0;
    // The file and source are filled for kMsgItemPicked, and the fields from effects to face for
    // kMsgFormatChanged. For other messages they keep these defaults.
    std::u16string file;
    BYTE source = 0;
    DWORD effects = 0;
    LONG height = 0;
    COLORREF color = 0;
    std::u16string face;
};

class RecordingOwner : public CWnd {
public:
    std::vector<HEARD> heard;
    // Gives the message ids in order of arrival, so a test can compare a whole sequence at once.
    std::vector<UINT> Messages() const {
        std::vector<UINT> out;
        for (const HEARD& h : heard) out.push_back(h.msg);
        return out;
    }

protected:
    BOOL OnWndMsg(UINT msg, WPARAM wParam, LPARAM lParam, LRESULT* result) override;
};

class RecordingHost final : public IChannelModuleForDlg {
public:
    // The data pointer is kept as it came and is not owned, so it is fit for comparing but may
    // outlive what it points to. That is why the download fields are copied out.
    struct BLOCK {
        WORD id = 0;
        INT64 from = -1;
        INT64 to = -1;
        void* data = nullptr;
        STRU_CHANNEL_TAG tag;
        // A download request's fields, copied.
        char kind = 0;
        int use = 0;
        int request = 0;
        std::u16string url;
        std::u16string localPath;
    };
    std::vector<BLOCK> blocks;
    void SendToHost(int a, int b, STRU_CHANNEL_MSG* msg) override;
};

class PopupFixture : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Writes a file under the program folder (Windows-form path below C:\Host).
    void WriteFile(const std::u16string& relative, const std::string& bytes);
    // A 1-pixel PNG, enough for an item picture that exists.
    static std::string TinyPng();

    // g_pRoomDataMgr points at this member from SetUp to TearDown.
    CRoomDataMgr m_roomData;
    RecordingOwner m_owner;
    RecordingHost m_host;
    ScratchProgramFolder m_folder;
};



inline BOOL RecordingOwner::OnWndMsg(UINT msg, WPARAM wParam, LPARAM lParam, LRESULT* result) {
    // Messages below WM_USER, such as sizing and showing, go to CWnd so that the owner behaves as
    // a real window. They are not recorded.
    if (msg < WM_USER) return CWnd::OnWndMsg(msg, wParam, lParam, result);
    HEARD h;
    h.msg = msg;
    h.wParam = wParam;
    // lParam is read as a pointer just for the two messages known to carry a structure. If it is
    // null the message is still recorded, with the default fields.
    if (msg == ondise::kMsgItemPicked && lParam) {
        const auto* pick = reinterpret_cast<const STRU_ITEM_PICK*>(lParam);
        h.file = pick->file.Str();
        h.source = pick->source;
    }
    if (msg == CFontInfoDlg::kMsgFormatChanged && lParam) {
        // The structure belongs to the sender, so its values are copied while the message is being
        // handled.
        const auto* cf = reinterpret_cast<const CHARFORMAT2W*>(lParam);
        h.effects = cf->dwEffects;
        h.height = cf->yHeight;
        h.color = cf->crTextColor;
        h.face = cf->szFaceName;
    }
    heard.push_back(h);
    *result = 0;
    return TRUE;
}

inline void RecordingHost::SendToHost(int, int, STRU_CHANNEL_MSG* msg) {
    BLOCK b;
    b.id = msg->wMsgID;
    b.from = msg->i64FromUser;
    b.to = msg->i64ToUser;
    b.data = msg->pData;
    b.tag = msg->ChannelTag;
    // The type behind pData depends on the message id. For id 500 it is read as a download
    // request; for other ids the pointer alone is kept.
    if (msg->wMsgID == 500 && msg->pData) {
        const auto* info = static_cast<const STRU_DOWNLOAD_INFO*>(msg->pData);
        b.kind = info->chKind;
        b.use = info->nUse;
        b.request = info->nRequest;
        b.url = info->strUrl.Str();
        b.localPath = info->strLocalPath.Str();
    }
    blocks.push_back(b);
}

// State left by an earlier test is cleared first. The folder and the manager are ready before the
// owner window exists.
inline void PopupFixture::SetUp() {
    plat::ResetWindows();
    plat::ResetClock();
    plat::ClearColorDialogScript();
    // A fixed list keeps the font tests independent of the fonts installed on the machine.
    plat::SetFontFamilies(std::vector<std::u16string>{u"宋体", u"Arial", u"黑体"});
    m_folder.Enter("ondise-popups-");
    m_roomData.SetAppPath(kAppPath);
    g_pRoomDataMgr = &m_roomData;
    // The owner is visible because a child window counts as visible only while its parents are.
    // Its origin of 0,0 makes its client coordinates equal to screen coordinates.
    m_owner.CreateEx(0, u"Owner", u"", WS_POPUP | WS_VISIBLE, RECT{0, 0, 560, 420}, nullptr, 0);
}

inline void PopupFixture::TearDown() {
    // The windows go while g_pRoomDataMgr is still set, in case they use it as they close; the
    // pointer is cleared after them.
    m_owner.DestroyWindow();
    plat::ResetWindows();
    g_pRoomDataMgr = nullptr;
    plat::SetFontFamilies(std::nullopt);
    plat::ClearColorDialogScript();
    m_folder.Leave();
}

inline void PopupFixture::WriteFile(const std::u16string& relative, const std::string& bytes) {
    const std::u16string path = std::u16string(kAppPath) + u"\\" + relative;
    // The joined path has at least the backslash added above, so rfind always finds one. For
    // "Emotions\a.png" the folder made is C:\Host\Emotions.
    const std::size_t slash = path.rfind(u'\\');
    plat::MakeDirectories(path.substr(0, slash));
    ASSERT_TRUE(plat::WriteWholeFile(path, bytes));
}

inline std::string PopupFixture::TinyPng() {
    static const unsigned char kPng[] = {
        0x89, 0x50, 0x4E, 0x47, 0x0D, 0x0A, 0x1A, 0x0A, 0x00, 0x00, 0x00, 0x0D, 0x49, 0x48,
        0x44, 0x52, 0x00, 0x00, 0x00, 0x01, 0x00, 0x00, 0x00, 0x01, 0x08, 0x06, 0x00, 0x00,
        0x00, 0x1F, 0x15, 0xC4, 0x89, 0x00, 0x00, 0x00, 0x0D, 0x49, 0x44, 0x41, 0x54, 0x78,
        0x9C, 0x63, 0xF8, 0xCF, 0xC0, 0xF0, 0x1F, 0x00, 0x05, 0x00, 0x01, 0xFF, 0x89, 0x99,
        0x3D, 0x1D, 0x00, 0x00, 0x00, 0x00, 0x49, 0x45, 0x4E, 0x44, 0xAE, 0x42, 0x60, 0x82};
    // The length is passed because the bytes contain zeros; a copy that stopped at the first zero
    // would hold 8 bytes.
    return std::string(reinterpret_cast<const char*>(kPng), sizeof(kPng));
}

}  // namespace ondise_test
