// The debugger output of the desktop, which the shared platform does not
// offer. Lines are kept in order so that a test or host can read them; a
// host may also echo them to stderr.
#pragma once

#include <string>
#include <vector>

void OutputDebugStringA(const char* text);

namespace tavrin_host {

// Everything written since the last clear, one entry per call, as written.
std::vector<std::string> DebugOutput();
void ClearDebugOutput();
void EchoDebugOutputToStderr(bool on);

}  // namespace tavrin_host
