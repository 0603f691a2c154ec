// The item records of the pickers and the list files that name them: the
// featured lists and the recent-use lists, one profile-file format for both.
#pragma once

#include <memory>
#include <vector>

#include "mfc/String.h"
#include "win32/Window.h"

class CWnd;
class IChannelModuleForDlg;

// One item of a list, owned by the grid or the list that holds it.
struct STRU_IMAGE_ITEM {
    CString character;  // text code of an emotion or gift
    CString file;       // image file name inside the item folder
    CString hint;       // tooltip text, kept but not shown
    CString swf;        // animation file of a wink
};

// One pick, built on the sender's stack and valid for the synchronous send only.
struct STRU_ITEM_PICK {
    CString file;
    BYTE source = 0;  // see EPickSource
};

// Set-up record the chat window hands to a picker.
struct STRU_IMAGE_DLG_INIT {
    CWnd* pOwner = nullptr;                 // the chat window, which outlives its pickers
    IChannelModuleForDlg* pHost = nullptr;  // the host, which outlives the module
    CString strImageFolder;
    CString strRecentIni;
    CString strDownloadUrl;  // not used by the pickers
};

namespace ondise {

// Where a pick was made.
enum EPickSource : BYTE { kPickFeatured = 0, kPickPage = 1, kPickRecent = 2 };

// The message by which a pick travels to the grid's parent and on to the owner.
constexpr UINT kMsgItemPicked = WM_USER + 3001;

// Item kind codes as window-message arguments (their characters' codes).
constexpr WPARAM kKindCodeEmotion = 'e';
constexpr WPARAM kKindCodeGift = 'f';
constexpr WPARAM kKindCodeWink = 'g';

// Every value of a list is read into a buffer of this many characters.
constexpr std::size_t kItemValueBuffer = 100;
// Recent-use lists keep this many entries at most.
constexpr std::size_t kMaxRecentItems = 11;

using ItemVector = std::vector<std::unique_ptr<STRU_IMAGE_ITEM>>;

// Reads folder + list: one item per section "1" to count/num, a missing
// section giving an empty item. Featured and emotion or gift recent-use
// lists read character, file and hint; the wink list reads file and swf.
// A file value that is not a plain file name is left empty, so that its
// cell shows and picks nothing.
ItemVector ReadItemList(const CString& folderPath, const CString& listName);
ItemVector ReadWinkList(const CString& folderPath, const CString& listName);

// Puts file in front of a recent-use list: an entry with the same file goes
// first, and the list never passes its limit.
void PushRecentItem(std::vector<CString>& files, const CString& file);

// Writes a recent-use list, sections "1" to n in order with all four keys
// (only the file filled); sections above n from a longer list stay.
bool WriteRecentList(const CString& folderPath, const CString& listName,
                     const std::vector<CString>& files);
// The files of a recent-use list, in order.
std::vector<CString> ReadRecentFiles(const CString& folderPath, const CString& listName);

}  // namespace ondise

// The host program's folder, with its final backslash (a path without one
// is returned whole).
CString GetExeDirectory();
