/*
 * Splits a session script into actions, one per line, keeping each line's number for later
 * messages. The verb decides how the rest is cut: TextArgumentIndex gives the number of plain
 * words before a free text, or -1 when the whole line is words.
 */
#include "hosts/tavrin/host/Session.h"

#include <map>
#include <sstream>

namespace {

std::string Unescape(const std::string& s) {
    std::string out;
    for (std::size_t i = 0; i < s.size(); ++i) {
        // A backslash at the very end stays as it is; before any character but r or n it is
        // dropped and that character kept.
        if (s[i] != '\\' || i + 1 == s.size()) {
            out += s[i];
            continue;
        }
        char c = s[++i];
        out += c == 'r' ? '\r' : c == 'n' ? '\n' : c;
    }
    return out;
}

}  // namespace

int TextArgumentIndex(const std::string& verb) {
    static const std::map<std::string, int> kText = {{"own", 1},   {"chat", 2},   {"announce", 2},
                                                     {"say", 1},   {"render", 0}, {"type", 0},
                                                     {"target", 0}};
    auto it = kText.find(verb);
    return it == kText.end() ? -1 : it->second;
}

std::vector<SessionAction> ParseSession(const std::string& script) {
    std::vector<SessionAction> actions;
    std::istringstream in(script);
    std::string line;
    int number = 0;
    while (std::getline(in, line)) {
        ++number;
        if (!line.empty() && line.back() == '\r') line.pop_back();
        std::size_t first = line.find_first_not_of(" \t");
        if (first == std::string::npos || line[first] == '#') continue;
        SessionAction a;
        a.lineNumber = number;
        std::istringstream words(line.substr(first));
        words >> a.verb;
        int textAt = TextArgumentIndex(a.verb);
        std::string w;
        // With textAt -1 this runs until the words end. For "say 2 hello all" textAt is 1, so it
        // takes "2" and leaves " hello all" for getline.
        for (int i = 0; textAt < 0 || i < textAt; ++i) {
            if (!(words >> w)) break;
            a.args.push_back(w);
        }
        if (textAt >= 0) {
            std::string rest;
            std::getline(words, rest);
            std::size_t start = rest.find_first_not_of(' ');
            if (static_cast<int>(a.args.size()) != textAt) {
                actions.push_back({number, "", {"too few arguments for " + a.verb}});
                continue;
            }
            // An absent text becomes an empty argument, not an error.
            a.args.push_back(Unescape(start == std::string::npos ? "" : rest.substr(start)));
        }
        actions.push_back(a);
    }
    return actions;
}
