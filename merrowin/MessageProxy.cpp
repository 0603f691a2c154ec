/*
 * Turns finished calls into runs in an attached rich edit: plain text, links and emotion images.
 * ParseText hands free text to the parser, whose findings come back through OnText, OnEmotion,
 * OnLink and OnColour and end in the same run primitives that fixed texts use. OnText reads
 * m_currentColour and m_filterOn, so both must be set before a parse starts. The queued twins pass
 * their arguments to m_queue, except for a text line that asks to be written at once. Until Attach
 * supplies an edit, the methods that write do nothing or return false.
 */
#include "merrowin/MessageProxy.h"

#include <algorithm>
#include <cstring>

#include "merrowin/EmotionConfig.h"
#include "merrowin/KeyWordFilter.h"
#include "merrowin/RtfLink.h"
#include "win32/CodePage.h"

namespace {

// Character set of the default format: GB2312.
constexpr BYTE kChineseCharSet = 134;
// Size, colour, face, bold and italic. Attach pairs this with dwEffects 0, which switches bold and
// italic off.
constexpr DWORD kDefaultFormatMask = 0x80000000 | 0x40000000 | 0x20000000 | 0x1 | 0x2;

// Converted once and kept for the life of the process, so the c_str() pointers handed to the edit
// stay valid.
const std::string& DefaultFace() {
    static const std::string face = plat::gbk(u8"宋体");
    return face;
}

// The cut is limited to 31 bytes so that the last of the 32 remains for the terminator.
void CopyFace(char (&out)[CMessageProxy::kFaceNameSize], std::string_view face) {
    const std::size_t length = plat::GbkCutLength(face, CMessageProxy::kFaceNameSize - 1);
    std::memcpy(out, face.data(), length);
    out[length] = '\0';
}

}  // namespace

// Both members receive this while m_catalogue and m_filter, declared after them, are not yet
// initialised, so their constructors must not call back into the proxy.
CMessageProxy::CMessageProxy() : m_parser(this), m_queue(this) {
    CopyFace(m_faceName, DefaultFace());
}

CMessageProxy::~CMessageProxy() = default;

// The parser gets the same pointer because IconRun looks codes up here while parsed emotions are
// found there; the two must agree on one catalogue.
void CMessageProxy::SetCatalogue(const CEmotionConfig* catalogue) {
    m_catalogue = catalogue;
    m_parser.SetCatalogue(catalogue);
}

const CEmotionConfig& CMessageProxy::Catalogue() const {
    return m_catalogue != nullptr ? *m_catalogue : CEmotionConfig::getSingleton();
}

CKeyWordFilter& CMessageProxy::Filter() const {
    return m_filter != nullptr ? *m_filter : CKeyWordFilter::getSingleton();
}

bool CMessageProxy::IsValid() {
    return true;
}

// The object is gone after the delete, so nothing below it may touch a member, and the caller must
// drop its pointer.
bool CMessageProxy::Release() {
    if (IsValid()) delete this;
    return true;
}

// Hands out the same object without counting references, so a single Release ends it for every
// holder.
IComponent* CMessageProxy::QueryInterface(const GUID* iid, DWORD version) {
    return AcceptsInterface(iid, version, IID_IMessageProxy) ? this : nullptr;
}

bool CMessageProxy::LoadMessage(const char* path) {
    if (m_edit == nullptr || path == nullptr) return false;
    return m_edit->LoadMessage(path);
}

bool CMessageProxy::SaveMessage(const char* path) {
    if (m_edit == nullptr || path == nullptr) return false;
    return m_edit->SaveMessage(path);
}

// The pointer is kept even if the edit has no window yet and the answer is false. The formats are
// then not applied; another call once the window exists applies them.
bool CMessageProxy::Attach(CSkinRichEdit* edit) {
    if (edit == nullptr) return false;
    m_edit = edit;
    if (edit->GetSafeHwnd() == nullptr) return false;
    // Adds to the existing mask, so notifications the host already asked for stay on.
    edit->SetEventMask(edit->GetEventMask() | kEventMask);
    CHARFORMATA format;
    format.dwMask = kDefaultFormatMask;
    format.dwEffects = 0;
    format.yHeight = kTextHeightTwips;
    format.crTextColor = kRed;
    format.bCharSet = kChineseCharSet;
    // The extra byte copies the terminator: two GBK characters make 4 bytes, so 5 are copied.
    std::memcpy(format.szFaceName, DefaultFace().c_str(), DefaultFace().size() + 1);
    edit->SetDefaultCharFormat(format);
    edit->SetBackgroundColor(FALSE, kBackground);
    edit->SetTextMode(kTextMode);
    edit->SetWordWrapMode(kWordWrapMode);
    return true;
}

bool CMessageProxy::SetStyle(const PROXY_STYLE* style) {
    if (style == nullptr) return false;
    m_colour = style->colour;
    m_systemPrefixColour = style->systemPrefixColour;
    m_systemTextColour = style->systemTextColour;
    // strnlen bounds the read, so a name that fills the whole array needs no terminator.
    const std::string_view face(style->faceName, strnlen(style->faceName, sizeof style->faceName));
    CopyFace(m_faceName, face.empty() ? std::string_view(DefaultFace()) : face);
    return true;
}

void CMessageProxy::SetAutoClean(bool on) {
    if (m_edit != nullptr) m_edit->SetAutoClean(on);
}

// Trims nothing by itself; the new limit counts from the next AutoClean.
void CMessageProxy::SetMaxLines(int lines) {
    m_maxLines = lines;
}

bool CMessageProxy::SetAutoScroll(bool on) {
    if (m_edit == nullptr) return false;
    m_edit->SetAutoScroll(on);
    return true;
}

bool CMessageProxy::CleanScreen() {
    if (m_edit == nullptr) return false;
    m_edit->CleanScreen();
    return true;
}

bool CMessageProxy::InsertImage(CBitmap* bitmap) {
    if (m_edit == nullptr || bitmap == nullptr) return false;
    AutoClean();
    return m_edit->InsertImage(bitmap);
}

bool CMessageProxy::InsertGif(const char* path) {
    if (m_edit == nullptr || path == nullptr) return false;
    return m_edit->InsertGif(path);
}

// Must run before a line's first run is written. With 53 lines and a maximum of 50 the surplus is
// 3. With 5 lines and a maximum of 0 it is 4, and with a single line it is 0, so nothing is
// trimmed.
void CMessageProxy::AutoClean() {
    if (m_edit == nullptr || !m_edit->IsAutoClean()) return;
    const int count = m_edit->GetLineCount();
    if (count <= m_maxLines) return;
    // A maximum of 0 or below keeps no old line, but never asks for more
    // lines than exist (the line being written stays).
    const int surplus = std::min(count - std::max(m_maxLines, 0), count - 1);
    if (surplus > 0) m_edit->TrimFromTopLine(surplus);
}

std::string CMessageProxy::Clean(const char* text, bool keepLineBreaks) const {
    std::string copy = text != nullptr ? text : "";
    Filter().ReplaceStringCantPrintChar(copy, keepLineBreaks);
    return copy;
}

// The mask names bold, underline and link while the effects are 0, so text written after a link
// does not take on its look.
void CMessageProxy::TextRun(const char* text, COLORREF colour, bool keepLineBreaks) {
    if (m_edit == nullptr || text == nullptr) return;
    const std::string clean = Clean(text, keepLineBreaks);
    // Plain mode: a chat text that looks like RTF stays text.
    m_edit->InsertString(clean.c_str(), kTextHeightTwips, kTextMask, 0, colour,
                         DefaultFace().c_str(), CSkinRichEdit::InsertMode::Plain);
}

void CMessageProxy::LinkRun(const std::string& target, const char* label) {
    if (m_edit == nullptr || target.empty()) return;
    const std::string cleanTarget = Clean(target.c_str(), false);
    // A null or empty label shows the target itself, already cleaned.
    const std::string cleanLabel =
        label != nullptr && *label != '\0' ? Clean(label, false) : cleanTarget;
    const std::string rtf = RtfLink::Build(cleanTarget, cleanLabel);
    m_edit->InsertString(rtf.c_str(), kTextHeightTwips, kLinkMask, kLinkEffects, kBlue,
                         DefaultFace().c_str(), CSkinRichEdit::InsertMode::Rtf);
}

// An unknown code writes nothing and reports nothing; the rest of the line goes on without the
// image.
void CMessageProxy::IconRun(const char* code) {
    const CEmotionItem* emotion = Catalogue().FindByCode(code);
    if (emotion == nullptr || m_edit == nullptr) return;
    m_edit->InsertGif((GetEmotionFolder() + emotion->path).c_str());
}

void CMessageProxy::LineEnd() {
    if (m_edit == nullptr) return;
    m_edit->AddLine();
    if (m_edit->IsAutoScroll()) m_edit->ScrollToLastLine(true);
}

void CMessageProxy::ParseText(const char* text, int flags) {
    m_parser.Parse(text, flags);
}

// Keywords are masked on a copy first, then TextRun removes unprintable characters. Line breaks
// are not kept.
void CMessageProxy::OnText(const char* text) {
    if (text == nullptr) return;
    std::string copy = text;
    if (m_filterOn != 0) Filter().ReplaceString(copy);
    TextRun(copy.c_str(), m_currentColour, false);
}

void CMessageProxy::OnEmotion(int page, int, const char* code, const char* path) {
    // A negative page means no image: the code is written as ordinary text, with the current
    // colour and filter setting.
    if (page < 0) {
        OnText(code);
        return;
    }
    if (m_edit == nullptr || path == nullptr) return;
    m_edit->InsertGif((GetEmotionFolder() + path).c_str());
}

void CMessageProxy::OnLink(const char* target, const char* label) {
    if (target == nullptr) return;
    LinkRun(target, label);
}

// Holds for the OnText calls that follow, until another colour arrives or a line format sets its
// own.
void CMessageProxy::OnColour(COLORREF colour) {
    m_currentColour = colour;
}

// Checks neither the argument nor the edit; the queue's answer is returned as it is.
bool CMessageProxy::QueueSystemMessage(const char* text) {
    return m_queue.QueueSystemMessage(text);
}

bool CMessageProxy::QueueTextLine(const char* text, BOOL endLine, BOOL filter, BOOL emotions,
                                  BOOL queued) {
    // Written at once, without going through the queue. TextLine's own result is dropped, so true
    // does not tell whether anything was written.
    if (queued == FALSE) {
        TextLine(text, endLine, filter, emotions);
        return true;
    }
    return m_queue.QueueTextLine(text, endLine, filter, emotions);
}

bool CMessageProxy::QueueChatLine(const char* from, ULONG fromId, const char* to, ULONG toId,
                                  const char* text) {
    return m_queue.QueueChatLine(from, fromId, to, toId, text);
}

bool CMessageProxy::QueueChatLine(const char* from, ULONG fromId, const char* text) {
    return m_queue.QueueChatLine(from, fromId, text);
}

bool CMessageProxy::QueueScreenshotSaved(const char* path, const char* label) {
    return m_queue.QueueScreenshotSaved(path, label);
}

bool CMessageProxy::QueueSmallHorn(const char* name, ULONG id, const char* text) {
    return m_queue.QueueSmallHorn(name, id, text);
}

bool CMessageProxy::QueueBigHorn(const char* name, ULONG id, const char* text) {
    return m_queue.QueueBigHorn(name, id, text);
}

bool CMessageProxy::QueueIngotHorn(const char* name, ULONG id, const char* text) {
    return m_queue.QueueIngotHorn(name, id, text);
}

bool CMessageProxy::QueueBlessing(const char* from, const char* to1, const char* to2,
                                  const char* text, UINT kind) {
    return m_queue.QueueBlessing(from, to1, to2, text, kind);
}

bool CMessageProxy::QueueLuckyBonus(char card, int multiple, LONG coins, int unused,
                                    const char* player) {
    return m_queue.QueueLuckyBonus(card, multiple, coins, unused, player);
}

bool CMessageProxy::QueueLuckyDoor(int roses, int unused, const char* player) {
    return m_queue.QueueLuckyDoor(roses, unused, player);
}
