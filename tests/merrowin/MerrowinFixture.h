// A scratch program folder for the casual-game module: the emotion catalogue
// with its GIF files, a keyword list, the clock at a known time, no windows
// and no message boxes left from an earlier test.
#pragma once

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "hosts/merrowin/mfc/Afx.h"
#include "hosts/merrowin/orrinet/FileUtility.h"
#include "hosts/merrowin/veskel/SkinRichEdit.h"
#include "merrowin/EmotionConfig.h"
#include "merrowin/KeyWordFilter.h"
#include "tests/platform/PictureFixtures.h"
#include "win32/Clock.h"
#include "win32/CodePage.h"
#include "win32/Files.h"
#include "win32/Window.h"

namespace merrowin_test {

// Emotions of the test catalogue: "/a" is a prefix of "/ab"; 70 lies beyond
// the chat range 0..65; the horn and blessing codes serve the icon runs.
inline constexpr char8_t kCatalogue[] =
    u8R"(<?xml version="1.0" encoding="UTF-8"?>
<EmotionConfig pageCount="2" emotionCount="14">
  <EmotionList pageIndex="0" pageName="常用" pagePath="page0.png" tabPath="tab0.png" indexBegin="0" indexEnd="65">
    <Emotion index="2" name="ab" emotion="/ab" path="ab.gif"/>
    <Emotion index="1" name="a" emotion="/a" path="a.gif"/>
    <Emotion index="12" name="笑" emotion="/笑" path="smile.gif"/>
    <Emotion index="70" name="哭" emotion="/哭" path="cry.gif"/>
  </EmotionList>
  <EmotionList pageIndex="1" pageName="道具" pagePath="page1.png" tabPath="tab1.png">
    <Emotion index="100" name="小喇叭" emotion="/小喇叭" path="horn_small.gif"/>
    <Emotion index="101" name="大喇叭" emotion="/大喇叭" path="horn_big.gif"/>
    <Emotion index="102" name="元宝喇叭" emotion="/元宝喇叭" path="horn_ingot.gif"/>
    <Emotion index="110" emotion="/生日祝福" path="bless1.gif"/>
    <Emotion index="111" emotion="/婚庆祝福" path="bless2.gif"/>
    <Emotion index="112" emotion="/爱情祝福" path="bless3.gif"/>
    <Emotion index="113" emotion="/温馨祝福" path="bless4.gif"/>
    <Emotion index="114" emotion="/十一祝福" path="bless5.gif"/>
    <Emotion index="115" emotion="/中秋祝福" path="bless6.gif"/>
  </EmotionList>
</EmotionConfig>
)";

inline std::string Utf8(std::string_view gbkText) {
    return plat::WideToUtf8(plat::GbkToWide(gbkText));
}

// One line of the rich edit in a compact form: T#rrggbb:text for text runs
// (colour as 0xBBGGRR hex), L<target>:label for links, G:file for GIFs,
// I:WxH for images; runs are joined by "|". Texts come out as UTF-8.
inline std::string Describe(const SkinLine& line) {
    std::string out;
    for (const SkinRun& run : line.runs) {
        if (!out.empty()) out += "|";
        char colour[16];
        std::snprintf(colour, sizeof colour, "%06x", static_cast<unsigned>(run.colour));
        switch (run.kind) {
            case SkinRun::Kind::Text:
                out += "T#" + std::string(colour) + ":" + Utf8(run.text);
                break;
            case SkinRun::Kind::Link:
                out += "L" + Utf8(run.target) + ":" + Utf8(run.text);
                break;
            case SkinRun::Kind::Gif: {
                const auto slash = run.path.find_last_of('\\');
                out += "G:" + run.path.substr(slash == std::string::npos ? 0 : slash + 1);
                break;
            }
            case SkinRun::Kind::Image:
                out += "I:" + run.path;
                break;
            case SkinRun::Kind::Rtf:
                out += "R:" + Utf8(run.text);
                break;
        }
    }
    return out;
}

// Every written line but the empty one being written.
inline std::vector<std::string> DescribeLines(const CSkinRichEdit& edit) {
    std::vector<std::string> lines;
    for (const SkinLine& line : edit.Lines()) lines.push_back(Describe(line));
    if (!lines.empty() && lines.back().empty()) lines.pop_back();
    return lines;
}

// A readable GIF of one red pixel, as the chat view's objects need.
inline std::string OnePixelGif() {
    return fixtures::EncodeGif(
        1, 1, {{0, 0, 0}, {250, 0, 0}},
        {fixtures::GifImage{
            0, 0, 1, 1, false, DISPOSAL_UNSPECIFIED, NO_TRANSPARENT_COLOR, 0, {1}}});
}

class MerrowinFixture : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (std::filesystem::temp_directory_path() / "merrowinXXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        m_folder = pattern;
        m_oldRoot = plat::FileRoot();
        plat::SetFileRoot(m_folder.string());
        plat::SetProgramPath(u"C:\\Host\\host.exe");
        FileUtility::SetCurrentWorkingDirectory("");
        plat::ResetWindows();
        plat::ResetClock();
        SYSTEMTIME now;
        now.wYear = 2024;
        now.wMonth = 5;
        now.wDay = 6;
        now.wHour = 9;
        now.wMinute = 5;
        now.wSecond = 7;
        plat::SetLocalTime(now);
        WriteFile("data/ChatEmotion/Emotion.xml",
                  std::string(reinterpret_cast<const char*>(kCatalogue)));
        // Each emotion a one-pixel GIF: the chat view reads its objects.
        const std::string dot = OnePixelGif();
        for (const char* gif : {"a", "ab", "smile", "cry", "horn_small", "horn_big", "horn_ingot",
                                "bless1", "bless2", "bless3", "bless4", "bless5", "bless6"})
            WriteFile(std::string("data/ChatEmotion/") + gif + ".gif", dot);
        WriteFile("Config/SensitiveWord.dat", plat::gbk(u8"badword\n坏蛋\n"));
        afx::ClearMessageBoxes();
    }

    void TearDown() override {
        plat::ResetWindows();
        plat::ResetClock();
        plat::SetFileRoot(m_oldRoot);
        std::filesystem::remove_all(m_folder);
    }

    void WriteFile(const std::string& relative, const std::string& bytes) {
        const auto path = m_folder / relative;
        std::filesystem::create_directories(path.parent_path());
        std::ofstream(path, std::ios::binary) << bytes;
    }

    static std::string CataloguePath() { return GetEmotionFolder() + "Emotion.xml"; }

    std::filesystem::path m_folder;
    std::string m_oldRoot;
};

}  // namespace merrowin_test
