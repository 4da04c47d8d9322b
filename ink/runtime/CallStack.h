/*
 * Callers work on the last thread and its last frame through short accessors, and the push and pop
 * methods change which ones those are. The accessors do not check for an empty stack, so a thread
 * with at least one frame must exist first. Reset or SetCurrentThread puts one there, and Pop and
 * PopThread refuse to take the last one away.
 */
#pragma once
// The call stack of one flow: threads, each a stack of tunnel and function frames with their temporaries.
#include <utility>
#include <vector>

#include "ink/runtime/Pointer.h"
#include "ink/runtime/PushPopType.h"
#include "ink/runtime/Value.h"

namespace Ink {

// One frame. Its temporaries are private to it, so a called function does not see those of its
// caller.
struct CallStackElement {
    PushPopType type = PushPopType::Tunnel;
    Pointer currentPointer;
    bool inExpressionEvaluation = false;
    std::vector<std::pair<int, Value>> temporaries;  // interned name -> value, in assignment order
    int evaluationStackHeightWhenPushed = 0;
    int functionStartInOutputStream = 0;

    // A linear search by interned name. The pointer is valid until temporaries grows or the frame
    // moves.
    Value* FindTemporary(int name) {
        for (auto& t : temporaries) if (t.first == name) return &t.second;
        return nullptr;
    }
};

struct CallStackThread {
    std::vector<CallStackElement> callstack;
    int threadIndex = 0;
    Pointer previousPointer;
};

class CallStack {
public:
    // Leaves no thread at all, so elements() and currentElement() must wait until Reset or
    // SetCurrentThread has run.
    CallStack() = default;
    explicit CallStack(Container* root) : startOfRoot_(Pointer::StartOf(root)) { Reset(); }

    void Reset();
    std::vector<CallStackElement>& elements() { return threads_.back().callstack; }
    const std::vector<CallStackElement>& elements() const { return threads_.back().callstack; }
    CallStackElement& currentElement() { return threads_.back().callstack.back(); }
    const CallStackElement& currentElement() const { return threads_.back().callstack.back(); }
    int currentElementIndex() const { return int(elements().size()) - 1; }
    CallStackThread& currentThread() { return threads_.back(); }
    void SetCurrentThread(CallStackThread t);
    bool canPop() const { return elements().size() > 1; }
    // For leaving a frame of a given kind: the bottom frame is refused even when its type matches.
    bool CanPop(PushPopType t) const { return canPop() && currentElement().type == t; }
    // A function evaluation begun by the game keeps its thread while its frame is on top.
    bool canPopThread() const { return threads_.size() > 1 && !elementIsEvaluateFromGame(); }
    bool elementIsEvaluateFromGame() const { return currentElement().type == PushPopType::FunctionEvaluationFromGame; }

    void Push(PushPopType type, int externalEvaluationStackHeight = 0, int outputStreamLengthWithPushed = 0);
    void Pop();
    void PushThread();
    CallStackThread ForkThread();
    void PopThread();
    const CallStackThread* ThreadWithIndex(int index) const;

    // contextIndex: 0 global, n > 0 the element n-1 of the current thread; -1 the current element.
    Value* GetTemporary(int name, int contextIndex = -1);
    void SetTemporary(int name, Value value, bool declareNew, int contextIndex, const char* nameForErrors);
    int ContextForVariableNamed(int name);

    std::vector<CallStackThread>& threads() { return threads_; }
    const std::vector<CallStackThread>& threads() const { return threads_; }
    // The index given out last; PushThread and ForkThread raise it before use, so the first thread
    // they make gets 1.
    int threadCounter = 0;

private:
    std::vector<CallStackThread> threads_;
    // Kept so that Reset can go back to the root without being given it again.
    Pointer startOfRoot_;
};

}  // namespace Ink
