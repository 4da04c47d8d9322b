/*
 * Keeps the threads and frames of a running flow and looks up temporaries in them. Pushes and pops
 * of frames work on the last thread, which is the current one, and its last frame is the current
 * element. Copies of a thread own their frames and temporaries, so changes in one do not show in
 * the other. Misuse of push and pop throws std::logic_error, while a temporary that cannot be set
 * throws StoryError.
 */
#include "ink/runtime/CallStack.h"

#include <string>

#include "ink/runtime/StoryError.h"

namespace Ink {

// Leaves one thread with one tunnel frame at the start of the root. threadCounter keeps its value,
// so later threads still get new indices.
void CallStack::Reset() {
    threads_.clear();
    threads_.emplace_back();
    CallStackElement el;
    el.type = PushPopType::Tunnel;
    el.currentPointer = startOfRoot_;
    threads_[0].callstack.push_back(std::move(el));
}

// Drops the other threads; t keeps the threadIndex it came with.
void CallStack::SetCurrentThread(CallStackThread t) {
    threads_.clear();
    threads_.push_back(std::move(t));
}

// The new frame starts at the caller's pointer. Adding it may move the frames, so references to
// elements or temporaries taken earlier are no longer valid.
void CallStack::Push(PushPopType type, int externalEvaluationStackHeight, int outputStreamLengthWithPushed) {
    CallStackElement el;
    el.type = type;
    el.currentPointer = currentElement().currentPointer;
    el.evaluationStackHeightWhenPushed = externalEvaluationStackHeight;
    el.functionStartInOutputStream = outputStreamLengthWithPushed;
    elements().push_back(std::move(el));
}

void CallStack::Pop() {
    if (!canPop()) throw std::logic_error("Mismatched push/pop in Callstack");
    elements().pop_back();
}

void CallStack::PushThread() {
    CallStackThread t = threads_.back();
    t.threadIndex = ++threadCounter;
    threads_.push_back(std::move(t));
}

// Takes a new index like PushThread but leaves the copy off the stack, so ThreadWithIndex does not
// find it until it is put there.
CallStackThread CallStack::ForkThread() {
    CallStackThread t = threads_.back();
    t.threadIndex = ++threadCounter;
    return t;
}

void CallStack::PopThread() {
    if (!canPopThread()) throw std::logic_error("Can't pop thread");
    threads_.pop_back();
}

const CallStackThread* CallStack::ThreadWithIndex(int index) const {
    for (auto& t : threads_) if (t.threadIndex == index) return &t;
    return nullptr;
}

Value* CallStack::GetTemporary(int name, int contextIndex) {
    // With three frames the current index is 2, so -1 becomes 3 and els[2] is read. Context 0, the
    // global one, gives nullptr here.
    if (contextIndex == -1) contextIndex = currentElementIndex() + 1;
    auto& els = elements();
    if (contextIndex < 1 || size_t(contextIndex) > els.size()) return nullptr;
    return els[size_t(contextIndex - 1)].FindTemporary(name);
}

void CallStack::SetTemporary(int name, Value value, bool declareNew, int contextIndex, const char* nameForErrors) {
    if (contextIndex == -1) contextIndex = currentElementIndex() + 1;
    auto& els = elements();
    if (contextIndex < 1 || size_t(contextIndex) > els.size())
        throw StoryError(std::string("Could not find temporary variable to set: ") + nameForErrors);
    CallStackElement& el = els[size_t(contextIndex - 1)];
    Value* existing = el.FindTemporary(name);
    if (!existing) {
        // declareNew matters just for a name the frame lacks; a name already there is overwritten
        // in either case.
        if (!declareNew) throw StoryError(std::string("Could not find temporary variable to set: ") + nameForErrors);
        el.temporaries.emplace_back(name, std::move(value));
        return;
    }
    // An empty list keeps the origins of the list it replaces.
    if (existing->isList() && value.isList() && value.list().Count() == 0) {
        // Worked on as a copy, which then replaces value, so the caller's empty list still knows
        // which lists it may draw from.
        InkList l = value.list();
        l.initialOriginNames = existing->list().OriginNames();
        value = Value::List(std::move(l));
    }
    *existing = std::move(value);
}

// Looks in the current frame alone: a name not found there counts as global and gives 0.
int CallStack::ContextForVariableNamed(int name) {
    return currentElement().FindTemporary(name) ? currentElementIndex() + 1 : 0;
}

}  // namespace Ink
