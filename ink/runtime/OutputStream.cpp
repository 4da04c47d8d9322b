/*
 * Stores a flow's output as a list of items and derives the line's text and tags from it on
 * demand. Push splits line breaks off text, and PushIndividual decides whether an item stays,
 * going by glue, function starts and earlier line breaks. text(), tagCount() and tags() read the
 * list and cache their results until a change marks them dirty. Trimming and popping call
 * RemovedFrom before items go, so that a mark can still copy the output it saw. Mark records a
 * state that QuickNewlineChange compares against and RestoreMark brings back.
 */
#include "ink/runtime/OutputStream.h"

#include <cstdint>

namespace Ink {

namespace {
// Collapses runs of spaces and tabs to one space and drops them at line starts and ends. Text may
// come in pieces: the state carries over from one piece to the next.
class WhitespaceCleaner {
public:
    // Clears the target, so a new cleaner begins as if at a line start and drops leading spaces.
    explicit WhitespaceCleaner(std::string& out) : out_(out) { out_.clear(); }

    // A space is only noted when met, and written once visible text follows on the same line. So
    // "a \t b \n  c" becomes "a b\nc", and a space at the very end is not written.
    void Append(std::string_view str) {
        const char* d = str.data();
        size_t n = str.size();
        size_t i = 0;
        while (i < n) {
            // A run of visible characters is copied in one piece.
            size_t runStart = i;
            while (i < n && !IsWhitespace(d[i])) ++i;
            if (i > runStart) {
                if (pendingSpace_ && !atLineStart_) out_.push_back(' ');
                out_.append(d + runStart, i - runStart);
                atLineStart_ = pendingSpace_ = false;
            }
            if (i >= n) break;
            if (d[i] == '\n') {
                out_.push_back('\n');
                atLineStart_ = true;
                pendingSpace_ = false;
            } else {
                pendingSpace_ = true;
            }
            ++i;
        }
    }
    // Plain text (see IsPlainText) needs no scanning.
    void AppendPlain(std::string_view str) {
        if (pendingSpace_ && !atLineStart_) out_.push_back(' ');
        // str must not be empty, since back() is read; IsPlainText rules that out. The one
        // trailing space such text may have is held as pending, so "Hello " before a line break
        // leaves no space at the line's end.
        bool trailingSpace = str.back() == ' ';
        out_.append(str.data(), str.size() - (trailingSpace ? 1 : 0));
        atLineStart_ = false;
        pendingSpace_ = trailingSpace;
    }
    void AppendNewline() {
        out_.push_back('\n');
        atLineStart_ = true;
        pendingSpace_ = false;
    }
    // Spaces and tabs only: at most one space, written when visible text follows on the line.
    void AppendInlineWhitespace(std::string_view str) { if (!str.empty()) pendingSpace_ = true; }

private:
    static bool IsWhitespace(char c) { return c == ' ' || c == '\t' || c == '\n'; }
    std::string& out_;
    bool atLineStart_ = true;
    bool pendingSpace_ = false;
};
}  // namespace

void OutputStream::Reset() {
    // This comes first because a live mark may still have to copy the items that clear() drops.
    RemovedFrom(0);
    items().clear();
    Replaced();
}

// Reduces the line breaks at each end to a single one and keeps the spaces outside them as parts
// of their own: " \n\nabc\n " gives " ", "\n", "abc", "\n" and " ". Returns false, with out
// untouched, when neither end holds a line break. A break between visible words stays in the inner
// part.
bool OutputStream::TrySplittingHeadTailWhitespace(const OutputItem& item, std::vector<OutputItem>& out) {
    std::string_view str = item.text;
    int headFirst = -1, headLast = -1;
    for (size_t i = 0; i < str.size(); ++i) {
        char c = str[i];
        if (c == '\n') { if (headFirst == -1) headFirst = int(i); headLast = int(i); }
        else if (c == ' ' || c == '\t') continue;
        else break;
    }
    int tailLast = -1, tailFirst = -1;
    for (size_t k = str.size(); k-- > 0;) {
        char c = str[k];
        if (c == '\n') { if (tailLast == -1) tailLast = int(k); tailFirst = int(k); }
        else if (c == ' ' || c == '\t') continue;
        else break;
    }
    if (headFirst == -1 && tailLast == -1) return false;
    // The parts view the item's own characters (arena or shared), so splitting allocates nothing.
    auto make = [&item](std::string_view s) {
        OutputItem o;
        o.kind = OutputItem::Kind::Text;
        o.isNewline = s == "\n";
        o.isInlineWhitespace = s.find_first_not_of(" \t") == std::string_view::npos;
        o.text = o.isNewline ? std::string_view("\n") : s;
        // A part shares the item's ownership because it views the same characters; a line break
        // views a literal and needs no owner.
        if (!o.isNewline) o.owned = item.owned;
        return o;
    };
    out.clear();
    int innerStart = 0, innerEnd = int(str.size());
    if (headFirst != -1) {
        if (headFirst > 0) out.push_back(make(str.substr(0, size_t(headFirst))));
        out.push_back(make("\n"));
        innerStart = headLast + 1;
    }
    if (tailLast != -1) innerEnd = tailFirst;
    if (innerEnd > innerStart) out.push_back(make(str.substr(size_t(innerStart), size_t(innerEnd - innerStart))));
    // In text made of whitespace alone both scans meet the same breaks. For "\n \n", headLast is 2
    // and tailFirst is 0, so this test fails and just one line break comes out.
    if (tailLast != -1 && tailFirst > headLast) {
        out.push_back(make("\n"));
        if (tailLast < int(str.size()) - 1) out.push_back(make(str.substr(size_t(tailLast + 1))));
    }
    return true;
}

void OutputStream::Push(OutputItem item) {
    // Plain text has no line break to split off.
    if (item.isText() && !item.isNewline && !item.isPlain && item.text.size() > 1) {
        // The scratch vector is reused between calls. This relies on PushIndividual not calling
        // Push, which would overwrite the parts while they are looped over.
        std::vector<OutputItem>& parts = splitScratch_;
        if (TrySplittingHeadTailWhitespace(item, parts)) {
            for (auto& p : parts) PushIndividual(std::move(p));
            parts.clear();
            return;
        }
    }
    PushIndividual(std::move(item));
}

// Glue removes the line breaks before it at once and, by staying in the stream, makes later ones
// drop until visible text arrives. A function's start index likewise drops line breaks at the
// start of its output. Inline whitespace is stored and ends neither.
void OutputStream::PushIndividual(OutputItem&& item) {
    auto& os = items();
    bool include = true;
    if (item.kind == OutputItem::Kind::Glue) {
        TrimNewlines();
    } else if (item.isText()) {
        int functionTrimIndex = -1;
        CallStackElement& cur = flow_->callStack.currentElement();
        if (cur.type == PushPopType::Function) functionTrimIndex = cur.functionStartInOutputStream;
        int glueTrimIndex = -1;
        bool sawMarker = false;
        // Walks back to the nearest glue or string start. A string begun at or after the
        // function's start switches the function trimming off for what is written into that
        // string.
        for (int i = int(os.size()) - 1; i >= int(markerFreeBelow_); --i) {
            const OutputItem& o = os[size_t(i)];
            if (o.kind == OutputItem::Kind::Glue) { glueTrimIndex = i; sawMarker = true; break; }
            if (o.kind == OutputItem::Kind::BeginString) {
                if (i >= functionTrimIndex) functionTrimIndex = -1;
                sawMarker = true;
                break;
            }
        }
        // With no marker found, the next walk can stop here. After a hit the bound stays as it is,
        // because that marker must be found again.
        if (!sawMarker) markerFreeBelow_ = os.size();
        int trimIndex;
        if (glueTrimIndex != -1 && functionTrimIndex != -1) trimIndex = std::min(functionTrimIndex, glueTrimIndex);
        else if (glueTrimIndex != -1) trimIndex = glueTrimIndex;
        else trimIndex = functionTrimIndex;
        if (trimIndex != -1) {
            if (item.isNewline) {
                include = false;
            } else if (item.isNonWhitespace()) {
                // Visible text completes the join, so the glue is used up and later line breaks
                // count again.
                if (glueTrimIndex > -1) RemoveExistingGlue();
                if (functionTrimIndex > -1) {
                    // The text also counts as output of the functions around the current one, so
                    // the unbroken run of function frames on top of the stack loses its start
                    // index too.
                    auto& els = flow_->callStack.elements();
                    for (size_t i = els.size(); i-- > 0;) {
                        if (els[i].type == PushPopType::Function) els[i].functionStartInOutputStream = -1;
                        else break;
                    }
                }
            }
        } else if (item.isNewline) {
            // A line break needs some text before it and must not follow another, which keeps
            // blank lines out of the output.
            if (EndsInNewline() || !ContainsContent()) include = false;
        }
    }
    if (include) {
        bool beginsString = item.kind == OutputItem::Kind::BeginString;
        // Whether the stream ends in a line break follows from the new item, or is unchanged by it.
        int endsInNewline;
        // Worked out before the push, because the last case asks about the stream without the new
        // item and item is moved from below.
        if (item.isControl()) endsInNewline = 0;
        else if (item.isText() && item.isNewline) endsInNewline = 1;
        else if (item.isText() && item.isNonWhitespace()) endsInNewline = 0;
        else endsInNewline = EndsInNewline() ? 1 : 0;
        os.push_back(std::move(item));
        Dirty();
        // Set after Dirty(), which has just cleared this cache.
        endsInNewlineCache_ = endsInNewline;
        if (beginsString) inStringCache_ = 1;
    }
}

// Finds the earliest line break since the last visible text or control item and removes the text
// items from there on; other items move down into the gaps. "a", " ", "\n", " " becomes "a", " ".
void OutputStream::TrimNewlines() {
    auto& os = items();
    int removeFrom = -1;
    for (int i = int(os.size()) - 1; i >= 0; --i) {
        const OutputItem& o = os[size_t(i)];
        if (o.isControl() || (o.isText() && o.isNonWhitespace())) break;
        if (o.isText() && o.isNewline) removeFrom = i;
    }
    if (removeFrom >= 0) {
        RemovedFrom(size_t(removeFrom));
        size_t w = size_t(removeFrom);
        for (size_t i = size_t(removeFrom); i < os.size(); ++i)
            if (!os[i].isText()) os[w++] = std::move(os[i]);
        os.resize(w);
    }
    Dirty();
}

void OutputStream::RemoveExistingGlue() {
    auto& os = items();
    // Going backwards keeps the indices still to be visited valid after an erase. The walk ends at
    // a control item, so glue before it is kept.
    for (int i = int(os.size()) - 1; i >= 0; --i) {
        if (os[size_t(i)].kind == OutputItem::Kind::Glue) {
            RemovedFrom(size_t(i));
            os.erase(os.begin() + i);
        }
        else if (os[size_t(i)].isControl()) break;
    }
    Dirty();
}

void OutputStream::Pop(size_t count) {
    auto& os = items();
    // A count larger than the stream simply empties it.
    size_t keep = os.size() - std::min(count, os.size());
    RemovedFrom(keep);
    os.resize(keep);
    // Dirty() would not be enough: a string start may be among the popped items, and only
    // Replaced() resets that cache.
    Replaced();
}

// Looks back past inline whitespace and glue, so "\n" followed by " " still ends in a line break.
bool OutputStream::ComputeEndsInNewline() const {
    auto& os = items();
    for (size_t i = os.size(); i-- > 0;) {
        const OutputItem& o = os[i];
        if (o.isControl()) break;
        if (o.isText()) {
            if (o.isNewline) return true;
            if (o.isNonWhitespace()) break;
        }
    }
    return false;
}

// Whitespace counts as content here, since any text item will do.
bool OutputStream::ContainsContent() const {
    for (auto& o : items()) if (o.isText()) return true;
    return false;
}

bool OutputStream::ComputeInStringEvaluation() const {
    auto& os = items();
    for (size_t i = os.size(); i-- > 0;)
        if (os[i].kind == OutputItem::Kind::BeginString) return true;
    return false;
}

void OutputStream::TrimWhitespaceFromFunctionEnd() {
    int start = flow_->callStack.currentElement().functionStartInOutputStream;
    // The start is also -1 once PushIndividual has seen visible text. The walk may then go back to
    // the beginning, but it stops at the first visible text it meets.
    if (start == -1) start = 0;
    auto& os = items();
    for (int i = int(os.size()) - 1; i >= start && i >= 0; --i) {
        OutputItem& o = os[size_t(i)];
        if (!o.isText()) continue;
        if (o.isNewline || o.isInlineWhitespace) {
            RemovedFrom(size_t(i));
            os.erase(os.begin() + i);
            Dirty();
        } else {
            break;
        }
    }
}

std::string OutputStream::CleanWhitespace(std::string_view str) {
    std::string sb;
    sb.reserve(str.size());
    WhitespaceCleaner(sb).Append(str);
    return sb;
}

const std::string& OutputStream::text() {
    if (textDirty_) {
        WhitespaceCleaner clean(text_);
        // Text between tag markers is left to tags(). One cleaner serves the whole list, so a
        // space ending one item and a space opening the next give a single space.
        bool inTag = false;
        for (auto& o : items()) {
            if (!inTag && o.isText()) {
                if (o.isNewline) clean.AppendNewline();
                else if (o.isInlineWhitespace) clean.AppendInlineWhitespace(o.text);
                else if (o.isPlain) clean.AppendPlain(o.text);
                else clean.Append(o.text);
            }
            else if (o.kind == OutputItem::Kind::BeginTag) inTag = true;
            else if (o.kind == OutputItem::Kind::EndTag) inTag = false;
        }
        textDirty_ = false;
    }
    return text_;
}

// Counts what tags() would return without building strings, so the two must keep the same rules: a
// tag counts if its raw text is not empty, even when cleaning leaves nothing, and so does a tag
// still open at the end.
size_t OutputStream::tagCount() {
    if (!tagsDirty_) return tags_.size();
    if (tagCountCache_ >= 0) return size_t(tagCountCache_);
    size_t count = 0;
    bool inTag = false;
    bool pending = false;
    for (auto& o : items()) {
        if (o.kind == OutputItem::Kind::BeginTag) {
            // A tag that begins inside an open one also ends it.
            if (inTag && pending) { ++count; pending = false; }
            inTag = true;
        } else if (o.kind == OutputItem::Kind::EndTag) {
            if (pending) { ++count; pending = false; }
            inTag = false;
        } else if (o.isControl()) {
        } else if (inTag) {
            if (o.isText() && !o.text.empty()) pending = true;
        } else if (o.kind == OutputItem::Kind::Tag && !o.text.empty()) {
            ++count;
        }
    }
    tagCountCache_ = long(count + (pending ? 1 : 0));
    return size_t(tagCountCache_);
}

const std::vector<std::string>& OutputStream::tags() {
    if (tagsDirty_) {
        // Rebuilt in place: the tag strings keep their storage from line to line.
        size_t n = 0;
        auto slot = [&]() -> std::string& {
            if (n == tags_.size()) tags_.emplace_back();
            return tags_[n++];
        };
        bool inTag = false;
        std::string& sb = tagScratch_;
        sb.clear();
        for (auto& o : items()) {
            if (o.kind == OutputItem::Kind::BeginTag) {
                if (inTag && !sb.empty()) { WhitespaceCleaner(slot()).Append(sb); sb.clear(); }
                inTag = true;
            } else if (o.kind == OutputItem::Kind::EndTag) {
                if (!sb.empty()) { WhitespaceCleaner(slot()).Append(sb); sb.clear(); }
                inTag = false;
            } else if (o.isControl()) {
                // string markers inside a tag carry no text
            } else if (inTag) {
                if (o.isText()) sb += o.text;
            } else if (o.kind == OutputItem::Kind::Tag && !o.text.empty()) {
                slot().assign(o.text);
            }
        }
        if (!sb.empty()) WhitespaceCleaner(slot()).Append(sb);
        // Drops strings left from an earlier, longer list: with three tags before and one now, n
        // is 1.
        tags_.resize(n);
        tagsDirty_ = false;
    }
    return tags_;
}

void OutputStream::Mark() {
    markedText_ = text();
    markedTagCount_ = tagCount();
    markedKept_ = false;
    markedCount_ = items().size();
    bool inTag = false;
    // QuickNewlineChange starts its scan at the mark, so it has to know whether a tag was open
    // there.
    for (auto& o : items()) {
        if (o.kind == OutputItem::Kind::BeginTag) inTag = true;
        else if (o.kind == OutputItem::Kind::EndTag) inTag = false;
    }
    inTagAtMark_ = inTag;
    // Stands for no removal yet; RemovedFrom lowers it with min.
    touchedFrom_ = SIZE_MAX;
    marked_ = true;
}

void OutputStream::RestoreMark() {
    auto& os = items();
    if (markedKept_) std::swap(os, markedItems_);
    else os.erase(os.begin() + long(std::min(markedCount_, os.size())), os.end());
    marked_ = false;
    // The restored output is the one the marked text was made from.
    std::swap(text_, markedText_);
    Replaced();
    // Must follow Replaced(), which marks the text dirty. The tags stay dirty and are rebuilt when
    // next asked for.
    textDirty_ = false;
}

int OutputStream::QuickNewlineChange() {
    auto& os = items();
    // After a removal below the mark, the items from markedCount_ on no longer tell the whole
    // change.
    if (touchedFrom_ < markedCount_ || os.size() < markedCount_) return -1;
    // Only appended since the line break: it was extended when text or a tag came after it.
    bool inTag = inTagAtMark_;
    bool tagsTouched = inTag;
    for (size_t i = markedCount_; i < os.size(); ++i) {
        const OutputItem& o = os[i];
        if (o.kind == OutputItem::Kind::BeginTag || o.kind == OutputItem::Kind::EndTag) {
            inTag = o.kind == OutputItem::Kind::BeginTag;
            tagsTouched = true;
        } else if (o.kind == OutputItem::Kind::Tag) {
            tagsTouched = true;
        } else if (o.isText() && !inTag) {
            // Spaces and tabs do not count, as the cleaner writes none until visible text follows.
            for (char c : o.text) if (c != ' ' && c != '\t') return 1;
        }
    }
    // Nothing appended inside or as a tag: the tag count is the mark's.
    if (!tagsTouched) return 0;
    // A tag opened but still without text leaves the count as it was and gives 0.
    return tagCount() > markedTagCount_ ? 1 : 0;
}

void OutputStream::KeepMarkedOutput() {
    auto& os = items();
    // Has to run while the first markedCount_ items are still as the mark saw them.
    markedItems_.assign(os.begin(), os.begin() + long(std::min(markedCount_, os.size())));
    markedKept_ = true;
}

}  // namespace Ink
