// The host's view of the message display proxy: one slot per kind of line,
// each with a queued twin. Texts are GBK, NUL-terminated and valid for the
// call only; flags are whole 32-bit words.
#pragma once

#include "merrowin/Component.h"

// Declared only, since the interface passes these types by pointer and needs no definition of
// them.
class CSkinRichEdit;
class CBitmap;

// The style record of SetStyle; the face name is stored in the record.
struct PROXY_STYLE {
    COLORREF colour;
    COLORREF systemPrefixColour;
    COLORREF systemTextColour;
    // The terminator takes one of the 32 bytes, which leaves 31 for the name: at most 15
    // double-byte characters.
    char faceName[32];
};

// Virtual slots follow declaration order, so adding, removing or moving a method here means
// rebuilding the callers and the implementation together.
class IMessageProxy : public IComponent {
public:
    virtual bool LoadMessage(const char* path) = 0;
    virtual bool SaveMessage(const char* path) = 0;
    virtual bool Attach(CSkinRichEdit* edit) = 0;
    virtual bool SetStyle(const PROXY_STYLE* style) = 0;
    // This setter and SetMaxLines return nothing, unlike the other methods here, so a caller gets
    // no result to check.
    virtual void SetAutoClean(bool on) = 0;
    virtual void SetMaxLines(int lines) = 0;
    virtual bool SetAutoScroll(bool on) = 0;
    virtual bool CleanScreen() = 0;
    virtual bool InsertImage(CBitmap* bitmap) = 0;
    virtual bool InsertGif(const char* path) = 0;
    virtual bool InsertTimeStamp(COLORREF colour) = 0;
    virtual bool InsertUserTag(const char* name) = 0;

    // The text need not outlive the call, so an implementation that shows the line later has to
    // copy it before returning.
    virtual bool QueueSystemMessage(const char* text) = 0;
    // Takes one flag more than TextLine. The four flags share a type, so swapped arguments still
    // compile.
    virtual bool QueueTextLine(const char* text, BOOL endLine, BOOL filter, BOOL emotions,
                               BOOL queued) = 0;
    virtual bool QueueChatLine(const char* from, ULONG fromId, const char* to, ULONG toId,
                               const char* text) = 0;
    // Told apart from the overload above by argument count alone: three without a recipient, five
    // with one.
    virtual bool QueueChatLine(const char* from, ULONG fromId, const char* text) = 0;
    virtual bool QueueScreenshotSaved(const char* path, const char* label) = 0;
    // The three horn methods have identical signatures, so the compiler won't notice a call to the
    // wrong one.
    virtual bool QueueSmallHorn(const char* name, ULONG id, const char* text) = 0;
    virtual bool QueueBigHorn(const char* name, ULONG id, const char* text) = 0;
    virtual bool QueueIngotHorn(const char* name, ULONG id, const char* text) = 0;
    virtual bool QueueBlessing(const char* from, const char* to1, const char* to2, const char* text,
                               UINT kind) = 0;
    virtual bool QueueLuckyBonus(char card, int multiple, LONG coins, int unused,
                                 const char* player) = 0;
    virtual bool QueueLuckyDoor(int roses, int unused, const char* player) = 0;

    virtual bool SystemMessage(const char* text) = 0;
    virtual bool TextLine(const char* text, BOOL endLine, BOOL filter, BOOL emotions) = 0;
    virtual bool ChatLine(const char* from, ULONG fromId, const char* to, ULONG toId,
                          const char* text) = 0;
    virtual bool ChatLine(const char* from, ULONG fromId, const char* text) = 0;
    virtual bool ScreenshotSaved(const char* path, const char* label) = 0;
    // From here on, numbers that the queued twins take by value are passed by const reference. The
    // two forms therefore differ in signature, and a pointer to one method cannot stand for the
    // other.
    virtual bool SmallHorn(const char* name, const ULONG& id, const char* text) = 0;
    virtual bool BigHorn(const char* name, const ULONG& id, const char* text) = 0;
    virtual bool IngotHorn(const char* name, const ULONG& id, const char* text) = 0;
    virtual bool Blessing(const char* from, const char* to1, const char* to2, const char* text,
                          const UINT& kind) = 0;
    virtual bool LuckyBonus(const char& card, const int& multiple, const LONG& coins,
                            const int& unused, const char* player) = 0;
    virtual bool LuckyDoor(const int& roses, const int& unused, const char* player) = 0;

protected:
    // Protected, so host code cannot delete the proxy through this interface.
    ~IMessageProxy() = default;
};
