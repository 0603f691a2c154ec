// Takes consignment-list pages (game event 173) to the consignment browser.
#pragma once

#include "tavrin/GameEventDelegate.h"

constexpr int kConsignMaxCount = 20;
constexpr int kConsignMaxTotal = 1000;
constexpr int kSystemMessageKind = 30;

class ConsignObserver : public GameEventDelegate {
public:
    bool Init();
    void Release();
    void OnConsignList(const void* data, int length, int extra);
};
