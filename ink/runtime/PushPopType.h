#pragma once
// What pushed a call-stack element; the numbers are those of the saved state format.
namespace Ink {
enum class PushPopType : int { Tunnel = 0, Function = 1, FunctionEvaluationFromGame = 2 };
}
