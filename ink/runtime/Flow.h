#pragma once
// One line of play: its call stack, pending output and current choices. A story can keep several.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "ink/runtime/CallStack.h"
#include "ink/runtime/Choice.h"

namespace Ink {

// An item of the output stream: text, glue, or a string/tag marker.
struct OutputItem {
    enum class Kind : uint8_t { Text, Glue, BeginString, EndString, BeginTag, EndTag, Tag };
    Kind kind = Kind::Text;
    bool isNewline = false;
    bool isInlineWhitespace = false;
    bool isPlain = false;  // see IsPlainText; false when not known
    std::string_view text;  // content text, or the owned one
    std::shared_ptr<const std::string> owned;

    bool isText() const { return kind == Kind::Text; }
    bool isControl() const { return kind == Kind::BeginString || kind == Kind::EndString || kind == Kind::BeginTag || kind == Kind::EndTag; }
    bool isNonWhitespace() const { return !isNewline && !isInlineWhitespace; }
    static OutputItem MakeText(std::shared_ptr<const std::string> s);
};

struct Flow {
    std::string name;
    CallStack callStack;
    std::vector<OutputItem> outputStream;
    std::vector<Choice> currentChoices;
};

}  // namespace Ink
