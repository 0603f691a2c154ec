/*
 * Reads and writes the pickers' item lists through the profile functions, and finds the folder the
 * program runs from. The two list readers share one loop that takes the count first and then one
 * numbered section per item; they differ only in the keys they fill. Recent-use lists go the other
 * way: the files are read in order, a pick is moved to the front in memory, and the list is
 * written back section by section. Nothing is cached here, so each value read or written goes
 * through the file again.
 */
#include "ondise/ItemList.h"

#include <algorithm>
#include <string>

#include "ondise/ItemListProfile.h"
#include "ondise/ItemName.h"
#include "win32/Files.h"

namespace ondise {

namespace {

constexpr char16_t kCountSection[] = u"count";
constexpr char16_t kCountKey[] = u"num";
constexpr char16_t kCharacterKey[] = u"character";
constexpr char16_t kFileKey[] = u"file";
constexpr char16_t kHintKey[] = u"hint";
constexpr char16_t kSwfKey[] = u"swf";
// A list naming more sections than this is taken as damaged and read no further.
constexpr int kMaxListItems = 1000;

// The limit is one less than the buffer size, so a value has at most 99 characters.
CString ReadValue(const std::u16string& path, const std::u16string& section, const char16_t* key) {
    return CString(ReadProfileString(path, section, key, kItemValueBuffer - 1).c_str());
}

// The cast to int lets a negative count show as negative, so -5 gives 0 items; a count of 5000
// gives 1000.
int ItemCount(const std::u16string& path) {
    const int n =
        static_cast<int>(GetPrivateProfileIntW(kCountSection, kCountKey, 0, path.c_str()));
    return std::clamp(n, 0, kMaxListItems);
}

std::u16string Decimal(std::size_t n) {
    const std::string digits = std::to_string(n);
    return std::u16string(digits.begin(), digits.end());
}

CString PlainOrEmpty(const CString& file) {
    return IsPlainFileName(file.Str()) ? file : CString();
}

template <typename Fill>
ItemVector ReadList(const CString& folderPath, const CString& listName, Fill fill) {
    // The two parts are joined as they are, so the folder must already end with a backslash.
    const std::u16string path = folderPath.Str() + listName.Str();
    ItemVector items;
    const int n = ItemCount(path);
    items.reserve(static_cast<std::size_t>(n));
    for (int i = 1; i <= n; ++i) {
        auto item = std::make_unique<STRU_IMAGE_ITEM>();
        // Sections count from 1 while the vector counts from 0: section "1" becomes items[0].
        fill(path, Decimal(static_cast<std::size_t>(i)), *item);
        // Checked after the fill, so both kinds of list pass through it.
        item->file = PlainOrEmpty(item->file);
        items.push_back(std::move(item));
    }
    return items;
}

}  // namespace

ItemVector ReadItemList(const CString& folderPath, const CString& listName) {
    return ReadList(folderPath, listName,
                    [](const std::u16string& path, const std::u16string& sec, STRU_IMAGE_ITEM& it) {
                        it.character = ReadValue(path, sec, kCharacterKey);
                        it.file = ReadValue(path, sec, kFileKey);
                        it.hint = ReadValue(path, sec, kHintKey);
                    });
}

ItemVector ReadWinkList(const CString& folderPath, const CString& listName) {
    return ReadList(folderPath, listName,
                    [](const std::u16string& path, const std::u16string& sec, STRU_IMAGE_ITEM& it) {
                        it.file = ReadValue(path, sec, kFileKey);
                        it.swf = ReadValue(path, sec, kSwfKey);
                    });
}

void PushRecentItem(std::vector<CString>& files, const CString& file) {
    std::erase(files, file);
    // Makes room before the insert: with 11 other files the last one drops, leaving 10 and the new
    // one.
    if (files.size() >= kMaxRecentItems) files.resize(kMaxRecentItems - 1);
    files.insert(files.begin(), file);
}

bool WriteRecentList(const CString& folderPath, const CString& listName,
                     const std::vector<CString>& files) {
    const std::u16string path = folderPath.Str() + listName.Str();
    bool ok = true;
    for (std::size_t i = 0; i < files.size(); ++i) {
        const CString section(Decimal(i + 1).c_str());
        // The call stands before "&& ok" so that a failed write does not keep the later ones from
        // running. The value is an empty string because a null one would delete the key.
        ok = WritePrivateProfileStringW(section, kCharacterKey, u"", path.c_str()) && ok;
        ok = WritePrivateProfileStringW(section, kFileKey, files[i], path.c_str()) && ok;
        ok = WritePrivateProfileStringW(section, kHintKey, u"", path.c_str()) && ok;
        ok = WritePrivateProfileStringW(section, kSwfKey, u"", path.c_str()) && ok;
    }
    // The count goes last, after the sections it covers have been written.
    const CString count(Decimal(files.size()).c_str());
    ok = WritePrivateProfileStringW(kCountSection, kCountKey, count, path.c_str()) && ok;
    return ok;
}

std::vector<CString> ReadRecentFiles(const CString& folderPath, const CString& listName) {
    std::vector<CString> files;
    // Empty names are kept too, so positions match the section numbers.
    for (const auto& item : ReadItemList(folderPath, listName)) files.push_back(item->file);
    return files;
}

}  // namespace ondise

namespace {
constexpr DWORD kExePathBuffer = 260;
}  // namespace

CString GetExeDirectory() {
    char16_t buffer[kExePathBuffer] = {};
    const DWORD n = ::GetModuleFileNameW(nullptr, buffer, kExePathBuffer);
    std::u16string path(buffer, std::min<DWORD>(n, kExePathBuffer));
    const std::size_t slash = path.rfind(u'\\');
    // Keeps the backslash: "C:\App\x.exe" becomes "C:\App\".
    if (slash != std::u16string::npos) path.resize(slash + 1);
    return CString(path.c_str());
}
