#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace tambri {

// How DOS names a file: a base of up to 8 characters, optionally "." and an extension of up
// to 3, in capitals. Names are plain ASCII here: characters from 128 up have no agreed
// spelling on the host's file system, so they are refused like the characters DOS forbids.

// The name DOS makes of a typed name: split at the "."; base and extension cut to 8 and 3
// characters and put in capitals ("house.image" gives HOUSE.IMA). nullopt where DOS reports
// a bad file name: an empty base, a second ".", a path separator, a drive, a blank, a
// control character or one of "*+,;<=>?[]|.
[[nodiscard]] std::optional<std::string> dosFileName(std::string_view name);

// The characters DOS refuses in a name besides blanks, control characters and those of a path
// or a drive.
inline constexpr std::string_view kDosRefusedCharacters = "\"*+,;<=>?[]|";

// Why dosFileName refuses `name`, in a person's words ("it holds a blank"): the first thing
// wrong with it.
std::string whyDosRefuses(std::string_view name);

// `name` without what DOS refuses in it: blanks, paths, drives, refused and non-ASCII
// characters, and every "." but the last. Its DOS name, if any, is the one a person would get
// by renaming the file so.
std::string withoutWhatDosRefuses(std::string_view name);

// Whether a name in the host's directory is one DOS could have made, so that the program
// can see it: exactly its own DOS name but for case ("house.img" yes, "house.image" no).
bool isDosVisible(std::string_view entry);

// The form of a directory listing: the base padded to 8, ".", the extension padded to 3
// ("HOUSE   .IMG"). Sorting by this form puts shorter bases first, as DOS's own order does.
std::string listingForm(std::string_view dosName);

// Whether a DOS name matches a pattern of DOS's directory search, without regard to case.
// Each half of the pattern is compared position by position: "?" matches any character or
// none, and "*" matches whatever is left of its half ("*.IMG" matches every name with the
// extension IMG, "*" only names without an extension).
bool matchesDosPattern(std::string_view dosName, std::string_view pattern);

}  // namespace tambri
