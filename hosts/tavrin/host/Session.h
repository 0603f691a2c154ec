// A game session script: one host action per line (see hosts/tavrin/README.md).
#pragma once

#include <string>
#include <vector>

struct SessionAction {
    int lineNumber = 0;
    std::string verb;
    std::vector<std::string>
        args;  // words; the last argument of a text verb is the rest of the line
};

// Verbs whose last argument is free text, with the number of words before it.
int TextArgumentIndex(const std::string& verb);

// Parses a script; blank lines and lines starting with '#' are skipped.
// Texts may hold \r, \n and \\ escapes. A malformed line is returned with
// an empty verb and an error in args[0].
std::vector<SessionAction> ParseSession(const std::string& script);
