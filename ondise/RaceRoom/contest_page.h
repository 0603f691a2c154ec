// The address of the show site's contest page for one performer.
#pragma once

#include <string>
#include <string_view>

#include "win32/WinTypes.h"

namespace ondise {

constexpr int kContestPageScore = 1;    // the score button
constexpr int kContestPageProgram = 2;  // the programme or the performer

// host is scheme and host name, with or without the trailing '/'. The
// encrypted password is percent-encoded, so no cipher output can add or
// change a pair of the query; without one the query has no qzp pair.
std::u16string ContestPageAddress(std::u16string_view host, INT64 actor, INT64 self,
                                  std::u16string_view encryptedPassword, int type, int room);

// RFC 3986 percent-encoding of the UTF-8 form; unreserved characters stay.
std::u16string PercentEncode(std::u16string_view text);

}  // namespace ondise
