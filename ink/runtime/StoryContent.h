#pragma once
// The compiled story as loaded: the content tree, list definitions and interned names.
// Read-only while playing, and kept apart from the saveable state.
#include <deque>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "ink/runtime/ChoicePoint.h"
#include "ink/runtime/Container.h"
#include "ink/runtime/ControlCommand.h"
#include "ink/runtime/Divert.h"
#include "ink/runtime/ListDefinition.h"
#include "ink/runtime/NameTable.h"
#include "ink/runtime/NativeFunctionCall.h"
#include "ink/runtime/Pointer.h"
#include "ink/runtime/VariableAssignment.h"
#include "ink/runtime/VariableReference.h"

namespace Ink {

struct StoryContent {
    // Throws FormatError for malformed JSON, a missing root or an unsupported format version.
    explicit StoryContent(std::string_view json);
    StoryContent(const StoryContent&) = delete;
    StoryContent& operator=(const StoryContent&) = delete;

    Container* root = nullptr;
    int formatVersion = 0;
    ListDefinitions lists;
    NameTable names;
    std::vector<Container*> containers;  // by id
    std::vector<Divert*> externalCalls;

    // Pointer for a path string, cached. Sets approximate when the path was only partly found.
    Pointer PointerAtPath(const std::string& path, bool& approximate, bool& found) const;
    Container* KnotContainerWithName(std::string_view name) const;

    // Arena of content objects: stable addresses, freed together.
    std::deque<Container> containerStore;
    std::deque<ValueObject> valueStore;
    std::deque<TextObject> textStore;
    std::deque<ControlCommand> commandStore;
    std::deque<NativeFunctionCall> nativeStore;
    std::deque<Divert> divertStore;
    std::deque<ChoicePoint> choiceStore;
    std::deque<VariableReference> varRefStore;
    std::deque<VariableAssignment> varAssStore;
    std::deque<Glue> glueStore;
    std::deque<Tag> tagStore;
    // Content without identity is shared: one object per command, operator, glue, void and line break.
    ControlCommand commands[size_t(CommandType::Count_)];
    NativeFunctionCall natives[size_t(NativeOp::Count_)];
    Glue glue;
    Void voidObject;
    TextObject newline;
    // Strings of values (tags, text pushed as values) shared without a copy.
    std::shared_ptr<std::deque<std::string>> strings = std::make_shared<std::deque<std::string>>();
    // Characters of the content's text and names, in large blocks.
    std::string_view StoreText(std::string_view s);
    std::vector<std::unique_ptr<char[]>> textBlocks;
    size_t textBlockUsed = 0;
    size_t textBlockSize = 0;

private:
    struct CachedPointer { Pointer pointer; bool approximate; bool found; };
    mutable std::unordered_map<std::string, CachedPointer> pointerCache_;
};

}  // namespace Ink
