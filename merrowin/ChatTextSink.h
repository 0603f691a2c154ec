// The receiver of a parsed chat text's runs. Every text is GBK and valid for
// the call only.
#pragma once

#include "win32/WinTypes.h"

class IChatTextSink {
public:
    virtual ~IChatTextSink() = default;
    virtual void OnText(const char* text) = 0;
    // page and index are the catalogue's; path is relative to the emotion
    // folder.
    virtual void OnEmotion(int page, int index, const char* code, const char* path) = 0;
    virtual void OnLink(const char* target, const char* label) = 0;
    // The colour of the text runs that follow.
    virtual void OnColour(COLORREF colour) = 0;
};
