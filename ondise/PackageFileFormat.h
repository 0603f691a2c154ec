// The layout of a wink package: parts separated by one fixed boundary line.
// The package comes from the network, so this splitter only ever looks at
// bytes inside the data it is given.
#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string_view>

namespace ondise {

// 27 hyphens and "7d70000000000".
inline constexpr std::string_view kPackageBoundary = "---------------------------7d70000000000";
inline constexpr std::size_t kPackagePartCount = 8;

using PackageParts = std::array<std::optional<std::string_view>, kPackagePartCount>;

// Splits data into its parts: part k is every byte between the k-th boundary
// and the next one. A part with no closing boundary, or an empty one, is
// absent. The views point into data.
inline PackageParts SplitPackage(std::string_view data) {
    PackageParts parts;
    std::size_t open = data.find(kPackageBoundary);
    for (std::size_t k = 0; k < kPackagePartCount && open != std::string_view::npos; ++k) {
        const std::size_t start = open + kPackageBoundary.size();
        const std::size_t close = data.find(kPackageBoundary, start);
        if (close == std::string_view::npos) break;
        if (close > start) parts[k] = data.substr(start, close - start);
        open = close;
    }
    return parts;
}

}  // namespace ondise
