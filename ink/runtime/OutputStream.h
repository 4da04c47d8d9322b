#pragma once
// The output of the current flow as the story writes it (text, glue, tags, string markers), the
// rules that join and trim it, and the line's text and tags made from it. A mark taken at a line
// break lets the runtime cut the output back to what it was then.
#include <algorithm>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "ink/runtime/Flow.h"

namespace Ink {

class OutputStream {
public:
    // The flow whose output this is; its call stack says where a function's output starts.
    void Attach(Flow& flow) { flow_ = &flow; }
    std::vector<OutputItem>& items() { return flow_->outputStream; }
    const std::vector<OutputItem>& items() const { return flow_->outputStream; }

    void Reset();
    void Push(OutputItem item);
    void Pop(size_t count);
    // Asked after every step: answered from the cache while the stream is unchanged.
    bool EndsInNewline() const {
        if (endsInNewlineCache_ < 0) endsInNewlineCache_ = ComputeEndsInNewline() ? 1 : 0;
        return endsInNewlineCache_ == 1;
    }
    bool ContainsContent() const;
    bool InStringEvaluation() const {
        if (inStringCache_ < 0) inStringCache_ = ComputeInStringEvaluation() ? 1 : 0;
        return inStringCache_ == 1;
    }
    void TrimWhitespaceFromFunctionEnd();
    void Dirty() {
        textDirty_ = tagsDirty_ = true;
        endsInNewlineCache_ = -1;
        tagCountCache_ = -1;
    }
    // After items were removed or the stream replaced: string markers may have gone too.
    void Replaced() {
        Dirty();
        inStringCache_ = -1;
        markerFreeBelow_ = 0;
    }

    const std::string& text();
    const std::vector<std::string>& tags();
    size_t tagCount();
    static std::string CleanWhitespace(std::string_view s);

    // The mark: the output, its text and tag count as they were.
    void Mark();
    void RestoreMark();
    void DropMark() { marked_ = false; }
    // Copies the marked output now, before it changes in ways the mark cannot see.
    void KeepMarked() {
        if (marked_ && !markedKept_) KeepMarkedOutput();
    }
    const std::string& markedText() const { return markedText_; }
    size_t markedTagCount() const { return markedTagCount_; }
    // Without rebuilding the text: 0 unchanged, 1 extended beyond the line break, -1 cannot tell.
    int QuickNewlineChange();

private:
    void PushIndividual(OutputItem&& item);
    bool TrySplittingHeadTailWhitespace(const OutputItem& item, std::vector<OutputItem>& out);
    void TrimNewlines();
    void RemoveExistingGlue();
    bool ComputeEndsInNewline() const;
    bool ComputeInStringEvaluation() const;
    // Called before output from index i on is removed.
    void RemovedFrom(size_t i) {
        touchedFrom_ = std::min(touchedFrom_, i);
        markerFreeBelow_ = std::min(markerFreeBelow_, i);
        if (marked_ && !markedKept_ && i < markedCount_) KeepMarkedOutput();
    }
    // The mark copies the output only once it is about to change below what it saw; until then it
    // has only grown, and restoring cuts it back.
    void KeepMarkedOutput();

    Flow* flow_ = nullptr;
    std::string text_;
    std::vector<std::string> tags_;
    std::string tagScratch_;
    bool textDirty_ = true;
    bool tagsDirty_ = true;
    // Answers about the stream, kept until it changes.
    mutable int inStringCache_ = -1;
    mutable int endsInNewlineCache_ = -1;
    long tagCountCache_ = -1;
    std::vector<OutputItem> splitScratch_;
    // The output below this index holds no glue and no string start, so looking back for them stops here.
    size_t markerFreeBelow_ = 0;

    bool marked_ = false;
    bool markedKept_ = false;
    std::vector<OutputItem> markedItems_;
    std::string markedText_;
    size_t markedTagCount_ = 0;
    size_t markedCount_ = 0;
    bool inTagAtMark_ = false;
    size_t touchedFrom_ = 0;  // lowest index removed since the mark
};

}  // namespace Ink
