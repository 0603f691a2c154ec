// The chat window with its panes loaded, a private tab, files under a
// scratch program folder and the word filter empty.
#pragma once


#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <thread>

#include "ScratchProgramFolder.h"
#include "OndiseFixture.h"
#include "hosts/ondise/controls/KqMessageBox.h"
#include "win32/CodePage.h"
#include "win32/Files.h"

// Failures show texts, not bytes.
inline void PrintTo(const CString& text, std::ostream* os) {
    *os << plat::WideToUtf8(text.View());
}

namespace ondise_test {

class ChatWindowFixture : public OndiseFixture {
protected:
    void SetUp() override {
        m_folder = m_scratch.Enter("chatwin");
        ASSERT_FALSE(m_folder.empty());
        std::filesystem::create_directories(m_folder / "Emotions" / "EmotionsImage");
        std::filesystem::create_directories(m_folder / "Emotions" / "GiftImage");
        std::filesystem::create_directories(m_folder / "Emotions" / "winks");
        OndiseFixture::SetUp();
        m_roomData.SetAppPath(u"C:\\Host");
        m_roomData.SetUserPath(u"C:\\Host\\users\\me");
        m_roomData.GetRoomInfo()->SetRoomState(kRoomStateGiftsAllowed, 1);
        m_roomData.GetRoomInfo()->SetRoomState(kRoomStatePublicChatAllowed, 1);
        for (CChatContentDlg* pane : {&Dialog().PublicPane(), &Dialog().PrivatePane()}) Load(*pane);
        kq::ClearMessageBoxes();
        m_sink.Clear();
    }
    void TearDown() override {
        OndiseFixture::TearDown();
        m_scratch.Leave();
    }

    static void Load(CChatContentDlg& view) {
        if (!view.IsLoaded()) view.FireDocumentComplete(view.ResourceUrl());
    }
    static std::u16string Html(CChatContentDlg& view) {
        plat::HtmlDocument& doc = view.GetBrowser()->Document();
        return doc.InnerHtml(doc.GetElementById(u"OUR_MSG"));
    }
    static bool Shows(CChatContentDlg& view, std::u16string_view text) {
        return Html(view).find(text) != std::u16string::npos;
    }
    // Tab 0 and a private tab with the peer; returns the tab's view.
    CChatContentDlg& OpenPeerTab(INT64 peer = kPeerId) {
        auto& pages = Dialog().TabPages();
        if (pages.empty()) pages.push_back(std::make_unique<STRU_TAB_PAGE>());
        auto page = std::make_unique<STRU_TAB_PAGE>();
        page->i64UserID = peer;
        page->pView = std::make_unique<CChatContentDlg>();
        page->pView->Create(Dialog().GetSafeHwnd());
        Load(*page->pView);
        CChatContentDlg& view = *page->pView;
        pages.push_back(std::move(page));
        CFkTabCtrl& strip = Dialog().TabStrip();
        while (strip.GetItemCount() < static_cast<int>(pages.size()))
            strip.InsertItem(strip.GetItemCount(), STRU_TAB_ITEM{u"tab", 0});
        if (strip.GetCurSel() < 0) strip.SetCurSel(0);
        return view;
    }
    void WriteFile(const std::string& relative, const std::string& bytes) {
        std::filesystem::create_directories((m_folder / relative).parent_path());
        std::ofstream(m_folder / relative, std::ios::binary) << bytes;
    }
    std::vector<SENT_BLOCK> SentWithId(WORD id) const { return m_sink.BlocksWithId(id); }
    LRESULT Send(UINT msg, WPARAM wParam = 0, LPARAM lParam = 0) {
        return ::SendMessageW(Dialog().GetSafeHwnd(), msg, wParam, lParam);
    }
    // A click on one of the window's buttons, as its BN_CLICKED.
    void Click(UINT id) { Send(WM_COMMAND, id, 0); }
    // The use reports sent, each as code * 10 + value.
    std::vector<int> ReportCodes() const {
        std::vector<int> codes;
        for (const auto& b : SentWithId(MSG_CLICK_REPORT)) {
            const auto& r = std::get<STRU_CLICK_REPORT>(b.payload);
            codes.push_back(r.nCode * 10 + r.nValue);
        }
        return codes;
    }
    // Pumps the window's messages until done() holds, for at most two
    // seconds of real time: the look-alike worker runs on its own thread.
    template <class Done>
    bool PumpUntil(Done done) {
        using namespace std::chrono_literals;
        const auto end = std::chrono::steady_clock::now() + 2s;
        while (std::chrono::steady_clock::now() < end) {
            plat::PumpMessages();
            if (done()) return true;
            std::this_thread::sleep_for(2ms);
        }
        return false;
    }

    std::filesystem::path m_folder;
    ScratchProgramFolder m_scratch;
};

}  // namespace ondise_test
