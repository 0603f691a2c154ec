/*
 * Loads the face pictures and keeps a running animation frame for each. Load fills the images and
 * resets the frames, AdvanceFrames moves each loaded face one step, and Get and GetFrame together
 * tell a painter what to show. The table owns the images and releases them before a reload and on
 * destruction.
 */
#include "tavrin/FaceImageTable.h"

#include <algorithm>
#include <vector>

#include "platform/win32/CodePage.h"

namespace {

// The position is the face number and the text is the file name: entry 67 is named "5", so face 67
// loads "face\5.tga" while face 5 loads another file. Reordering changes what "#N" shows.
const char8_t* const kFaceNames[kFaceCount] = {
    u8"放心", u8"死了",   u8"高兴",     u8"汗",     u8"再见",   u8"微笑", u8"呆",     u8"大怒",
    u8"兴奋", u8"疑惑",   u8"天真",     u8"英雄",   u8"吃",     u8"哭",   u8"着急",   u8"酷",
    u8"害羞", u8"小鸡",   u8"生气",     u8"贪婪",   u8"大哭",   u8"支持", u8"暴笑",   u8"打人",
    u8"做操", u8"变脸",   u8"瞌睡",     u8"拜一拜", u8"是吗",   u8"偷笑", u8"大笑",   u8"友好",
    u8"情书", u8"点子",   u8"食物",     u8"太阳",   u8"月亮",   u8"鬼",   u8"酒",     u8"逊",
    u8"礼物", u8"亲",     u8"金子",     u8"女生",   u8"男生",   u8"情人", u8"电话",   u8"问号",
    u8"好",   u8"感叹号", u8"红药",     u8"蓝药",   u8"晕",     u8"新鲜", u8"Yorlan", u8"花",
    u8"便便", u8"QQ",     u8"心",       u8"爽",     u8"去哪里", u8"等我", u8"几级",   u8"组我",
    u8"GO",   u8"平安符", u8"我喜欢你", u8"5",      u8"笨",     u8"雪",   u8"心碎",   u8"伞",
    u8"醒目", u8"狗",     u8"猪",       u8"信",     u8"雨",     u8"骷髅", u8"白痴",   u8"寒"};

}  // namespace

FaceImageTable::~FaceImageTable() {
    FreeAll();
}

void FaceImageTable::FreeAll() {
    for (IBitmap& b : m_Images) {
        CImageLoader::FreeImage(b);
        // Set to null so that a later FreeAll, from Load or the destructor, does not free the same
        // image twice.
        b = nullptr;
    }
}

void FaceImageTable::Load() {
    FreeAll();
    CImageLoaderEx loader;
    for (int n = 0; n < kFaceCount; ++n) {
        IBitmap b = loader.LoadImageA(Path(n).c_str());
        // Frames are width / height: an image without height is no face.
        if (b && b->height <= 0) {
            CImageLoader::FreeImage(b);
            b = nullptr;
        }
        m_Images[static_cast<std::size_t>(n)] = b;
    }
    m_Frames.fill(0);
}

int FaceImageTable::FrameCount(IBitmap b) {
    if (!b || b->height <= 0) return 1;
    // A strip of 160 x 40 has 4 frames. One of 30 x 40 divides to 0 and counts as 1, which keeps
    // AdvanceFrames from taking a remainder by zero.
    return std::max(1, b->width / b->height);
}

IBitmap FaceImageTable::Get(int n) const {
    if (n < 0 || n >= kFaceCount) n = 0;
    return m_Images[static_cast<std::size_t>(n)];
}

int FaceImageTable::GetFrame(int n) const {
    // The same fallback as in Get, so picture and frame belong to the same face.
    if (n < 0 || n >= kFaceCount) n = 0;
    return m_Frames[static_cast<std::size_t>(n)];
}

void FaceImageTable::AdvanceFrames() {
    for (int n = 0; n < kFaceCount; ++n) {
        IBitmap b = m_Images[static_cast<std::size_t>(n)];
        if (!b) continue;
        int& f = m_Frames[static_cast<std::size_t>(n)];
        f = (f + 1) % FrameCount(b);
    }
}

const std::string& FaceImageTable::Name(int n) {
    static const std::vector<std::string> names = [] {
        std::vector<std::string> v;
        for (const char8_t* name : kFaceNames) v.push_back(plat::gbk(name));
        return v;
    }();
    static const std::string kNone;
    if (n < 0 || n >= kFaceCount) return kNone;
    return names[static_cast<std::size_t>(n)];
}

std::string FaceImageTable::Path(int n) {
    return "face\\" + Name(n) + ".tga";
}
