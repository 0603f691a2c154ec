// Builds the HTML of one chat line from its record: the template of its line
// type, user links, escaping, the time stamp, the format-code runs and the
// item images, with placeholders for images not yet on disk.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "ChatLineTypes.h"
#include "win32/WinTypes.h"

// What the renderer asks of the room: users, the own id, the program folder,
// one setting and the item files on disk.
class IChatLineContext {
public:
    virtual ~IChatLineContext() = default;
    virtual INT64 GetSelfID() const = 0;
    // False when the user list has no record of the user.
    virtual bool FindNickName(INT64 id, std::u16string& nick) const = 0;
    // The program folder, without a trailing backslash.
    virtual std::u16string GetAppPath() const = 0;
    // The room setting that has room broadcasts (type 6) escaped.
    virtual bool EscapeRoomCasts() const = 0;
    virtual bool ItemFileExists(const std::u16string& path) const = 0;
};

// Whose links "%1" and "%2" in a line's own text become, and on which type.
struct STRU_USER_LINKS {
    INT64 i64Sender = 0;
    INT64 i64Addressee = 0;
    int nType = 0;
};

// One parsed run of a format code.
struct STRU_CHAT_RUN {
    std::u16string strText;
    std::u16string strFace;
    std::u16string strSize;    // decimal
    std::u16string strColour;  // "#rrggbb", or "0"
    BYTE byStyle = 0;
    std::size_t nLength = 0;  // current length of strText in UTF-16 units
};

class CChatLineFormatter {
public:
    // The context must outlive the formatter (one formatter per line, on the
    // caller's stack).
    explicit CChatLineFormatter(const IChatLineContext& context);

    // The line's HTML. The source says whose texts these are: a peer's texts
    // are escaped whatever the type. Without it, the sender decides.
    std::u16string FormatLine(int type, std::u16string_view text, INT64 sender, INT64 addressee,
                              std::u16string_view prefix, std::u16string_view code);
    std::u16string FormatLine(ELineSource source, int type, std::u16string_view text, INT64 sender,
                              INT64 addressee, std::u16string_view prefix,
                              std::u16string_view code);
    // A gift (kind 1) or wink (kind 2) line.
    std::u16string FormatGiftLine(int kind, INT64 sender, INT64 addressee,
                                  std::u16string_view file);

    std::u16string FormatUserLink(INT64 id, int type, bool isSender) const;
    static std::u16string FormatRun(const STRU_CHAT_RUN& run);
    std::u16string FormatEmotionImage(std::u16string_view file);
    std::u16string FormatGiftImage(std::u16string_view file);
    std::u16string FormatQuestionLinks(std::u16string_view text, INT64 sender, int lineId) const;

    // The renderer's parser of a format code over the (escaped) line text.
    // With links, "%1" and "%2" in the runs' text become user links; the
    // images the code places are never searched for them.
    std::vector<STRU_CHAT_RUN> ParseFormatCode(std::u16string_view code, std::u16string_view text,
                                               int type, const STRU_USER_LINKS* links = nullptr);
    // 1 gift folder, 2 wink folder; any other kind leaves the folder.
    void SetItemFolder(int kind);
    const std::u16string& ItemFolder() const { return m_strItemFolder; }

    // Item files named by the line that are not on disk, each once.
    const std::vector<std::u16string>& MissingFiles() const { return m_vMissing; }

    // Text as HTML text: & < > " blank and line breaks become entities.
    static std::u16string EscapeHtmlText(std::u16string_view text);
    // A value for a quoted attribute.
    static std::u16string EscapeAttribute(std::u16string_view value);
    // The face names a run may name; anything else is drawn in the default face.
    static bool IsSafeFaceName(std::u16string_view face);

private:
    std::u16string DisplayName(INT64 id) const;
    // One pass: a link put in is never searched again, so a nickname
    // holding "%2" stays text.
    std::u16string SubstituteUsers(std::u16string_view text, const STRU_USER_LINKS& links) const;
    std::u16string ImageTag(std::u16string_view file, std::u16string_view path) const;
    void AddMissing(std::u16string_view file);
    std::u16string TimeStamp() const;

    const IChatLineContext& m_context;  // kept alive by the caller
    std::u16string m_strItemFolder;
    std::vector<std::u16string> m_vMissing;
};

// The line escaping, in two passes: pass 1 turns the characters that HTML
// reads into placeholder characters (lengths unchanged, so format-code
// positions stay valid); pass 2 turns the placeholders into entities. A
// control character of the text (other than tab and the line breaks) is
// marked in pass 1, the placeholders' own codes among them, and dropped in
// pass 2.
std::u16string EscapePass1(std::u16string_view text);
std::u16string EscapePass2(std::u16string_view html);

// ASCII text (numbers, colours, times) widened without a code-page trip.
std::u16string AsciiToWide(std::string_view ascii);

// True for the types whose text is escaped when the system sends it.
constexpr bool IsEscapedType(int type) {
    return !IsRawHtmlType(type);
}
