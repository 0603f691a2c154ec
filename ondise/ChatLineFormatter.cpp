/*
 * Turns one chat record into one string of HTML. FormatLine marks the text with EscapePass1, puts
 * in user links or has ParseFormatCode cut the text into runs, fills the template of the line type
 * and, where the line is escaped, sends the whole result through EscapePass2. The order matters:
 * markup added between the passes holds none of the marks, so pass 2 touches the text and leaves
 * the tags alone. FormatGiftLine runs no pass over its line and escapes each piece as it goes in.
 * The image methods share the current item folder and the list of missing files, so the folder
 * must be set before an image is built.
 */
#include "ChatLineFormatter.h"

#include <algorithm>
#include <cstdio>
#include <initializer_list>

#include "FormatFontCode.h"
#include "ondise/VariantProfile.h"
#include "win32/Clock.h"
#include "win32/CodePage.h"

namespace {

constexpr int kLinePointSize = 11;
constexpr char16_t kUserLinkPrefix[] = u"qzid:";
constexpr char16_t kEveryoneName[] = u"大家";
constexpr char16_t kYouName[] = u"你";
constexpr char16_t kWhisperHead[] = u"「悄悄地」";

// Arguments in order: class, link prefix, user id, name. The name stands as HTML text, so it must
// be escaped before it goes in.
constexpr char16_t kUserLink[] =
    u"<a class=\"%s\" style=\"text-decoration:none\" href=\"%s%s\">%s</a>";
// In the line templates below, Fill gives out arguments purely by position and treats "%s" and
// "%d" alike. The point size comes first in each of them except T_QUESTION, so a changed template
// needs its call in FormatLine or FormatGiftLine changed with it.
constexpr char16_t T_DEFAULT[] =
    u"<div class=\"Default_FontColor\" style=\"font:%dpt\">%s%s(%s)</div>";
constexpr char16_t T_SYSTEM[] =
    u"<div class=\"chatroom_Message\" style=\"font:%dpt\"><b>★系统广播★%s</b></div>";
constexpr char16_t T_AD[] =
    u"<div class=\"chatroom_ADInfo\" style=\"font:%dpt\"><i>◎广告◎%s</i></div>";
constexpr char16_t T_ROOMCAST[] =
    u"<div class=\"Default_FontColor\" style=\"font:%dpt\"><font "
    u"class=\"chatroom_RoomMsg\">★房间广播★</font>%s</div>";
constexpr char16_t T_WARNING[] =
    u"<div class=\"chatroom_Warnning\" style=\"font:%dpt\">※警告：%s</div>";
constexpr char16_t T_CALLBOARD[] =
    u"<div class=\"Default_FontColor\" style=\"font:%dpt\"><font "
    u"class=\"chatroom_CallBoard\">★房间公告★</font>%s</div>";
constexpr char16_t T_PROP[] =
    u"<div class=\"Default_FontColor\" style=\"font:%dpt\"><font "
    u"class=\"chatroom_HintInfo\">※道具：</font>%s</div>";
constexpr char16_t T_LOGIN[] = u"<div class=\"chatroom_LoginInfo\" style=\"font:%dpt\">%s</div>";
constexpr char16_t T_HINT[] =
    u"<div class=\"chatroom_HintInfo\" style=\"font:%dpt\">※提示：%s</div>";
// Here the element id comes before the point size.
constexpr char16_t T_QUESTION[] =
    u"<div class=\"chatroom_Question\" id = %d style=\"font:%dpt\">%s</div>";
// Arguments in order: answer, line id, sender id, label inside the href, label as shown.
constexpr char16_t T_QLINK[] =
    u"<a class=\"chatroom_Message\" style=\"text-decoration:none\" "
    u"href=\"question:%s:%d:%s:%s\">%s</a>";
constexpr char16_t T_TOPIC[] =
    u"<div class=\"Default_FontColor\" style=\"font:%dpt\"><font "
    u"class=\"chatroom_CallBoard\">★房间主题★</font>%s</div>";
constexpr char16_t T_LUMEN[] =
    u"<div class=\"chatroom_Message\" style=\"font:%dpt\"><b>★Lumen消息★%s</b></div>";

constexpr char16_t kGiftHead[] = u"%s给%s发送礼物:";
constexpr char16_t kWinkHead[] = u"%s给%s发送动漫:";
constexpr char16_t kRoomCastSuffix[] = u"%s[%s发布]";

// Both folders start with a backslash because the program folder has none at its end, and end with
// one because the file name is appended directly.
constexpr char16_t kGiftFolder[] = u"\\Emotions\\GiftImage\\";
constexpr char16_t kWinkFolder[] = u"\\Emotions\\winks\\";
constexpr char16_t kDefaultEmotion[] = u"\\skin\\DefaultEmotion.GIF";

// Placeholders of pass 1, one per character that HTML reads, and the mark
// of a control character that pass 2 drops.
constexpr char16_t kPhAmp = 1, kPhBlank = 2, kPhLt = 3, kPhGt = 4, kPhQuot = 5;
// Lies just outside the range 1 to 5, so EntityOf has no entity for it and IsDroppedControl says
// yes.
constexpr char16_t kPhDropped = 6;
constexpr char16_t kDelete = 0x7F;

// Control characters that no line shows; tab and the line breaks stay.
constexpr bool IsDroppedControl(char16_t c) {
    // The placeholders 1 to 5 are below the blank too, but they stand for real characters and must
    // not count as dropped.
    return (c < u' ' && c != u'\t' && c != u'\r' && c != u'\n' && !(c >= kPhAmp && c <= kPhQuot)) ||
           c == kDelete;
}

std::u16string Decimal(long long v) {
    return plat::Utf8ToWide(std::to_string(v));
}

// Fills a template: each "%s" or "%d" takes the next argument as it stands.
std::u16string Fill(std::u16string_view tmpl, std::initializer_list<std::u16string_view> args) {
    // The sum is an upper bound, as the specifiers themselves go away; one allocation is enough.
    std::size_t size = tmpl.size();
    for (auto a : args) size += a.size();
    std::u16string out;
    out.reserve(size);
    auto arg = args.begin();
    std::size_t from = 0;
    for (std::size_t i = tmpl.find(u'%'); i != std::u16string_view::npos;
         i = tmpl.find(u'%', i + 1)) {
        // A "%" at the end, before another letter, or after the arguments have run out stays in
        // the output as plain text.
        if (i + 1 >= tmpl.size() || (tmpl[i + 1] != u's' && tmpl[i + 1] != u'd') ||
            arg == args.end())
            continue;
        // Arguments are copied to the output and the search goes on in the template alone, so a
        // "%s" inside a nickname or message is never filled.
        out.append(tmpl.substr(from, i - from));
        out.append(*arg++);
        from = i + 2;
        ++i;
    }
    out.append(tmpl.substr(from));
    return out;
}

const std::u16string& PointSize() {
    static const std::u16string size = Decimal(kLinePointSize);
    return size;
}

// The search resumes behind the inserted text, so a replacement that contains the searched text
// does not loop. The searched text must not be empty, since an empty one is found at every
// position.
void ReplaceAll(std::u16string& s, std::u16string_view from, std::u16string_view to) {
    for (std::size_t pos = s.find(from); pos != std::u16string::npos; pos = s.find(from, pos)) {
        s.replace(pos, from.size(), to);
        pos += to.size();
    }
}

// The line types on which the user's own id is shown as "你" and not by nickname.
bool UsesYou(int type) {
    return type == 0 || type == 1 || type == 2 || type == 11 || type == 13 || type == 17;
}

// The CJK unified ideographs, extension A and the compatibility ideographs. Ideographs stored as
// surrogate pairs fall outside these ranges.
bool IsCjk(char16_t c) {
    return (c >= 0x4E00 && c <= 0x9FFF) || (c >= 0x3400 && c <= 0x4DBF) ||
           (c >= 0xF900 && c <= 0xFAFF);
}

}  // namespace

// Each byte becomes one UTF-16 unit, which is right for 7-bit text only.
std::u16string AsciiToWide(std::string_view ascii) {
    return std::u16string(ascii.begin(), ascii.end());
}

// One unit is swapped for one unit: "a<b" becomes 'a', 3, 'b'. Other control characters pass
// through unchanged here and are dropped in pass 2 by IsDroppedControl.
std::u16string EscapePass1(std::u16string_view text) {
    std::u16string out(text);
    for (auto& c : out) {
        switch (c) {
            case u'&':
                c = kPhAmp;
                break;
            case u' ':
                c = kPhBlank;
                break;
            case u'<':
                c = kPhLt;
                break;
            case u'>':
                c = kPhGt;
                break;
            case u'"':
                c = kPhQuot;
                break;
            default:
                // A placeholder's own code in the text would come out as an
                // entity nobody sent.
                if (c >= kPhAmp && c <= kPhQuot) c = kPhDropped;
                break;
        }
    }
    return out;
}

namespace {

// The entity of a placeholder or line break, or empty for any other character.
std::u16string_view EntityOf(char16_t c) {
    switch (c) {
        case kPhAmp:
            return u"&amp;";
        case kPhBlank:
            return u"&nbsp;";
        case kPhLt:
            return u"&lt;";
        case kPhGt:
            return u"&gt;";
        case kPhQuot:
            return u"&quot;";
        case u'\r':
        case u'\n':
            return u"<br>";
        default:
            return {};
    }
}

}  // namespace

// Takes finished HTML as well as bare text: a template's own blanks, quotes and angle brackets are
// no placeholders and stay. The units 'a', 3, 'b' are counted as 1 + 4 + 1 and come out as
// "a&lt;b". Where line feeds break, "\r\n" gives two breaks.
std::u16string EscapePass2(std::u16string_view html) {
    // The older build keeps a line feed as it stands (a carriage return
    // still breaks the line).
    const bool lineFeedBreaks = ondise::Profile().bLineFeedBreaks;
    const auto entityOf = [lineFeedBreaks](char16_t c) {
        return c == u'\n' && !lineFeedBreaks ? std::u16string_view{} : EntityOf(c);
    };
    // Sized first, then filled: this runs over every character of every line.
    std::size_t size = 0;
    for (char16_t c : html) {
        if (c > u' ' && c != kDelete) {
            ++size;
            continue;
        }
        const std::u16string_view entity = entityOf(c);
        // Tab, a template's blank and a line feed that does not break have no entity and are no
        // dropped control, so each counts as one unit.
        size += !entity.empty() ? entity.size() : IsDroppedControl(c) ? 0 : 1;
    }
    std::u16string out(size, u'\0');
    char16_t* w = out.data();
    // This loop must decide exactly as the counting loop did. The buffer has the counted size and
    // the write pointer is not checked, so a case changed in one loop has to be changed in the
    // other.
    for (char16_t c : html) {
        if (c > u' ' && c != kDelete) {
            *w++ = c;
            continue;
        }
        const std::u16string_view entity = entityOf(c);
        if (!entity.empty())
            w = std::copy(entity.begin(), entity.end(), w);
        else if (!IsDroppedControl(c))
            *w++ = c;
    }
    return out;
}

std::u16string CChatLineFormatter::EscapeHtmlText(std::u16string_view text) {
    return EscapePass2(EscapePass1(text));
}

// Blanks stay as they are, unlike in EscapeHtmlText. Placeholders left by pass 1 also pass through
// and become entities when the line reaches pass 2.
std::u16string CChatLineFormatter::EscapeAttribute(std::u16string_view value) {
    std::u16string out;
    out.reserve(value.size());
    for (char16_t c : value) {
        switch (c) {
            case u'&':
                out += u"&amp;";
                break;
            case u'<':
                out += u"&lt;";
                break;
            case u'>':
                out += u"&gt;";
                break;
            case u'"':
                out += u"&quot;";
                break;
            case u'\'':
                out += u"&#39;";
                break;
            // Pass 2 would turn a line break into markup inside the value.
            case u'\r':
                out += u"&#13;";
                break;
            case u'\n':
                out += u"&#10;";
                break;
            default:
                out += c;
                break;
        }
    }
    return out;
}

// Quotes, colons and semicolons are refused, as they could end the style attribute or the
// declaration that FormatRun writes the face into. An empty or overlong name is refused as well.
bool CChatLineFormatter::IsSafeFaceName(std::u16string_view face) {
    if (face.empty() || face.size() > kMaxFaceLength) return false;
    for (char16_t c : face) {
        const bool ok = (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') ||
                        (c >= u'0' && c <= u'9') || c == u' ' || c == u'-' || c == u'_' || IsCjk(c);
        if (!ok) return false;
    }
    return true;
}

// Images come from the emotion folder until SetItemFolder picks another, and that choice then
// holds for later images of the same formatter.
CChatLineFormatter::CChatLineFormatter(const IChatLineContext& context)
    : m_context(context), m_strItemFolder(context.GetAppPath() + kEmotionFolder) {}

void CChatLineFormatter::SetItemFolder(int kind) {
    if (kind == 1) m_strItemFolder = m_context.GetAppPath() + kGiftFolder;
    if (kind == 2) m_strItemFolder = m_context.GetAppPath() + kWinkFolder;
}

// Falls back to the decimal id when the user is not in the list; id 0 is not looked up. A nickname
// comes back raw, so the caller has to escape it.
std::u16string CChatLineFormatter::DisplayName(INT64 id) const {
    std::u16string nick;
    if (id != 0 && m_context.FindNickName(id, nick)) return nick;
    return Decimal(id);
}

// The class is settled in rising priority: sender or addressee, then types 16 and 18, then the
// user's own id. With own id 7, type 13 shows "你" and type 9 the nickname, both in class
// chatroom_Self with the href "qzid:7".
std::u16string CChatLineFormatter::FormatUserLink(INT64 id, int type, bool isSender) const {
    std::u16string cls = isSender ? u"OtherSay_FromFontColor" : u"OtherSay_ToFontColor";
    if (type == 16) cls = u"chatroom_VeloraLoginInfo";
    if (type == 18) cls = u"chatroom_VIPLoginInfo";
    std::u16string name;
    if (id == 0) {
        name = kEveryoneName;
    } else if (id == m_context.GetSelfID()) {
        cls = u"chatroom_Self";
        name = UsesYou(type) ? std::u16string(kYouName) : DisplayName(id);
    } else {
        name = DisplayName(id);
    }
    // A nickname is the peer's own text: it never reaches the page as markup.
    std::u16string escaped = name;
    // Otherwise a "\r\n" in a nickname would give two breaks.
    ReplaceAll(escaped, u"\r\n", u"\n");
    // The name goes through both passes here, so the link is finished HTML. A later pass 2 over
    // the whole line finds no placeholder in it and does not escape it twice.
    return Fill(kUserLink, {cls, kUserLinkPrefix, Decimal(id), EscapeHtmlText(escaped)});
}

// "%1" becomes the sender's link and "%2" the addressee's; any other "%" stays. Pass 1 leaves
// these marks whole, so this works on marked text too.
std::u16string CChatLineFormatter::SubstituteUsers(std::u16string_view text,
                                                   const STRU_USER_LINKS& links) const {
    std::u16string out;
    out.reserve(text.size());
    std::size_t from = 0;
    for (std::size_t i = text.find(u'%'); i != std::u16string_view::npos && i + 1 < text.size();
         i = text.find(u'%', i + 1)) {
        const char16_t which = text[i + 1];
        if (which != u'1' && which != u'2') continue;
        out.append(text.substr(from, i - from));
        out += which == u'1' ? FormatUserLink(links.i64Sender, links.nType, true)
                             : FormatUserLink(links.i64Addressee, links.nType, false);
        from = i + 2;
        ++i;
    }
    out.append(text.substr(from));
    return out;
}

// The local time at which the line is formatted, with leading zeros, such as "09:05:07".
std::u16string CChatLineFormatter::TimeStamp() const {
    SYSTEMTIME now;
    GetLocalTime(&now);
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.2d:%.2d:%.2d", int{now.wHour}, int{now.wMinute},
                  int{now.wSecond});
    return AsciiToWide(buf);
}

// Text, face, size and colour are written as they stand, so they must be fit for markup before
// they get here. Bold and italic "x" nests as "<strong><em>x</em></strong>", while underline goes
// into the style.
std::u16string CChatLineFormatter::FormatRun(const STRU_CHAT_RUN& run) {
    std::u16string inner = run.strText;
    if (run.byStyle & kStyleItalic) inner = u"<em>" + inner + u"</em>";
    if (run.byStyle & kStyleBold) inner = u"<strong>" + inner + u"</strong>";
    if (run.byStyle & kStyleStrikeOut) inner = u"<s>" + inner + u"</s>";
    const std::u16string_view element = ondise::Profile().pszRunElement;
    std::u16string out;
    out.reserve(inner.size() + 96);
    out += u"<";
    out += element;
    out += u" style=\"font-size: ";
    out += run.strSize;
    out += u"pt;color: ";
    out += run.strColour;
    out += u"; font-family: ";
    out += run.strFace;
    out += u";";
    if (run.byStyle & kStyleUnderline) out += u"text-decoration: underline;";
    out += u"\">";
    out += inner;
    out += u"</";
    out += element;
    out += u">";
    return out;
}

// The source is worked out from the sender id, then the full overload does the work.
std::u16string CChatLineFormatter::FormatLine(int type, std::u16string_view text, INT64 sender,
                                              INT64 addressee, std::u16string_view prefix,
                                              std::u16string_view code) {
    return FormatLine(SourceOfSender(sender), type, text, sender, addressee, prefix, code);
}

std::u16string CChatLineFormatter::FormatLine(ELineSource source, int type,
                                              std::u16string_view text, INT64 sender,
                                              INT64 addressee, std::u16string_view prefix,
                                              std::u16string_view code) {
    // An empty result means that the line is not shown.
    if (type > ondise::Profile().nLastLineType) return {};
    // This one flag decides both whether pass 1 marks the text and whether pass 2 runs at the end.
    // The two must stay paired, or placeholders would reach the page.
    const bool escape = MustEscapeLine(type, source) || !ondise::SystemHtmlAllowed(type);
    const bool peer = source == ELineSource::Peer;
    const std::u16string ownText = escape ? EscapePass1(text) : std::u16string(text);
    const STRU_USER_LINKS links{sender, addressee, type};
    // A peer's prefix is marked before the links go in, so the link markup stays markup. Its marks
    // also rely on pass 2 at the end. Any other prefix is taken as HTML.
    const std::u16string head =
        SubstituteUsers(peer ? EscapePass1(prefix) : std::u16string(prefix), links);

    // Runs are cut on the line's own text, and the user links go only into
    // that text: run lengths never cut through a link, and nothing the
    // format code's images bring is read as "%1" or "%2".
    const bool linksInText = type != 0 && type != 1 && type != 2 && type != 4 && type != 6;
    std::u16string body;
    if (code.empty()) {
        body = linksInText ? SubstituteUsers(ownText, links) : ownText;
    } else {
        // The code is applied to the marked text, which is as long as the original, so its run
        // lengths still fit.
        for (const auto& run : ParseFormatCode(code, ownText, type, linksInText ? &links : nullptr))
            body += FormatRun(run);
    }

    std::u16string line;
    switch (type) {
        case 0:
        case 1:
        case 3:
        case 13:
            line = Fill(T_DEFAULT, {PointSize(), head, body, TimeStamp()});
            break;
        case 2:
            line = Fill(T_DEFAULT, {PointSize(), kWhisperHead + head, body, TimeStamp()});
            break;
        case 4:
            line = Fill(T_SYSTEM, {PointSize(), body});
            break;
        case 5:
            line = Fill(T_AD, {PointSize(), body});
            break;
        case 6: {
            // A broadcast by a user ends in "[name发布]". The name is escaped here because it is
            // added after pass 1.
            if (!IsSystemSender(sender))
                body = Fill(kRoomCastSuffix, {body, EscapeHtmlText(DisplayName(sender))});
            // A peer's broadcast is escaped already; escaping again would
            // show the entities.
            if (m_context.EscapeRoomCasts() && !escape) {
                // This works on the finished body, so tags put in by the runs show as text too.
                // "&" is left alone, which keeps the entities of the sender's name whole. The line
                // break comes last, or its "<br>" would be escaped as well.
                ReplaceAll(body, u"<", u"&lt;");
                ReplaceAll(body, u">", u"&gt;");
                ReplaceAll(body, u"\"", u"&quot;");
                ReplaceAll(body, u" ", u"&nbsp;");
                ReplaceAll(body, u"\r\n", u"<br>");
            }
            line = Fill(T_ROOMCAST, {PointSize(), body});
            break;
        }
        case 7:
            line = Fill(T_WARNING, {PointSize(), body});
            break;
        case 8:
            line = Fill(T_CALLBOARD, {PointSize(), body});
            break;
        case 9:
        case 16:
        case 18:
            line = Fill(T_LOGIN, {PointSize(), body});
            break;
        case 10:
            line = Fill(T_HINT, {PointSize(), body});
            break;
        case 11: {
            // The same number becomes the id of the div and part of each link in it, so it is read
            // once and passed to both.
            const int lineId = static_cast<int>(GetTickCount());
            line = Fill(T_QUESTION,
                        {Decimal(lineId), PointSize(), FormatQuestionLinks(body, sender, lineId)});
            break;
        }
        case 15:
            line = Fill(T_TOPIC, {PointSize(), body});
            break;
        case 17:
        case 20:
            line = Fill(T_PROP, {PointSize(), body});
            break;
        case 19:
            line = Fill(T_LUMEN, {PointSize(), body});
            break;
        default:
            break;  // 12, 14 and unknown types show nothing
    }
    // Pass 2 comes last because it lengthens the text and adds "<br>" markup.
    return escape ? EscapePass2(line) : line;
}

std::u16string CChatLineFormatter::FormatGiftLine(int kind, INT64 sender, INT64 addressee,
                                                  std::u16string_view file) {
    // Must come first, as both image methods build their paths on the current folder. The folder
    // stays set after the line is done.
    SetItemFolder(kind);
    // Links are built as type 13, so the user's own id reads "你" here.
    const std::u16string from = FormatUserLink(sender, 13, true);
    const std::u16string to = FormatUserLink(addressee, 13, false);
    std::u16string head;
    std::u16string image;
    // Any other kind leaves head and image empty and gives a line with the time alone. A refused
    // file name empties only the image.
    if (kind == 1) {
        head = Fill(kGiftHead, {from, to});
        image = FormatEmotionImage(file);
    } else if (kind == 2) {
        head = Fill(kWinkHead, {from, to});
        image = FormatGiftImage(file);
    }
    return Fill(T_DEFAULT, {PointSize(), head, image, TimeStamp()});
}

// Keeps the order in which the files were first named.
void CChatLineFormatter::AddMissing(std::u16string_view file) {
    for (const auto& f : m_vMissing) {
        if (f == file) return;
    }
    m_vMissing.emplace_back(file);
}

// The id carries the name of the wanted file even when the path is that of the default picture.
std::u16string CChatLineFormatter::ImageTag(std::u16string_view file,
                                            std::u16string_view path) const {
    return u"<IMG id = \"" + EscapeAttribute(file) + u"\" src=\" " + EscapeAttribute(path) + u"\">";
}

std::u16string CChatLineFormatter::FormatEmotionImage(std::u16string_view file) {
    // Item names come from peers and become paths and attributes.
    if (!ondise::IsPlainItemName(file)) return {};
    const std::u16string path = m_strItemFolder + std::u16string(file);
    if (m_context.ItemFileExists(path)) return ImageTag(file, path);
    AddMissing(file);
    return ImageTag(file, m_context.GetAppPath() + kDefaultEmotion);
}

std::u16string CChatLineFormatter::FormatGiftImage(std::u16string_view file) {
    if (!ondise::IsPlainItemName(file)) return {};
    const std::u16string path = m_strItemFolder + std::u16string(file);
    // The check is on the file as named. When it is missing, the default picture stands in and
    // there is no play link.
    if (!m_context.ItemFileExists(path)) {
        AddMissing(file);
        return ImageTag(file, m_context.GetAppPath() + kDefaultEmotion);
    }
    // "a.swf" gives the stem "a", shown as "a.jpg" and linked as "playflash:a.swf". Without ".swf"
    // the search finds nothing and the whole name is the stem.
    const std::size_t swf = file.find(u".swf");
    const std::u16string stem(file.substr(0, swf));
    // The play link names the plain file; the view resolves it in the wink folder.
    return u"<IMG src = \"file:///" + EscapeAttribute(m_strItemFolder + stem + u".jpg") +
           u"\"></IMG><A href = \"playflash:" + EscapeAttribute(stem + u".swf") +
           u"\">点此播放</A>";
}

// Turns each "[c:c:label]" into a link. In "[1:A:Yes]" the answer is "1:A" and the label "Yes", so
// the href reads "question:1:A:", then line id, sender and ":Yes". Text in any other form stays as
// it is.
std::u16string CChatLineFormatter::FormatQuestionLinks(std::u16string_view text, INT64 sender,
                                                       int lineId) const {
    std::u16string out(text);
    std::size_t from = 0;
    while (true) {
        const std::size_t d = out.find(u'[', from);
        if (d == std::u16string::npos) break;
        // Set before the checks, so a rejected bracket is stepped over and one nested inside it
        // still gets its try.
        from = d + 1;
        // The exact form "[c:c:label]".
        if (d + 5 > out.size() || out[d + 2] != u':' || out[d + 4] != u':') continue;
        // With no closing bracket from here on, no later opening one can have a match either, so
        // the search ends.
        const std::size_t c = out.find(u']', d + 5);
        if (c == std::u16string::npos) break;
        // Label and answer are views into the output string, so the link must be complete before
        // the replace below changes that string.
        const std::u16string_view all(out);
        const std::u16string_view label = all.substr(d + 5, c - d - 5);
        const std::u16string_view answer = all.substr(d + 1, 3);
        // Markup inside the brackets means they span runs: not a question.
        if (label.empty() || label.find_first_of(u"[<>") != std::u16string_view::npos ||
            answer.find_first_of(u"<>[]") != std::u16string_view::npos)
            continue;
        const std::u16string link =
            Fill(T_QLINK, {EscapeAttribute(answer), Decimal(lineId), Decimal(sender),
                           EscapeAttribute(label), EscapeAttribute(label)});
        out.replace(d, c - d + 1, link);
        // Continues behind the new link, so a label is not searched for questions again.
        from = d + link.size();
    }
    return out;
}
