#include "ondise/PackageFile.h"

#include <optional>
#include <string>

#include "ondise/ItemName.h"
#include "ondise/PackageFileFormat.h"
#include "win32/CodePage.h"
#include "win32/Files.h"

namespace {

constexpr std::size_t kAnimationPart = 6;
constexpr std::size_t kPreviewPart = 7;
constexpr std::size_t kSkippedPart = 3;
constexpr std::size_t kTextPartEnd = 6;  // parts 0 to 5 are text, but for 3
const char16_t kAnimationExtension[] = u".swf";
const char16_t kPreviewExtension[] = u".JPG";

// The file's bytes, or none when it cannot be read or is too large to be a wink.
std::optional<std::string> ReadPackage(const CString& path) {
    std::FILE* file = plat::OpenFile(path.View(), "rb");
    if (!file) return std::nullopt;
    std::string data;
    char buffer[64 * 1024];
    bool ok = true;
    for (;;) {
        const std::size_t got = std::fread(buffer, 1, sizeof buffer, file);
        if (got == 0) break;
        if (data.size() + got > CPkgFile::kMaxPackageBytes) {
            ok = false;
            break;
        }
        data.append(buffer, got);
    }
    if (std::ferror(file)) ok = false;
    std::fclose(file);
    if (!ok) return std::nullopt;
    return data;
}

}  // namespace

void CPkgFile::SetName(const CString& name) {
    if (name == m_strName) return;
    m_strName = ondise::IsPlainFileName(name.View()) ? name : CString();
}

const CString& CPkgFile::Text(int part) const {
    static const CString kNone;
    if (part < 0 || part >= static_cast<int>(m_strText.size())) return kNone;
    return m_strText[static_cast<std::size_t>(part)];
}

int CPkgFile::Load(const CString& packagePath, const CString& folder) {
    m_strFolder = folder;
    // Without the separator the files would land beside the folder.
    if (!m_strFolder.IsEmpty() && m_strFolder.View().back() != u'\\') m_strFolder += u'\\';
    const auto data = ReadPackage(packagePath);
    if (!data) return 0;
    return Unpack(*data);
}

int CPkgFile::Unpack(std::string_view data) {
    const ondise::PackageParts parts = ondise::SplitPackage(data);
    for (std::size_t k = 0; k < kTextPartEnd; ++k) {
        if (k == kSkippedPart || !parts[k]) continue;
        const std::string_view text = parts[k]->substr(0, parts[k]->find('\0'));
        m_strText[k] = CString(plat::NarrowToWide(text, CP_GBK));
    }
    int written = 0;
    if (parts[kAnimationPart] && WritePart(kAnimationExtension, *parts[kAnimationPart])) ++written;
    if (parts[kPreviewPart] && WritePart(kPreviewExtension, *parts[kPreviewPart])) ++written;
    return written;
}

// The file name must stay a plain wink file name, and the file is never
// opened through a link planted in the folder, so it cannot land outside the
// folder; a failed write leaves no half file behind.
bool CPkgFile::WritePart(const char16_t* extension, std::string_view bytes) const {
    const CString fileName = m_strName + extension;
    if (m_strName.IsEmpty() || !ondise::IsPlainItemName(fileName.View(), ondise::EItemKind::Wink))
        return false;
    return plat::WriteWholeFileNoFollow((m_strFolder + fileName).View(), bytes);
}
