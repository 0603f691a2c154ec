// Picked items: emotions into the input box, gifts and winks sent at once to
// the current target, the recent-use lists with their files, the cleaning of
// empty item files and the download requests for files not on disk yet.
#include <sys/stat.h>

#include <algorithm>
#include <cstdio>

#include "hosts/ondise/MsgIds.h"
#include "ondise/ChatDialog.h"
#include "ondise/ItemListProfile.h"
#include "ondise/ItemName.h"
#include "ondise/ItemStrings.h"
#include "ondise/RoomData.h"
#include "win32/Files.h"

namespace {

// DownloadUrl puts this path straight between the item server and the file name, so the slashes at
// both ends are the only separators the URL gets.
const char16_t kImagePath[] = u"/kelpie/qz/misc/gif/";
const char16_t kPackagePath[] = u"/kelpie/qz/misc/pkg/";
const char16_t kCountSection[] = u"count";
const char16_t kCountKey[] = u"num";
const char16_t kFileKey[] = u"file";
const char16_t kAnimationExt[] = u".swf";
const char16_t kPreviewExt[] = u".JPG";

// A used item moves to the front; more than this many others push the last out.
constexpr std::size_t kRecentLimit = 10;
// ApplyEmotion tests the count before it inserts, so the tenth object still goes in and the
// eleventh is refused.
constexpr int kMaxInputObjects = 10;
constexpr int kReportItemSent = 27;
// This kind and the next have no row in kItemKinds. AddRecentItem maps 'h' to 'e' before its
// lookup, while 'i' finds no row and is never recorded.
constexpr char kAutoReplyEmotion = 'h';
constexpr char kOutsideItem = 'i';

// Ties an item kind to the number of its recent list and to the name of the file that stores it.
// The enum value doubles as the kind character passed around as a char.
struct ITEM_KIND_ROW {
    ondise::EItemKind kind;
    int listKind;
    std::u16string_view recentList;
};

// A new kind with a recent list needs a row here, otherwise AddRecentItem and LoadRecentItems
// return without doing anything for it.
constexpr ITEM_KIND_ROW kItemKinds[] = {
    {ondise::EItemKind::Emotion, CChatDialog::kRecentEmotions, ondise::kRecentEmotionList},
    {ondise::EItemKind::Wink, CChatDialog::kRecentWinks, ondise::kRecentWinkList},
    {ondise::EItemKind::Gift, CChatDialog::kRecentGifts, ondise::kRecentGiftList},
};

const ITEM_KIND_ROW* RowOfKind(char kind) {
    for (const ITEM_KIND_ROW& row : kItemKinds)
        if (static_cast<char>(row.kind) == kind) return &row;
    return nullptr;
}

const ITEM_KIND_ROW* RowOfList(int listKind) {
    for (const ITEM_KIND_ROW& row : kItemKinds)
        if (row.listKind == listKind) return &row;
    return nullptr;
}

// The std::u16string in between gives the stem a terminating null, which the c_str() handed to
// CString must have.
CString Stem(const CString& file) {
    return CString(std::u16string(ondise::ItemStem(file.View())).c_str());
}

}  // namespace

// No separator is added here, nor where the recent list's name is appended to the result, so the
// parts have to bring their own.
CString CChatDialog::ItemFolder(ondise::EItemKind kind) const {
    return CString((GetAppPath() + std::u16string(ondise::ItemFolderOf(kind))).c_str());
}

// Only winks come from the package path; emotions and gifts share the image path. Just the file
// name is percent-encoded, so the server and path must already be fit for a URL.
CString CChatDialog::DownloadUrl(ondise::EItemKind kind, const CString& name) const {
    const char16_t* path = kind == ondise::EItemKind::Wink ? kPackagePath : kImagePath;
    return m_strItemServer + path + CString(ondise::PercentEncodeName(name.View()).c_str());
}

// A name for which ItemPath yields no path counts as a missing file.
bool CChatDialog::ItemFileExists(ondise::EItemKind kind, const CString& name) const {
    const auto path = ondise::ItemPath(GetAppPath(), kind, name.View());
    return path && plat::FileExists(*path);
}

// Tells only whether there is a target at all. Who receives the item is read from m_CurrentTarget,
// where user 0 means everyone.
bool CChatDialog::HasCurrentTarget() const {
    return !m_Targets.Empty();
}

int CChatDialog::ItemLineType() const {
    return CurrentLineType();
}

// Entry point for a pick. Gifts are checked against the send rules here, before PickGift, so a
// refused gift causes neither a download nor a recent entry. The wink's check sits in ApplyWink
// instead, because a wink without a target is still played locally.
void CChatDialog::OnItemPicked(const STRU_ITEM_PICK& pick, char kind) {
    const auto itemKind = ondise::ItemKindOf(kind);
    // Picks from a picker's page carry whatever the page named.
    if (!itemKind || !ondise::IsPlainItemName(pick.file.View(), *itemKind)) return;
    // This has to come before the dispatch: once an empty file is gone, the existence tests below
    // fail and a page pick requests it again.
    DeleteEmptyItemFile(kind, pick.file);
    switch (*itemKind) {
        case ondise::EItemKind::Emotion:
            PickEmotion(pick);
            return;
        case ondise::EItemKind::Gift:
            if (HasCurrentTarget() && CheckSendRules(ItemLineType(), m_CurrentTarget.i64UserID,
                                                     CString(), CString(), kSendGift))
                PickGift(pick);
            return;
        case ondise::EItemKind::Wink:
            PickWink(pick);
            return;
    }
}

// The emotion is applied first and its file is tested afterwards. ApplyEmotion may remove a file
// the input box could not show, so a page pick of such a file ends in a download request and not
// in the recent list. Featured picks are neither fetched nor recorded.
void CChatDialog::PickEmotion(const STRU_ITEM_PICK& pick) {
    constexpr auto kind = ondise::EItemKind::Emotion;
    ApplyItem(1, static_cast<char>(kind), pick.file, 0);
    if (pick.source == ondise::kPickFeatured) return;
    if (pick.source == ondise::kPickPage && !ItemFileExists(kind, pick.file)) {
        SendDownloadRequest(static_cast<char>(kind), DownloadUrl(kind, pick.file), ItemFolder(kind),
                            1);
        return;
    }
    AddRecentItem(pick.file, static_cast<char>(kind));
}

// Unlike an emotion, a gift from the page is tested before it is applied: if its file is missing,
// it is only requested, and nothing is sent until the user picks it again.
void CChatDialog::PickGift(const STRU_ITEM_PICK& pick) {
    constexpr auto kind = ondise::EItemKind::Gift;
    if (pick.source == ondise::kPickPage && !ItemFileExists(kind, pick.file)) {
        SendDownloadRequest(static_cast<char>(kind), DownloadUrl(kind, pick.file), ItemFolder(kind),
                            1);
        return;
    }
    ApplyItem(1, static_cast<char>(kind), pick.file, 0);
    if (pick.source != ondise::kPickFeatured) AddRecentItem(pick.file, static_cast<char>(kind));
}

// A wink's package "n.pkg" unpacks into n.swf, which is sent, and n.JPG,
// which the recent grid shows.
void CChatDialog::PickWink(const STRU_ITEM_PICK& pick) {
    constexpr auto kind = ondise::EItemKind::Wink;
    const CString stem = Stem(pick.file);
    switch (pick.source) {
        case ondise::kPickPage:
            // The test is for the package itself, not for the animation unpacked from it. If it is
            // missing, nothing is sent or recorded on this pick.
            if (!ItemFileExists(kind, pick.file)) {
                SendDownloadRequest(static_cast<char>(kind), DownloadUrl(kind, pick.file),
                                    ItemFolder(kind), 1);
                return;
            }
            ApplyItem(1, static_cast<char>(kind), stem + kAnimationExt, 0);
            AddRecentItem(stem + kPreviewExt, static_cast<char>(kind));
            return;
        // Recent entries carry the preview's name, so the animation's name is rebuilt from the
        // stem: "a.JPG" sends "a.swf", and "a.JPG" goes back to the front of the list unchanged.
        case ondise::kPickRecent:
            ApplyItem(1, static_cast<char>(kind), stem + kAnimationExt, 0);
            AddRecentItem(pick.file, static_cast<char>(kind));
            return;
        default:
            return;
    }
}

// Dispatches on the kind character. A zero present flag stops emotions and gifts altogether, but a
// wink is then still played without being sent. The last two kinds pass both flags on.
void CChatDialog::ApplyItem(BYTE present, char kind, const CString& file, BYTE replace) {
    switch (kind) {
        case 'e':
            if (present) ApplyEmotion(file, replace != 0);
            return;
        case 'f':
            if (!present || !HasCurrentTarget()) return;
            SendGift(file);
            ShowSentItem(kItemKindGift, file);
            return;
        case 'g':
            ApplyWink(present != 0, file);
            return;
        case kAutoReplyEmotion:
            InsertAutoReplyEmotion(file, present != 0, replace != 0);
            return;
        case kOutsideItem:
            PostOutsideItem(file, present != 0, replace != 0);
            return;
        default:
            return;
    }
}

void CChatDialog::ApplyEmotion(const CString& file, bool replace) {
    constexpr auto kind = ondise::EItemKind::Emotion;
    // ApplyItem checks no names, so this test covers callers that do not come through
    // OnItemPicked.
    if (!ondise::IsPlainItemName(file.View(), kind)) return;
    const std::u16string folder = ItemFolder(kind).Str();
    // Replacing the default image skips the object limit, and a failure here never removes the
    // file.
    if (replace) {
        m_InputEdit.ReplaceDefImage(folder, file.Str());
        return;
    }
    if (m_InputEdit.GetObjectCount() >= kMaxInputObjects) return;
    // Measured before the insertion, which may itself change the text length.
    const bool roomLeft = m_InputEdit.GetTextLength() < m_InputEdit.GetLimitText();
    if (m_InputEdit.InsertImage(folder, file.Str()) || !roomLeft) return;
    // A file that cannot be shown is fetched anew on the next pick; a full
    // input box says nothing about the file.
    const auto path = ondise::ItemPath(GetAppPath(), kind, file.View());
    if (path && plat::FileExists(*path)) plat::RemoveFile(*path);
}

// A wink the rules refuse is neither sent nor played. With no target, or with present false, it is
// played only. A missing file stops the playing but not the sending.
void CChatDialog::ApplyWink(bool present, const CString& file) {
    if (present && HasCurrentTarget()) {
        if (!CheckSendRules(ItemLineType(), m_CurrentTarget.i64UserID, CString(), CString(),
                            kSendWink))
            return;
        SendWink(file);
        ShowSentItem(kItemKindWink, file);
    }
    const auto path = ondise::ItemPath(GetAppPath(), ondise::EItemKind::Wink, file.View());
    if (path && plat::FileExists(*path)) PlayFlash(CString(path->c_str()));
}

// Both records live on the stack and msg points at operate, so the receiver must be done with
// them, or have copied what it needs, when SendBlockToHost returns.
void CChatDialog::SendItemOperate(BYTE itemKind, BYTE isPrivate, const CString& file) {
    _STRU_USER_OPERATE operate;
    operate.nRoomID = ondise::RoomId();
    operate.byKind = itemKind;
    operate.byPrivate = isPrivate;
    operate.strText = file;
    STRU_CHANNEL_MSG msg;
    msg.wMsgID = MSG_ITEM;
    msg.i64FromUser = GetSelfID();
    msg.i64ToUser = m_CurrentTarget.i64UserID;
    msg.pData = &operate;
    SendBlockToHost(&msg);
}

void CChatDialog::SendGift(const CString& file) {
    // A gift to everyone is never private.
    const bool everyone = m_CurrentTarget.i64UserID == 0;
    SendItemOperate(kItemKindGift, everyone ? 0 : m_CurrentTarget.byFlag, file);
}

void CChatDialog::SendWink(const CString& file) {
    SendItemOperate(kItemKindWink, m_CurrentTarget.byFlag, file);
}

void CChatDialog::ShowSentItem(BYTE itemKind, const CString& file) {
    ReportClick(kReportItemSent, 1);
    AddChatLine(ItemLineType(), GetSelfID(), m_CurrentTarget.i64UserID, file, CString(), CString(),
                itemKind);
}

// The auto-reply editor's emotions share the emotions' list: they are
// emotion files of the emotion folder.
void CChatDialog::AddRecentItem(const CString& file, char kind) {
    const ITEM_KIND_ROW* row = RowOfKind(kind == kAutoReplyEmotion ? 'e' : kind);
    // Keeps names that are not plain out of the list and so out of its file; LoadRecentItems
    // applies the same test when reading.
    if (!row || !ondise::IsPlainItemName(file.View(), row->kind)) return;
    LoadRecentItems(row->listKind);
    STRU_IMAGE_ITEM item;
    item.file = file;
    PushRecentItem(row->listKind, item, kRecentLimit);
    WriteRecentList(row->listKind,
                    ItemFolder(row->kind) + CString(std::u16string(row->recentList).c_str()));
}

// The size is tested before the insertion, so with a limit of 10 a list settles at 11 entries: 10
// grow to 11, and 11 drop to 10 and grow back. Reusing a listed item erases its old entry first,
// so nothing else is pushed out. The item must not be a reference into the list, since that erase
// would destroy it before it is copied.
void CChatDialog::PushRecentItem(int listKind, const STRU_IMAGE_ITEM& item, std::size_t limit) {
    ondise::ItemVector* list = RecentList(listKind);
    if (!list) return;
    const auto same = std::find_if(list->begin(), list->end(),
                                   [&](const auto& entry) { return entry->file == item.file; });
    if (same != list->end()) list->erase(same);
    if (list->size() > limit) list->pop_back();
    list->insert(list->begin(), std::make_unique<STRU_IMAGE_ITEM>(item));
}

// An empty list returns early, leaving the stored file as it was and the grids not reloaded.
void CChatDialog::WriteRecentList(int listKind, const CString& path) {
    const ondise::ItemVector* list = RecentList(listKind);
    if (!list || list->empty()) return;
    std::vector<CString> files;
    files.reserve(list->size());
    for (const auto& entry : *list) files.push_back(entry->file);
    // The qualification is needed: the member of the same name would otherwise hide this function.
    ondise::WriteRecentList(CString(), path, files);
    ReloadPickerGrids(listKind);
}

// Each list is read once, before its first use: a list used before its
// picker opened must not overwrite what the file holds.
void CChatDialog::LoadRecentItems(int listKind) {
    const ITEM_KIND_ROW* row = RowOfList(listKind);
    ondise::ItemVector* list = RecentList(listKind);
    // The flag stays unset while the list is not registered, so a later call can still load it.
    if (!row || !list || m_RecentLoaded[static_cast<std::size_t>(listKind)]) return;
    m_RecentLoaded[static_cast<std::size_t>(listKind)] = true;
    const std::u16string path =
        (ItemFolder(row->kind) + CString(std::u16string(row->recentList).c_str())).Str();
    const auto stored =
        static_cast<int>(ondise::GetPrivateProfileIntW(kCountSection, kCountKey, 0, path.c_str()));
    // The stored number is not taken at its word: -3 becomes 0, and a huge value is cut to
    // kMaxRecentItems.
    const int count = std::clamp(stored, 0, static_cast<int>(ondise::kMaxRecentItems));
    // Sections are named "1", "2" and so on. A bad or repeated name is skipped without being
    // replaced, so a count of 3 whose second section repeats the first adds two entries at most.
    for (int i = 1; i <= count && list->size() < ondise::kMaxRecentItems; ++i) {
        const std::string digits = std::to_string(i);
        const std::u16string section(digits.begin(), digits.end());
        CString file(
            ondise::ReadProfileString(path, section, kFileKey, ondise::kItemValueBuffer - 1)
                .c_str());
        if (!ondise::IsPlainItemName(file.View(), row->kind)) continue;
        const bool known = std::any_of(list->begin(), list->end(),
                                       [&](const auto& entry) { return entry->file == file; });
        if (known) continue;
        auto item = std::make_unique<STRU_IMAGE_ITEM>();
        item->file = file;
        list->push_back(std::move(item));
    }
}

// The reference is to the live list, which the next AddRecentItem changes, so callers should not
// keep iterators across it. An unknown list kind gets the static empty list, which outlives the
// call.
const ondise::ItemVector& CChatDialog::RecentItems(int listKind) {
    static const ondise::ItemVector kNone;
    LoadRecentItems(listKind);
    const ondise::ItemVector* list = RecentList(listKind);
    return list ? *list : kNone;
}

ondise::ItemVector* CChatDialog::RecentList(int listKind) {
    const auto found = m_RecentLists.find(listKind);
    return found == m_RecentLists.end() ? nullptr : found->second;
}

// Clears the lists in memory only. The files stay, and so do the loaded flags, so LoadRecentItems
// does not read a cleared list again.
void CChatDialog::ClearRecentLists() {
    for (auto& [kind, list] : m_RecentLists) list->clear();
}

// An empty file counts as missing; only a regular file inside its item
// folder is ever removed.
void CChatDialog::DeleteEmptyItemFile(char kind, const CString& file) {
    const auto itemKind = ondise::ItemKindOf(kind);
    if (!itemKind) return;
    const auto path = ondise::ItemPath(GetAppPath(), *itemKind, file.View());
    if (!path || !plat::FileExists(*path)) return;
    std::FILE* f = plat::OpenFile(*path, "rb");
    if (!f) return;
    // If the seek or the size query fails, the file counts as not empty and is kept.
    const bool empty = std::fseek(f, 0, SEEK_END) == 0 && std::ftell(f) == 0;
    // Closed before the removal because Windows normally refuses to delete a file that is still
    // open.
    std::fclose(f);
    if (empty) plat::RemoveFile(*path);
}

// Only asks the host and keeps no note of the request, so the pick that caused it is not resumed
// here. The folder goes in as the local path; the file name is in the URL alone.
void CChatDialog::SendDownloadRequest(char kind, const CString& url, const CString& folder,
                                      int use) {
    STRU_DOWNLOAD_INFO info;
    info.chKind = kind;
    info.nUse = use;
    info.nRequest = 1;
    info.strUrl = url;
    info.strLocalPath = folder;
    STRU_CHANNEL_MSG msg;
    msg.wMsgID = MSG_DOWNLOAD;
    msg.pData = &info;
    SendBlockToHost(&msg);
}

// The outside item window is the one the host named last (3520, else
// 3505); the record is its window's from a successful post on.
void CChatDialog::PostOutsideItem(const CString& file, bool present, bool replace) {
    HWND target = OutsideItemWindow();
    if (!target) return;
    // Allocated on the heap because PostMessageW returns before the window has handled the
    // message.
    auto* apply = new STRU_ITEM_APPLY{file, static_cast<BYTE>(present), static_cast<BYTE>(replace)};
    if (!::PostMessageW(target, kMsgOutsideItem, reinterpret_cast<WPARAM>(apply), 0)) delete apply;
}

// A handle may outlive its window, so each is tested with IsWindow, and a dead first one falls
// through to the second.
HWND CChatDialog::OutsideItemWindow() const {
    auto* named = static_cast<HWND>(m_pHostData);
    if (named && ::IsWindow(named)) return named;
    auto* numbered = reinterpret_cast<HWND>(static_cast<std::uintptr_t>(m_dwHostNumber));
    if (numbered && ::IsWindow(numbered)) return numbered;
    return nullptr;
}
