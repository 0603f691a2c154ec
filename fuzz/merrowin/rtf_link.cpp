// The link RTF encoder and the reader: any target and label (split at the
// first zero byte) must read back as their whole characters, with balanced
// braces.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "hosts/merrowin/veskel/RtfLinkReader.h"
#include "merrowin/RtfLink.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string input(reinterpret_cast<const char*>(data), size);
    const std::size_t split = input.find('\0');
    const std::string target = input.substr(0, split);
    std::string label = split == std::string::npos ? "" : input.substr(split + 1);
    label = label.substr(0, label.find('\0'));
    const std::string rtf = RtfLink::Build(target, label);
    if (!RtfLinkReader::BracesBalance(rtf)) std::abort();
    RtfLinkFields read;
    if (!RtfLinkReader::Read(rtf, read)) std::abort();
    if (read.target != RtfLink::WholeCharacters(target) ||
        read.label != RtfLink::WholeCharacters(label))
        std::abort();
    // The reader must also survive whatever else it is given.
    RtfLinkReader::Read(input, read);
    return 0;
}
