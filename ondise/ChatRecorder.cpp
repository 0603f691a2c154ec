/*
 * Writes chat HTML to a file named after a time stamp. Start ends the running recording, picks an
 * unused name and writes the panes; WriteLine then adds lines until Stop. Both write through
 * Write, and the open file is the only sign that a recording runs, so after a failed write
 * WriteLine gives false until a new Start succeeds.
 */
#include "ondise/ChatRecorder.h"

#include "ondise/ModuleHelpers.h"
#include "win32/Clock.h"
#include "win32/CodePage.h"
#include "win32/Files.h"

namespace {

const char16_t kRecordingFolder[] = u"\\txt\\";
const char16_t kRecordingExtension[] = u".html";
constexpr std::string_view kPaneEnd = "\r\n";
// The line end of the recording as it has always been written: LF, then CR.
constexpr std::string_view kLineEnd = "\n\r";

// Pads with one zero: 7 gives "07", 12 stays "12".
void AppendTwoDigits(std::u16string& out, int value) {
    std::u16string digits;
    for (const char c : std::to_string(value)) digits += static_cast<char16_t>(c);
    if (digits.size() < 2) out += u'0';
    out += digits;
}

}  // namespace

std::u16string RecordingTimeStamp(const SYSTEMTIME& time) {
    std::u16string out;
    for (const char c : std::to_string(time.wYear)) out += static_cast<char16_t>(c);
    for (const int part : {time.wMonth, time.wDay, time.wHour, time.wMinute, time.wSecond})
        AppendTwoDigits(out, part);
    return out;
}

void AppendTimeStamp(std::u16string& text) {
    SYSTEMTIME now{};
    GetLocalTime(&now);
    text += RecordingTimeStamp(now);
}

bool CChatRecorder::Start(std::u16string_view userPath, const SYSTEMTIME& now,
                          const std::vector<std::string>& paneHtml) {
    // Comes first, so the earlier recording ends even when this call then fails.
    Stop();
    std::u16string folder(userPath);
    folder += kRecordingFolder;
    if (!plat::DirectoryExists(folder) && !plat::MakeDirectories(folder)) return false;
    const std::u16string stamp = RecordingTimeStamp(now);
    std::u16string path;
    // The first try is the bare stamp, the second ends in "_2", the last in "_100". If all these
    // names exist, path stays empty and nothing is opened.
    for (int n = 1; n <= kMaxSameSecondNames; ++n) {
        std::u16string name = stamp;
        if (n > 1) {
            name += u'_';
            for (const char c : std::to_string(n)) name += static_cast<char16_t>(c);
        }
        const std::u16string candidate = folder + name + kRecordingExtension;
        if (!plat::FileExists(candidate)) {
            path = candidate;
            break;
        }
    }
    if (path.empty()) return false;
    m_strPath = path;
    m_file.reset(plat::OpenFile(path, "w"));
    if (!m_file) return false;
    for (const std::string& html : paneHtml) {
        // An empty pane leaves no line end behind either.
        if (html.empty()) continue;
        // Write has already closed the file when it gives false.
        if (!Write(html) || !Write(kPaneEnd)) return false;
    }
    return true;
}

bool CChatRecorder::WriteLine(std::u16string_view html) {
    if (!m_file) return false;
    std::string bytes = LineBytes(html);
    bytes += kLineEnd;
    return Write(bytes);
}

bool CChatRecorder::Write(std::string_view bytes) {
    if (std::fwrite(bytes.data(), 1, bytes.size(), m_file.get()) == bytes.size()) return true;
    // A recording that lost a write is closed, never left half-open.
    Stop();
    return false;
}

void CChatRecorder::Stop() {
    m_file.reset();
}
