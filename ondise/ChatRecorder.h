// The text recording of the chat: an HTML file in the user's data folder
// that starts with what the panes show and gets every line shown while it
// runs. Everything in it is in code page 936.
#pragma once

#include <cstdio>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "win32/WinTypes.h"

// The local time as 14 digits: year, month, day, hour, minute, second.
std::u16string RecordingTimeStamp(const SYSTEMTIME& time);
// Appends the current local time's stamp.
void AppendTimeStamp(std::u16string& text);

class CChatRecorder {
public:
    static constexpr int kMaxSameSecondNames = 100;

    // Opens a new recording in userPath + "\txt\", named after the time; a
    // name that exists already (a restart within the same second) gets a
    // number, so no recording is ever overwritten. The panes' HTML, already
    // in code page 936, is written first, each followed by "\r\n". False when
    // the file cannot be created or written; nothing stays open then.
    bool Start(std::u16string_view userPath, const SYSTEMTIME& now,
               const std::vector<std::string>& paneHtml);
    // Appends the line and "\n\r" in the log's code page (LineBytes). A failed write closes
    // the recording and gives false.
    bool WriteLine(std::u16string_view html);
    // Closes the recording, if one is open.
    void Stop();

    bool IsOpen() const { return m_file != nullptr; }
    // The path of the last recording started (empty before the first).
    const std::u16string& Path() const { return m_strPath; }

private:
    struct FileCloser {
        void operator()(std::FILE* f) const { std::fclose(f); }
    };
    bool Write(std::string_view bytes);

    std::unique_ptr<std::FILE, FileCloser> m_file;
    std::u16string m_strPath;
};
