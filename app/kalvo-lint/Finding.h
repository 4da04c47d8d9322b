#pragma once
// One thing the linter has to say about a line: how bad it is, which line, and the message.
#include <string>

namespace KalvoLint {

enum class Severity { Warning, Error };

struct Finding {
    Severity severity = Severity::Error;
    long line = -1;       // index into the story's lines; −1 for the story as a whole
    std::string message;  // for errors, the text the game raises
    std::string note;     // where the content side of the problem lies, if anywhere
};

}  // namespace KalvoLint
