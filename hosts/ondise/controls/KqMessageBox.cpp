/*
 * Opens no window: each call is recorded, then answered at once from the script.
 */
#include "hosts/ondise/controls/KqMessageBox.h"

#include <deque>

namespace {
constexpr int kIdOk = 1;
std::deque<int> g_answers;
std::vector<KQ_MESSAGE_BOX_SHOWN> g_shown;
}  // namespace

int KqMessageBox(HWND owner, const char16_t* text, const char16_t* caption, UINT style,
                 const char16_t*, const char16_t*) {
    g_shown.push_back(
        KQ_MESSAGE_BOX_SHOWN{owner, text ? text : u"", caption ? caption : u"", style});
    if (g_answers.empty()) return kIdOk;
    // Answers are used up in order: a script of 6, 7 gives 6, then 7, then kIdOk (1) from there
    // on.
    int answer = g_answers.front();
    g_answers.pop_front();
    return answer;
}

namespace kq {
void ScriptMessageBoxAnswers(std::vector<int> answers) {
    g_answers.assign(answers.begin(), answers.end());
}
const std::vector<KQ_MESSAGE_BOX_SHOWN>& ShownMessageBoxes() {
    // This is the live list, so a later box or ClearMessageBoxes changes what the caller sees.
    return g_shown;
}
void ClearMessageBoxes() {
    g_shown.clear();
    g_answers.clear();
}
}  // namespace kq
