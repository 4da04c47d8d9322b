/*
 * Maps virtual machine commands to their names in the compiled JSON and back, through one table
 * indexed by the enum value.
 */
#include "ink/runtime/ControlCommand.h"

namespace Ink {

namespace {
// The order must match CommandType, because the assert below compares the counts and not the
// pairing.
constexpr std::string_view kNames[] = {
    "ev", "out", "/ev", "du", "pop", "~ret", "->->", "str", "/str", "nop", "choiceCnt", "turn", "turns",
    "readc", "rnd", "srnd", "visit", "seq", "thread", "done", "end", "listInt", "range", "lrnd", "#", "/#",
};
static_assert(sizeof(kNames) / sizeof(kNames[0]) == size_t(CommandType::Count_));
}  // namespace

std::string_view CommandName(CommandType t) { return kNames[size_t(t)]; }

bool CommandFromName(std::string_view name, CommandType& out) {
    for (size_t i = 0; i < size_t(CommandType::Count_); ++i)
        if (kNames[i] == name) { out = CommandType(i); return true; }
    return false;
}

}  // namespace Ink
