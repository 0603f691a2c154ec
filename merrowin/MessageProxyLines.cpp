// The line formats of the display proxy. Each checks its required arguments
// and the edit first, then cleans old lines, then writes its runs.
#include "hosts/merrowin/fundral/NumberFormatter.h"
#include "merrowin/KeyWordFilter.h"
#include "merrowin/MessageProxy.h"
#include "merrowin/NumberGrouping.h"
#include "win32/Clock.h"
#include "win32/CodePage.h"

namespace {

// Upper ends of the index range given to the parser: the lower one for chat lines and the small
// horn, the higher one for system messages and the other two horns.
constexpr int kChatRangeHigh = 65;
constexpr int kWideRangeHigh = 131;
constexpr int kTextFlags = CChatTextParser::kLinkTags | CChatTextParser::kColourTags;
// Chat leaves out kLinkTags, so the parser is not asked to turn link tags in a player's text into
// links.
constexpr int kChatFlags = CChatTextParser::kEmotions | CChatTextParser::kColourTags;

// The fixed wording of the lines, converted to GBK once rather than for each line. Spaces inside
// the strings are part of the layout, since the runs are joined without any.
struct Texts {
    std::string systemPrefix = plat::gbk(u8"【系统消息】");
    std::string says = plat::gbk(u8"说：");
    std::string to = plat::gbk(u8"对");
    std::string screenshot = plat::gbk(u8"【系统消息】截屏成功,文件保存为:");
    std::string smallHorn = plat::gbk(u8"/小喇叭");
    std::string bigHorn = plat::gbk(u8"/大喇叭");
    std::string ingotHorn = plat::gbk(u8"/元宝喇叭");
    std::string blessFor = plat::gbk(u8" 为 ");
    std::string blessAnd = plat::gbk(u8" 和 ");
    std::string blessSends = plat::gbk(u8" 发出祝福： ");
    std::string luckyPrefix = plat::gbk(u8"【系统消息】恭喜玩家 ");
    std::string luckyUsed = plat::gbk(u8" 使用了");
    std::string luckyMultiple = plat::gbk(u8"，获得系统 ");
    std::string luckyCoins = plat::gbk(u8" 倍奖励，获得金币【 ");
    std::string luckyEnd = plat::gbk(u8" 】");
    std::string doorHead = plat::gbk(u8" 通过幸运之门，成功采到玫瑰【 ");
    std::string doorEnd = plat::gbk(u8" 】朵! ");
    std::string stampOpen = plat::gbk(u8"［");
    std::string stampClose = plat::gbk(u8"］");
};

// Built on the first call and never destroyed before exit, so callers may pass its c_str()
// pointers on.
const Texts& T() {
    static const Texts texts;
    return texts;
}

// Kinds outside 1 to 6 give an empty code, which Blessing takes as a line without an icon. The
// other codes are looked up in the catalogue by IconRun.
std::string BlessingCode(UINT kind) {
    switch (kind) {
        case 1:
            return plat::gbk(u8"/生日祝福");
        case 2:
            return plat::gbk(u8"/婚庆祝福");
        case 3:
            return plat::gbk(u8"/爱情祝福");
        case 4:
            return plat::gbk(u8"/温馨祝福");
        case 5:
            return plat::gbk(u8"/十一祝福");
        case 6:
            return plat::gbk(u8"/中秋祝福");
        default:
            return std::string();
    }
}

// The four cards are the consecutive character codes 43 to 46. Any other value gives an empty
// name, and LuckyBonus still writes its notice, just without a card name.
std::string CardName(char card) {
    switch (card) {
        case '+':
            return plat::gbk(u8"幸运钻卡");
        case ',':
            return plat::gbk(u8"幸运金卡");
        case '-':
            return plat::gbk(u8"幸运银卡");
        case '.':
            return plat::gbk(u8"幸运铜卡");
        default:
            return std::string();
    }
}

// Player links start with '<', whether an id or a name follows; the screenshot link carries its
// bare path. A target built here is never empty, so LinkRun does not skip it.
std::string IdTarget(ULONG id) {
    std::string target(1, '<');
    target += BqFundral::NumberFormatter::format(static_cast<unsigned long>(id));
    return target;
}

// Pads to two places: 7 becomes "07", 12 stays "12".
std::string TwoDigits(WORD value) {
    std::string digits = std::to_string(value);
    if (value < 10) digits.insert(digits.begin(), '0');
    return digits;
}

std::string NameTarget(const char* name) {
    return std::string("<") + (name ? name : "");
}

}  // namespace

// Ends no line, so the next run continues right behind the stamp. At five past nine and seven
// seconds the clock reads 09:05:07.
bool CMessageProxy::InsertTimeStamp(COLORREF colour) {
    if (m_edit == nullptr) return false;
    AutoClean();
    SYSTEMTIME now;
    GetLocalTime(&now);
    const std::string clock =
        TwoDigits(now.wHour) + ":" + TwoDigits(now.wMinute) + ":" + TwoDigits(now.wSecond);
    TextRun((T().stampOpen + clock + T().stampClose).c_str(), colour, false);
    return true;
}

// Leaves the line open like the time stamp. The name Abc is shown as " [Abc]", with only Abc
// linked, to the target "<Abc".
bool CMessageProxy::InsertUserTag(const char* name) {
    if (name == nullptr || m_edit == nullptr) return false;
    AutoClean();
    TextRun(" [", kRed, false);
    LinkRun(NameTarget(name), name);
    TextRun("]", kRed, false);
    return true;
}

bool CMessageProxy::SystemMessage(const char* text) {
    if (text == nullptr || m_edit == nullptr) return false;
    AutoClean();
    m_currentColour = m_systemTextColour;
    // The keyword filter is off for system texts. It has to be set before ParseText, because
    // OnText consults it for each piece of text.
    m_filterOn = 0;
    TextRun(T().systemPrefix.c_str(), m_systemPrefixColour, true);
    SetParseRange(0, kWideRangeHigh);
    ParseText(text, kTextFlags);
    LineEnd();
    return true;
}

// With endLine FALSE the line stays open, so several calls can build one line, each with its own
// filter and emotion choice. The colour starts at white again in every call.
bool CMessageProxy::TextLine(const char* text, BOOL endLine, BOOL filter, BOOL emotions) {
    if (text == nullptr || m_edit == nullptr) return false;
    AutoClean();
    m_currentColour = kWhite;
    m_filterOn = filter != FALSE ? 1 : 0;
    ParseText(text, kTextFlags | (emotions != FALSE ? CChatTextParser::kEmotions : 0));
    if (endLine != FALSE) LineEnd();
    return true;
}

bool CMessageProxy::ChatLine(const char* from, ULONG fromId, const char* to, ULONG toId,
                             const char* text) {
    // All checks come before AutoClean, so a refused line leaves the window as it was.
    if (text == nullptr || from == nullptr || to == nullptr || m_edit == nullptr) return false;
    AutoClean();
    m_currentColour = kWhite;
    m_filterOn = 1;
    // Names are written as links and so do not pass through OnText; m_filterOn acts only on the
    // parsed text that follows them.
    LinkRun(IdTarget(fromId), from);
    TextRun(T().to.c_str(), kWhite, false);
    LinkRun(IdTarget(toId), to);
    TextRun(T().says.c_str(), kWhite, false);
    SetParseRange(0, kChatRangeHigh);
    ParseText(text, kChatFlags);
    LineEnd();
    return true;
}

// The form without an addressee: sender link, the word for "says", then the text.
bool CMessageProxy::ChatLine(const char* from, ULONG fromId, const char* text) {
    if (text == nullptr || from == nullptr || m_edit == nullptr) return false;
    AutoClean();
    m_currentColour = kWhite;
    m_filterOn = 1;
    LinkRun(IdTarget(fromId), from);
    TextRun(T().says.c_str(), kWhite, false);
    SetParseRange(0, kChatRangeHigh);
    ParseText(text, kChatFlags);
    LineEnd();
    return true;
}

bool CMessageProxy::ScreenshotSaved(const char* path, const char* label) {
    if (path == nullptr || m_edit == nullptr) return false;
    AutoClean();
    m_currentColour = kWhite;
    m_filterOn = 0;
    TextRun(T().screenshot.c_str(), kRed, false);
    // A null or empty label makes the link show the path. An empty path writes no link, but the
    // line is still ended.
    LinkRun(path, label);
    LineEnd();
    return true;
}

// Shared body of the three horns, which differ in icon, parser flags and index range. The name is
// not required: with a null name LinkRun shows the id target instead.
bool CMessageProxy::Horn(const char* name, ULONG id, const char* text, const char* iconCode,
                         int flags, int high) {
    if (text == nullptr || m_edit == nullptr) return false;
    AutoClean();
    m_currentColour = kYellow;
    m_filterOn = 1;
    LinkRun(IdTarget(id), name);
    IconRun(iconCode);
    SetParseRange(0, high);
    ParseText(text, flags);
    LineEnd();
    return true;
}

bool CMessageProxy::SmallHorn(const char* name, const ULONG& id, const char* text) {
    return Horn(name, id, text, T().smallHorn.c_str(), CChatTextParser::kEmotions, kChatRangeHigh);
}

bool CMessageProxy::BigHorn(const char* name, const ULONG& id, const char* text) {
    return Horn(name, id, text, T().bigHorn.c_str(), CChatTextParser::kEmotions, kWideRangeHigh);
}

// The only horn that passes kColourTags, so its text can leave the yellow that Horn sets.
bool CMessageProxy::IngotHorn(const char* name, const ULONG& id, const char* text) {
    return Horn(name, id, text, T().ingotHorn.c_str(), kChatFlags, kWideRangeHigh);
}

bool CMessageProxy::Blessing(const char* from, const char* to1, const char* to2, const char* text,
                             const UINT& kind) {
    if (m_edit == nullptr || from == nullptr || text == nullptr) return false;
    AutoClean();
    // Copies, because the filter rewrites its argument in place; a missing recipient becomes an
    // empty string. The filter is called directly since this line is not parsed and m_filterOn has
    // no part in it.
    std::string first = to1 != nullptr ? to1 : "";
    std::string second = to2 != nullptr ? to2 : "";
    Filter().ReplaceString(first);
    Filter().ReplaceString(second);
    const std::string icon = BlessingCode(kind);
    if (!icon.empty()) IconRun(icon.c_str());
    LinkRun(NameTarget(from), from);
    TextRun(T().blessFor.c_str(), kRed, false);
    // Two recipients are joined by the word for "and", and a single one stands alone, whichever
    // argument it came in. With none, the wording simply runs on without a name.
    if (!first.empty() && !second.empty()) {
        LinkRun(NameTarget(first.c_str()), first.c_str());
        TextRun(T().blessAnd.c_str(), kRed, false);
        LinkRun(NameTarget(second.c_str()), second.c_str());
    } else if (!first.empty() || !second.empty()) {
        // Refers to one of the two local strings, so nothing is copied and both outlive its use.
        const std::string& only = first.empty() ? second : first;
        LinkRun(NameTarget(only.c_str()), only.c_str());
    }
    // Written as a plain run rather than parsed, so markup in the text appears as it stands.
    TextRun((T().blessSends + text).c_str(), kRed, false);
    LineEnd();
    return true;
}

bool CMessageProxy::LuckyBonus(const char& card, const int& multiple, const LONG& coins, const int&,
                               const char* player) {
    if (m_edit == nullptr || player == nullptr) return false;
    AutoClean();
    TextRun(T().luckyPrefix.c_str(), m_systemPrefixColour, false);
    // The call brings no player id, so the link carries id 0 and only the label tells who it is.
    LinkRun(IdTarget(0), player);
    // Built as one string because everything after the name shares one colour; only the prefix
    // follows the style's system colour.
    const std::string notice = T().luckyUsed + CardName(card) + T().luckyMultiple +
                               std::to_string(multiple) + T().luckyCoins +
                               GroupDigitsByFour(coins) + T().luckyEnd;
    TextRun(notice.c_str(), kRed, false);
    LineEnd();
    return true;
}

// Laid out like LuckyBonus, again with id 0 behind the name. Neither sets m_currentColour or
// m_filterOn, as nothing here goes through the parser.
bool CMessageProxy::LuckyDoor(const int& roses, const int&, const char* player) {
    if (m_edit == nullptr || player == nullptr) return false;
    AutoClean();
    TextRun(T().luckyPrefix.c_str(), m_systemPrefixColour, false);
    LinkRun(IdTarget(0), player);
    TextRun((T().doorHead + GroupDigitsByFour(roses) + T().doorEnd).c_str(), kRed, false);
    LineEnd();
    return true;
}
