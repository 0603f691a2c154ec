// A scratch program folder with an emotion catalogue written per test, the
// page pictures in the image manager, GIF files for the preview and a host
// window that owns the popup.
#pragma once

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "hosts/merrowin/orrinet/FileUtility.h"
#include "hosts/merrowin/veskel/SkinImageManager.h"
#include "merrowin/ChatEmotionSelector.h"
#include "merrowin/EmotionConfig.h"
#include "merrowin/EmotionSelectorResource.h"
#include "tests/platform/PictureFixtures.h"
#include "win32/Clock.h"
#include "win32/CodePage.h"
#include "win32/Files.h"

namespace selector_test {

// One catalogue page: its pageIndex and how many emotions it holds. Emotion
// indices are pageIndex × 100 + position, codes "/e<index>", names
// "表情<index>", images "p<pageIndex>\<index>.gif".
struct PageSpec {
    int pageIndex;
    int emotions;
};

inline std::string Utf8Name(int index) {
    return "表情" + std::to_string(index);
}
inline std::string GbkName(int index) {
    return plat::gbk(u8"表情") + std::to_string(index);
}
inline std::string CodeOf(int index) {
    return "/e" + std::to_string(index);
}
inline int IndexOf(int pageIndex, int position) {
    return pageIndex * 100 + position;
}

// A GIF of palette-indexed frames (at most four colours), each shown for
// delayCentiseconds; transparent is a palette index or -1.
inline std::string EncodeGif(int width, int height, const std::vector<COLORREF>& palette,
                             const std::vector<std::vector<std::uint8_t>>& frames,
                             int delayCentiseconds = 10, int transparent = -1) {
    std::vector<GifColorType> colours(4, GifColorType{0, 0, 0});
    for (std::size_t i = 0; i < palette.size() && i < colours.size(); ++i)
        colours[i] = {GetRValue(palette[i]), GetGValue(palette[i]), GetBValue(palette[i])};
    std::vector<fixtures::GifImage> images;
    for (const auto& frame : frames)
        images.push_back({0, 0, width, height, false, DISPOSAL_UNSPECIFIED,
                          transparent >= 0 ? transparent : NO_TRANSPARENT_COLOR, delayCentiseconds,
                          frame});
    return fixtures::EncodeGif(width, height, colours, images);
}

inline LPARAM Point(int x, int y) {
    return MAKELPARAM(static_cast<WORD>(x), static_cast<WORD>(y));
}
// The mouse as a person moves it, in the window's client pixels.
inline void Move(CWnd& window, int x, int y) {
    plat::DeliverInput(window.GetSafeHwnd(), WM_MOUSEMOVE, 0, Point(x, y));
}
inline void Click(CWnd& window, int x, int y) {
    plat::DeliverInput(window.GetSafeHwnd(), WM_LBUTTONDOWN, 1, Point(x, y));
}
// A point inside a cell.
inline int CellX(int cell) {
    return (cell % 11) * 23 + 12;
}
inline int CellY(int cell) {
    return (cell / 11) * 23 + 12;
}

class SelectorFixture : public ::testing::Test {
protected:
    static constexpr COLORREF kPagePixel = RGB(10, 20, 30);
    static constexpr int kGifSide = 20;

    void SetUp() override {
        std::string pattern = (std::filesystem::temp_directory_path() / "selectorXXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        m_folder = pattern;
        m_oldRoot = plat::FileRoot();
        plat::SetFileRoot(m_folder.string());
        plat::ResetWindows();
        plat::ResetClock();
        CSkinImageManager::getSingleton().RemoveAll();
        CEmotionSelectorResources::ClearHistory();
        RECT area{0, 0, 800, 600};
        ASSERT_TRUE(
            m_host.CreateEx(0, u"CasualGameHost", u"", WS_POPUP | WS_VISIBLE, area, nullptr, 0));
    }
    void TearDown() override {
        ReleaseSelector();
        m_host.DestroyWindow();
        plat::ResetWindows();
        CSkinImageManager::getSingleton().RemoveAll();
        plat::SetFileRoot(m_oldRoot);
        std::filesystem::remove_all(m_folder);
    }

    void WriteFile(const std::string& relative, const std::string& bytes) {
        const auto path = m_folder / relative;
        std::filesystem::create_directories(path.parent_path());
        std::ofstream(path, std::ios::binary) << bytes;
    }

    // Writes and loads a catalogue of these pages, in this file order, and
    // puts each page's picture in the image manager.
    const CEmotionConfig& Catalogue(const std::vector<PageSpec>& pages) {
        std::string xml = "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<EmotionConfig>\n";
        for (const PageSpec& page : pages) {
            const std::string n = std::to_string(page.pageIndex);
            xml += "<EmotionList pageIndex=\"" + n + "\" pageName=\"页" + n + "\" pagePath=\"page" +
                   n + ".bmp\" tabPath=\"tab" + n + ".bmp\">\n";
            for (int i = 0; i < page.emotions; ++i) {
                const int index = IndexOf(page.pageIndex, i);
                xml += "<Emotion index=\"" + std::to_string(index) + "\" name=\"" +
                       Utf8Name(index) + "\" emotion=\"" + CodeOf(index) + "\" path=\"p" + n +
                       "\\" + std::to_string(index) + ".gif\"/>\n";
            }
            xml += "</EmotionList>\n";
            CSkinImageManager::getSingleton().AddImage("data\\ChatEmotion\\page" + n + ".bmp",
                                                       CxImage(253, 138, kPagePixel));
        }
        xml += "</EmotionConfig>\n";
        return CatalogueFromXml(xml);
    }
    const CEmotionConfig& CatalogueFromXml(const std::string& xml) {
        WriteFile("Emotion.xml", xml);
        m_catalogue = std::make_unique<CEmotionConfig>("Emotion.xml");
        return *m_catalogue;
    }

    // A two-frame GIF (red, then green) at the image path of an emotion.
    void WriteGif(int pageIndex, int index) {
        const std::vector<std::uint8_t> red(kGifSide * kGifSide, 1);
        const std::vector<std::uint8_t> green(kGifSide * kGifSide, 2);
        WriteFile(
            "data/ChatEmotion/p" + std::to_string(pageIndex) + "/" + std::to_string(index) + ".gif",
            EncodeGif(kGifSide, kGifSide, {0, RGB(255, 0, 0), RGB(0, 255, 0), 0}, {red, green}));
    }

    CChatEmotionSelector& MakeSelector(const std::vector<PageSpec>& pages) {
        const CEmotionConfig& catalogue = Catalogue(pages);
        m_selector = new CChatEmotionSelector(catalogue);
        return *m_selector;
    }
    // Releases the selector as the host does; a test whose host already
    // released it calls Forget instead.
    void ReleaseSelector() {
        if (m_selector != nullptr) m_selector->Release();
        m_selector = nullptr;
    }
    void Forget() { m_selector = nullptr; }

    CChatEmotionSelectWnd& Grid(std::size_t position) {
        CChatEmotionSelectWnd* grid = m_selector->GetGrid(position);
        EXPECT_NE(grid, nullptr);
        return *grid;
    }
    std::filesystem::path m_folder;
    std::string m_oldRoot;
    std::unique_ptr<CEmotionConfig> m_catalogue;
    CChatEmotionSelector* m_selector = nullptr;  // released in TearDown unless forgotten
    CWnd m_host;
};

// Records the host's picks; onPick runs inside the callback.
class PickRecorder : public IEmotionSelectListener {
public:
    virtual ~PickRecorder() = default;
    void OnEmotionSelected(int index, const char* code) override {
        picks.emplace_back(index, code != nullptr ? code : "");
        if (onPick) onPick();
    }
    std::vector<std::pair<int, std::string>> picks;
    std::function<void()> onPick;
};

}  // namespace selector_test
