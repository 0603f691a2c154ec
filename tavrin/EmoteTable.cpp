/*
 * Turns a typed emote command into the sentence the local player reads. Load fills a table keyed
 * by command word from the resource package; ComposeEmote looks a command up, chooses one of its
 * sentences by who acts, who is the target and who is watching, and then fills in pronouns and
 * names. Load has to run first, or no command is found.
 */
#include "tavrin/EmoteTable.h"

#include <array>
#include <utility>

#include "platform/win32/CodePage.h"
#include "tavrin/ModuleSettings.h"
#include "tavrin/TavrinGlobals.h"

namespace {

constexpr const char* kEmotePath = "scp\\ChatMotion.res";

void ReplaceAll(std::string& text, const std::string& from, const std::string& to) {
    // The search goes on after the inserted text, so a replacement that contains the marker is not
    // replaced again. The marker must not be empty: it would match at every position and the loop
    // would not end.
    for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at)) {
        text.replace(at, from.size(), to);
        at += to.size();
    }
}

std::string OwnName() {
    IGameStateHub* hub = g_pGlobal ? g_pGlobal->m_pGameState : nullptr;
    const char* name = hub ? hub->GetOwnName() : nullptr;
    return name ? name : "";
}

}  // namespace

EmoteTable& EmoteTable::Instance() {
    static EmoteTable table;
    return table;
}

bool EmoteTable::Load() {
    IResLoader* loader = g_pGlobal ? g_pGlobal->m_pResLoader : nullptr;
    if (!loader) return false;
    IResPackage* package = loader->Open(kEmotePath, 0, tavrin::ScriptPackageKey().c_str());
    if (!package) return false;
    IResElement* root = package->GetRoot();
    if (!root) {
        package->Close();
        return false;
    }
    static const std::string kCommandAttr = plat::gbk(u8"命令");
    EmoteRecord work;
    const std::array<std::pair<const char*, std::string EmoteRecord::*>, 8> fields = {{
        {kCommandAttr.c_str(), &EmoteRecord::command},
        {"public", &EmoteRecord::public_},
        {"publicOwn", &EmoteRecord::publicOwn},
        {"self", &EmoteRecord::self},
        {"selfOwn", &EmoteRecord::selfOwn},
        {"with", &EmoteRecord::with},
        {"withOwn", &EmoteRecord::withOwn},
        {"withTarget", &EmoteRecord::withTarget},
    }};
    for (int i = 0; i < package->GetCount(); ++i) {
        IResElement* e = root->GetChild(i);
        // An element without its command word names no emote; stored, it
        // would replace the emote read before it.
        if (!e || !e->GetAttribute(kCommandAttr.c_str())) continue;
        // One working record serves all elements: a missing attribute keeps
        // the previous element's value, as the table's authors expect.
        for (const auto& [name, field] : fields) {
            if (const char* v = e->GetAttribute(name)) work.*field = v;
        }
        // Of two elements with the same command the later one stays. Records from an earlier Load
        // also remain unless they are replaced here.
        m_Records[work.command] = work;
    }
    package->Close();
    return true;
}

const EmoteRecord* EmoteTable::Find(const std::string& command) const {
    // The result points into the map: it stays valid while other commands are added, but not after
    // Clear.
    auto it = m_Records.find(command);
    return it == m_Records.end() ? nullptr : &it->second;
}

bool ComposeEmote(const EmoteTable& table, std::string& line, const std::string& actor) {
    if (line.empty() || line[0] != '/') return false;
    std::size_t blank = line.find(' ');
    // "/wave Bob" has its blank at index 5, so four characters from index 1 give "wave", and the
    // target is "Bob". Further blanks belong to the target.
    std::string command =
        line.substr(1, blank == std::string::npos ? std::string::npos : blank - 1);
    std::string target = blank == std::string::npos ? "" : line.substr(blank + 1);
    const EmoteRecord* r = table.Find(command);
    if (!r) return false;
    static const std::string kI = plat::gbk(u8"我");
    static const std::string kYou = plat::gbk(u8"你");
    static const std::string kThem = plat::gbk(u8"他(她)");
    std::string own = OwnName();
    bool actorIsOwn = actor == own;
    std::string text;
    std::string bigP;
    std::string smallP = kThem;
    // The order matters: an actor who targets themselves gets a self sentence before the other
    // tests run, and by the last test the actor is known not to be the viewer.
    if (target.empty()) {
        text = actorIsOwn ? r->publicOwn : r->public_;
    } else if (target == actor) {
        text = actorIsOwn ? r->selfOwn : r->self;
    } else if (actorIsOwn) {
        text = r->withOwn;
    } else if (target == own) {
        text = r->withTarget;
        smallP = kYou;
    } else {
        text = r->with;
    }
    if (actorIsOwn) bigP = kI;
    ReplaceAll(text, "$P", bigP);
    ReplaceAll(text, "$p", smallP);
    // Names go in last, so that a name holding "$n" or "$P" stays as it is.
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        // A "$" at the very end or before another letter is copied as it is. With actor A and
        // target B, "$N waves to $n" becomes "A waves to B".
        if (text[i] == '$' && i + 1 < text.size() && (text[i + 1] == 'N' || text[i + 1] == 'n')) {
            out += text[i + 1] == 'N' ? actor : target;
            ++i;
        } else {
            out += text[i];
        }
    }
    line = out;
    return true;
}
