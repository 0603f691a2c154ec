// JSON decoding and encoding of data sets on any bytes: decode, encode and
// decode again gives the same set and the same text.
#include <cstdlib>
#include <string>

#include "hosts/quelm/DataSet.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    Tessary::CDataSet first;
    if (!first.FromJson(text)) return 0;
    std::string encoded;
    if (!first.ToJson(encoded)) std::abort();  // decoded text is valid UTF-8
    Tessary::CDataSet second;
    if (!second.FromJson(encoded)) std::abort();
    if (!(first == second)) std::abort();
    std::string again;
    if (!second.ToJson(again) || again != encoded) std::abort();
    return 0;
}
