#pragma once
// Commands of the story's virtual machine: evaluation mode, strings, tags, counts, random, flow ends.
#include <string_view>

#include "ink/runtime/Object.h"

namespace Ink {

enum class CommandType : uint8_t {
    EvalStart, EvalOutput, EvalEnd, Duplicate, PopEvaluatedValue, PopFunction, PopTunnel,
    BeginString, EndString, NoOp, ChoiceCount, Turns, TurnsSince, ReadCount, Random, SeedRandom,
    VisitIndex, SequenceShuffleIndex, StartThread, Done, End, ListFromInt, ListRange, ListRandom,
    BeginTag, EndTag, Count_
};

struct ControlCommand : Object {
    ControlCommand() : Object(ObjectKind::ControlCommand) {}
    CommandType command = CommandType::NoOp;
};

// The name in the compiled JSON ("ev", "/str", ...).
std::string_view CommandName(CommandType t);
bool CommandFromName(std::string_view name, CommandType& out);

}  // namespace Ink
