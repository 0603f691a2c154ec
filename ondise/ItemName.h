// Item file names that arrive from peers and from host answers. They become
// paths, download addresses and deletions, so every road that takes one asks
// this one validator first.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "win32/WinTypes.h"

namespace ondise {

constexpr std::size_t kMaxItemNameLength = 99;

// The item kinds by their character: 'e' emotion, 'f' gift, 'g' wink.
enum class EItemKind : char { Emotion = 'e', Gift = 'f', Wink = 'g' };

// The kind of a kind character, or none for any other character.
std::optional<EItemKind> ItemKindOf(char kind);

// The item folder of a kind under the program folder, with its trailing
// backslash ("\Emotions\EmotionsImage\" and so on).
std::u16string_view ItemFolderOf(EItemKind kind);

// True for a plain file name: not empty, at most 99 units, no "..", no NUL
// or control character, none of the characters a file name may not hold
// or that would end a quoted attribute ('\\', '/', ':', '"', '\'', '<', '>',
// '|', '*', '?'), and no '%', which a line template or an address would read.
bool IsPlainFileName(std::u16string_view name);

// True for a plain file name with an extension the kind uses (images for
// emotions and gifts; package, image and animation files for winks),
// compared without case.
bool IsPlainItemName(std::u16string_view name, EItemKind kind);

// True for a plain file name of any kind of item.
bool IsPlainItemName(std::u16string_view name);

// appPath + the kind's folder + name, when the name is plain and the mapped
// path stays inside the mapped item folder; none otherwise.
std::optional<std::u16string> ItemPath(std::u16string_view appPath, EItemKind kind,
                                       std::u16string_view name);

// The name as a URL path segment: every byte of its UTF-8 form outside the
// unreserved characters becomes %XX.
std::u16string PercentEncodeName(std::u16string_view name);

// The part of a file name before its last '.', or the whole name without one.
std::u16string_view ItemStem(std::u16string_view name);

// Reads a number as the run-time library's wide-string-to-integer reading
// does (leading blanks, an optional sign, digits), saturating at the limits
// of int instead of overflowing; 0 when there are no digits.
int ReadItemNumber(std::u16string_view text);

// True for the emotion files that come with the program, which are never
// requested: a stem that reads as a number from 1 to 100, or a negative one.
bool IsBundledEmotion(std::u16string_view name);

// The file to request for an item file that a line of item kind lineKind
// (0 a line, 1 a gift, 2 a wink) names but that is not on disk: a wink's
// package (its stem + ".pkg"), the file itself otherwise. None for a bundled
// emotion, another kind, or a name that is not a plain name of the kind.
std::optional<std::u16string> MissingItemRequest(BYTE lineKind, std::u16string_view missing);

// The item kind character of a line's item kind (0 'e', 1 'f', 2 'g').
std::optional<EItemKind> ItemKindOfLine(BYTE lineKind);

}  // namespace ondise
