// The 80 face images of the chat markup ("#N") and their animation frames.
#pragma once

#include <array>
#include <string>

#include "hosts/tavrin/plexar/XImage.h"

constexpr int kFaceCount = 80;

class FaceImageTable {
public:
    FaceImageTable() = default;
    FaceImageTable(const FaceImageTable&) = delete;
    FaceImageTable& operator=(const FaceImageTable&) = delete;
    ~FaceImageTable();

    // Loads "face\<name>.tga" for every face; a missing file leaves null.
    void Load();
    // Face n; outside 0..79 face 0.
    IBitmap Get(int n) const;
    // Face n has an image of its own (0..79 only).
    bool IsLoaded(int n) const {
        return n >= 0 && n < kFaceCount && m_Images[static_cast<std::size_t>(n)];
    }
    int GetFrame(int n) const;
    // Frames of a strip of square frames; at least one, also for a strip
    // narrower than it is high.
    static int FrameCount(IBitmap bitmap);
    void AdvanceFrames();
    // The face's name (GBK), "" outside 0..79.
    static const std::string& Name(int n);
    // The image's path (GBK, Windows form).
    static std::string Path(int n);

private:
    void FreeAll();
    std::array<IBitmap, kFaceCount> m_Images{};  // owned, freed through the loader
    std::array<int, kFaceCount> m_Frames{};
};
