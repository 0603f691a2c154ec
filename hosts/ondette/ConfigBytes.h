// Where the older host keeps the flags of its configuration record
// (CConfigInfo, byte by number). Bytes 0 to 5, 12 and 26 are where the
// show-room host keeps them; these are one byte later.
#pragma once

namespace ondette {

constexpr int kCfgRoomBackground = 7;   // show the room background
constexpr int kCfgRefuseWinks = 8;      // refuse winks (4111)
constexpr int kCfgModeration = 9;       // stop senders whose text fails the illegal-word check
constexpr int kCfgLookAlikeWatch = 10;  // look-alike watch on
constexpr int kCfgEscapeRoomCasts = 11; // escape room broadcasts (type 6)

}  // namespace ondette
