// The chat bubble over a character: the set lives in the character's bubble
// slot and holds its newest bubble, a box of chat items that goes after 15
// seconds or when the next line replaces it. The game draws it every frame
// at the character's head.
#pragma once

#include <memory>
#include <vector>

#include "hosts/tavrin/game/ChatBubble.h"
#include "hosts/tavrin/plexar/XItemContainer.h"
#include "hosts/tavrin/plexar/XTimeAxis.h"

constexpr int kBubbleWidth = 100;
constexpr int kBubbleHalfWidth = kBubbleWidth / 2;
constexpr std::uint32_t kBubbleLifeMs = 15000;
constexpr int kBubbleAlpha = 80;
const WPixel kBubbleBackColor{0, 0, 0};

class BubbleBox : public XItemContainer {
public:
    // Lines wrap at the bubble's width.
    int GetMaxValidWidth() override { return kBubbleWidth; }
    void OnEraseBkgnd(XCanvas& canvas) override;
    // Height of the lines it holds.
    int GetMaxHeight() const;
};

class BubbleSet : public XItemContainer, public IChatBubble, public ITimerSink {
public:
    ~BubbleSet() override;
    int HasBubbles() override { return m_Bubbles.empty() ? 0 : 1; }
    void Draw(XCanvas& canvas, int x, int y, const char* name, const WPixel* nameColor,
              ITTFont* font) override;
    // Deletes the set; the slot that held it must be cleared by the caller.
    void ReleaseSet() override;
    void Release() override { ReleaseSet(); }
    void OnTimer(int id) override;

    // Replaces the bubble with a new, empty one for 15 s; returns 1.
    int AddBubble();
    BubbleBox* GetNewest() const;
    // Stands the newest bubble on the last anchor point, centred.
    void PositionNewest();
    void ClearAll();

private:
    struct Bubble {
        std::unique_ptr<BubbleBox> box;
        int timerId;
    };
    // The game desktop's time axis; looked up at each use, since the set
    // may outlive the desktop.
    static XTimeAxis* TimeAxis();

    std::vector<Bubble> m_Bubbles;
    int m_LastX = 0;
    int m_LastY = 0;
    int m_NameWidth = 0;
    int m_NextTimerId = 0;
};
