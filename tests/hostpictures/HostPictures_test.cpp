// Every picture hosts/README.md lists is written by its host's session, and
// the texts shown in it hold drawn glyphs: a window whose text is missing fails;
// and a skin picture of the game shows where its window puts it.
#include <gtest/gtest.h>

#include <stdlib.h>  // mkdtemp

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "gdi/Picture.h"

namespace {

struct Listed {
    std::string file;
    std::string host;
};

// The rows of the pictures table: | `name.png` | host | window |
std::vector<Listed> ListedPictures() {
    std::ifstream readme(std::string(CHAT_SOURCE_DIR) + "/hosts/README.md");
    std::vector<Listed> out;
    const std::regex row(R"(^\| `([A-Za-z0-9_.-]+\.png)` \| ([a-z]+) \|)");
    for (std::string line; std::getline(readme, line);) {
        std::smatch m;
        if (std::regex_search(line, m, row)) out.push_back({m[1], m[2]});
    }
    return out;
}

struct TextBox {
    int left = 0, top = 0, right = 0, bottom = 0;
    COLORREF colour = 0;
    std::string text;
};

std::vector<TextBox> ReadTexts(const std::filesystem::path& file) {
    std::ifstream in(file);
    std::vector<TextBox> out;
    for (std::string line; std::getline(in, line);) {
        std::istringstream fields(line);
        TextBox b;
        unsigned colour = 0;
        fields >> b.left >> b.top >> b.right >> b.bottom >> std::hex >> colour;
        std::getline(fields, b.text);
        b.colour = colour;
        if (fields || !b.text.empty()) out.push_back(b);
    }
    return out;
}

int Distance(COLORREF a, COLORREF b) {
    return std::abs(GetRValue(a) - GetRValue(b)) + std::abs(GetGValue(a) - GetGValue(b)) +
           std::abs(GetBValue(a) - GetBValue(b));
}

// Glyphs show in the box: some pixel there is clearly nearer the text's colour
// than the box's most common colour (its background) is.
bool Inked(const plat::Picture& p, const TextBox& b) {
    std::map<COLORREF, int> counts;
    std::vector<COLORREF> cells;
    for (int y = std::max(b.top, 0); y < std::min(b.bottom, p.height); ++y)
        for (int x = std::max(b.left, 0); x < std::min(b.right, p.width); ++x)
            cells.push_back(p.frames[0].pixels[static_cast<std::size_t>(y) * p.width + x]);
    if (cells.empty()) return false;
    for (COLORREF c : cells) ++counts[c];
    COLORREF background = cells[0];
    for (const auto& [c, n] : counts)
        if (n > counts[background]) background = c;
    const int far = Distance(background, b.colour);
    for (COLORREF c : cells)
        if (Distance(c, b.colour) + 90 < far) return true;
    return false;
}

bool HasLetters(const std::string& text) {
    return text.find_first_not_of(" \t") != std::string::npos;
}

// A folder of this run's own: parallel runs share the temporary folder.
std::filesystem::path OwnFolder() {
    std::string folder =
        (std::filesystem::path(::testing::TempDir()) / "host_pictures_XXXXXX").string();
    return ::mkdtemp(folder.data()) ? std::filesystem::path(folder) : std::filesystem::path();
}

// Plays the host's sample session, its pictures saved in out.
bool RunHost(const std::string& host, const std::filesystem::path& out) {
    const std::string command = std::string("\"") + CHAT_BIN_DIR + "/" + host + "_host\" \"" +
                                CHAT_SOURCE_DIR + "/samples/" + host + "\" \"" + out.string() +
                                "\" > /dev/null";
    return std::system(command.c_str()) == 0;
}

bool ReadPictureFile(const std::filesystem::path& file, plat::Picture& out) {
    std::ifstream in(file, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), {});
    return in && plat::ReadPicture(bytes, plat::PictureLimits{}, out);
}

TEST(HostPictures, EveryListedPictureIsWrittenWithItsTextsDrawn) {
    const std::vector<Listed> listed = ListedPictures();
    ASSERT_GE(listed.size(), 4u);
    const std::filesystem::path out = OwnFolder();
    ASSERT_FALSE(out.empty());
    std::map<std::string, bool> ran;
    for (const Listed& l : listed) {
        SCOPED_TRACE(l.file);
        if (!ran[l.host]) {
            ran[l.host] = true;
            ASSERT_TRUE(RunHost(l.host, out));
        }
        plat::Picture picture;
        ASSERT_TRUE(ReadPictureFile(out / l.file, picture)) << "not written";
        int boxes = 0;
        for (const TextBox& b : ReadTexts(out / (l.file + ".texts"))) {
            if (!HasLetters(b.text)) continue;
            ++boxes;
            if (!Inked(picture, b))
                ADD_FAILURE() << "no glyphs in the box of \"" << b.text << "\" at " << b.left << ","
                              << b.top;
        }
        // The older emotion picker shows a single caption; the rest lie below it.
        EXPECT_GE(boxes, 1);
    }
    // A failed run leaves its pictures to look at.
    std::error_code ignored;
    if (!HasFailure()) std::filesystem::remove_all(out, ignored);
}

// The game's copy button shows its skin picture where the sample window
// package puts the button: the chat window at (0, 560) on the desktop, the
// button at (60, 0) in it. The announcement bar at the desktop's top-left
// corner keeps the picture's origin at the desktop's.
TEST(HostPictures, GameSkinIsDrawnInsideTheCopyButton) {
    constexpr int kCopyLeft = 60, kCopyTop = 560;
    plat::Picture skin;
    ASSERT_TRUE(ReadPictureFile(
        std::filesystem::path(CHAT_SOURCE_DIR) / "samples/tavrin/chat/main/btn_copy_u.tga", skin));
    const std::filesystem::path out = OwnFolder();
    ASSERT_FALSE(out.empty());
    ASSERT_TRUE(RunHost("tavrin", out));
    plat::Picture shown;
    ASSERT_TRUE(ReadPictureFile(out / "tavrin-chat.png", shown));
    ASSERT_GE(shown.width, kCopyLeft + skin.width);
    ASSERT_GE(shown.height, kCopyTop + skin.height);
    int opaque = 0;
    for (int y = 0; y < skin.height; ++y)
        for (int x = 0; x < skin.width; ++x) {
            const std::size_t at = static_cast<std::size_t>(y) * skin.width + x;
            if (skin.frames[0].alpha[at] != 255) continue;
            ++opaque;
            const std::size_t there =
                static_cast<std::size_t>(kCopyTop + y) * shown.width + kCopyLeft + x;
            ASSERT_EQ(shown.frames[0].pixels[there], skin.frames[0].pixels[at]) << x << "," << y;
        }
    EXPECT_GT(opaque, skin.width * skin.height / 2);
    std::error_code ignored;
    if (!HasFailure()) std::filesystem::remove_all(out, ignored);
}

}  // namespace
