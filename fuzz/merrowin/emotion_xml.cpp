// Emotion.xml through the SAX adapter into the catalogue: any bytes must load
// or be refused without a fault, and the lookups must stay within the lists.
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "hosts/merrowin/mfc/Afx.h"
#include "merrowin/EmotionConfig.h"
#include "win32/Files.h"

namespace {

// One scratch program folder, reused by every run (libFuzzer may end the
// process without running exit handlers).
const std::filesystem::path& Folder() {
    static const std::filesystem::path folder = [] {
        const auto path = std::filesystem::temp_directory_path() / "merrowin_emotion_fuzz";
        std::filesystem::create_directories(path / "data/ChatEmotion");
        plat::SetFileRoot(path.string());
        return path;
    }();
    return folder;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    std::ofstream(Folder() / "data/ChatEmotion/Emotion.xml", std::ios::binary | std::ios::trunc)
        << bytes;
    afx::ClearMessageBoxes();
    CEmotionConfig catalogue(GetEmotionFolder() + "Emotion.xml");
    if (afx::MessageBoxes().size() != (catalogue.IsLoaded() ? 0u : 1u)) std::abort();
    for (int position = -1; position <= catalogue.GetPageCount(); ++position) {
        const CEmotionPage* page = catalogue.GetPage(position);
        if ((page != nullptr) != (position >= 0 && position < catalogue.GetPageCount()))
            std::abort();
        if (page != nullptr) catalogue.GetEmotion(page->pageIndex, 0);
    }
    const CEmotionItem* found = catalogue.FindByCode(bytes.c_str());
    if (found != nullptr &&
        (found->code.empty() || bytes.compare(0, found->code.size(), found->code) != 0))
        std::abort();
    return 0;
}
