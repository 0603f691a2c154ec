// Wink packages arrive from the network: splitting one must stay inside the
// data, and every part must be a piece of it, in order and without overlap.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "ondise/PackageFileFormat.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const ondise::PackageParts parts = ondise::SplitPackage(bytes);
    const char* end = bytes.data();
    for (const auto& part : parts) {
        if (!part) continue;
        if (part->empty() || part->data() < end ||
            part->data() + part->size() > bytes.data() + size)
            std::abort();
        if (part->find(ondise::kPackageBoundary) != std::string_view::npos) std::abort();
        end = part->data() + part->size();
    }
    return 0;
}
