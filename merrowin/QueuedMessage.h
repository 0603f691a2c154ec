// One request waiting in the delayed message queue: the values of its
// enqueue call, copied, and the display slot it calls when its turn comes.
// A null text stays null, so that the slot refuses it exactly as an
// immediate call would.
#pragma once

#include <optional>
#include <string>

#include "merrowin/IMessageProxy.h"

using QueuedText = std::optional<std::string>;

// Null and empty input stay distinct: null gives no value, an empty text gives a value of length
// zero.
inline QueuedText CopyText(const char* text) {
    return text != nullptr ? QueuedText(text) : std::nullopt;
}

// The pointer belongs to the stored string and is good only as long as the record lives. The
// queue's Tick holds the record until Show has returned, which covers the display call.
inline const char* TextOf(const QueuedText& text) {
    return text.has_value() ? text->c_str() : nullptr;
}

// Base of the waiting records: it owns the kind number and the main text, and each derived class
// adds the other arguments of its slot. Nothing changes after construction, and copying is
// deleted, so the queue passes records on by moving their unique_ptr.
class CQueuedMessage {
public:
    CQueuedMessage(int kind, const char* text) : m_kind(kind), m_text(CopyText(text)) {}
    // Virtual because the queue destroys records through pointers to this base.
    virtual ~CQueuedMessage() = default;
    CQueuedMessage(const CQueuedMessage&) = delete;
    CQueuedMessage& operator=(const CQueuedMessage&) = delete;

    int Kind() const { return m_kind; }
    const QueuedText& Text() const { return m_text; }
    // Calls the display slot of the kind; its result is not used.
    virtual void Show(IMessageProxy& target) const = 0;

protected:
    const char* text() const { return TextOf(m_text); }

private:
    // 0 text line, 1 system message, 2 chat line, 3 screenshot, 4 to 6 horns, 7 blessing, 8 lucky
    // bonus, 9 lucky door. Only the horn class needs it to choose a slot; the others have one
    // class per kind.
    int m_kind;
    QueuedText m_text;
};

class CQueuedTextLine : public CQueuedMessage {
public:
    // The three flags are kept as given and reach TextLine unchanged.
    CQueuedTextLine(const char* text, BOOL endLine, BOOL filter, BOOL emotions)
        : CQueuedMessage(0, text), m_endLine(endLine), m_filter(filter), m_emotions(emotions) {}
    void Show(IMessageProxy& target) const override {
        target.TextLine(text(), m_endLine, m_filter, m_emotions);
    }

private:
    BOOL m_endLine, m_filter, m_emotions;
};

class CQueuedSystemMessage : public CQueuedMessage {
public:
    explicit CQueuedSystemMessage(const char* text) : CQueuedMessage(1, text) {}
    void Show(IMessageProxy& target) const override { target.SystemMessage(text()); }
};

class CQueuedChatLine : public CQueuedMessage {
public:
    CQueuedChatLine(const char* from, ULONG fromId, const char* to, ULONG toId, const char* text)
        : CQueuedMessage(2, text),
          m_from(CopyText(from)),
          m_fromId(fromId),
          m_to(CopyText(to)),
          m_toId(toId) {}
    // An empty receiver shows the form without one.
    void Show(IMessageProxy& target) const override {
        // A null receiver is not an empty one: it fails has_value and goes on to the five-argument
        // form as null. In the short form m_toId is dropped.
        if (m_to.has_value() && m_to->empty()) {
            target.ChatLine(TextOf(m_from), m_fromId, text());
            return;
        }
        target.ChatLine(TextOf(m_from), m_fromId, TextOf(m_to), m_toId, text());
    }

private:
    QueuedText m_from;
    ULONG m_fromId;
    QueuedText m_to;
    ULONG m_toId;
};

class CQueuedScreenshot : public CQueuedMessage {
public:
    // This kind has no main text; Show passes only the path and the label.
    CQueuedScreenshot(const char* path, const char* label)
        : CQueuedMessage(3, ""), m_path(CopyText(path)), m_label(CopyText(label)) {}
    void Show(IMessageProxy& target) const override {
        target.ScreenshotSaved(TextOf(m_path), TextOf(m_label));
    }

private:
    QueuedText m_path;
    QueuedText m_label;
};

// Kinds 4, 5 and 6: the small, big and ingot horns.
class CQueuedHorn : public CQueuedMessage {
public:
    // The kind comes from the caller because one class serves three slots, which differ only in
    // the function called.
    CQueuedHorn(int kind, const char* name, ULONG id, const char* text)
        : CQueuedMessage(kind, text), m_name(CopyText(name)), m_id(id) {}
    void Show(IMessageProxy& target) const override;

private:
    QueuedText m_name;
    ULONG m_id;
};

class CQueuedBlessing : public CQueuedMessage {
public:
    // The kind parameter here is the blessing's own value and is stored apart; Kind() gives 7 for
    // each of these records.
    CQueuedBlessing(const char* from, const char* to1, const char* to2, const char* text, UINT kind)
        : CQueuedMessage(7, text),
          m_from(CopyText(from)),
          m_to1(CopyText(to1)),
          m_to2(CopyText(to2)),
          m_blessingKind(kind) {}
    void Show(IMessageProxy& target) const override {
        target.Blessing(TextOf(m_from), TextOf(m_to1), TextOf(m_to2), text(), m_blessingKind);
    }

private:
    QueuedText m_from, m_to1, m_to2;
    UINT m_blessingKind;
};

class CQueuedLuckyBonus : public CQueuedMessage {
public:
    // The player comes first here but last in the LuckyBonus slot, so keep the two orders apart
    // when changing either.
    CQueuedLuckyBonus(const char* player, char card, int multiple, LONG coins, int fourth)
        : CQueuedMessage(8, ""),
          m_player(CopyText(player)),
          m_card(card),
          m_multiple(multiple),
          m_coins(coins),
          m_fourth(fourth) {}
    void Show(IMessageProxy& target) const override {
        target.LuckyBonus(m_card, m_multiple, m_coins, m_fourth, TextOf(m_player));
    }

private:
    QueuedText m_player;
    char m_card;
    int m_multiple;
    LONG m_coins;
    int m_fourth;
};

class CQueuedLuckyDoor : public CQueuedMessage {
public:
    // As with the lucky bonus, the player is first here and last in the slot call.
    CQueuedLuckyDoor(const char* player, int roses, int second)
        : CQueuedMessage(9, ""), m_player(CopyText(player)), m_roses(roses), m_second(second) {}
    void Show(IMessageProxy& target) const override {
        target.LuckyDoor(m_roses, m_second, TextOf(m_player));
    }

private:
    QueuedText m_player;
    int m_roses;
    int m_second;
};
