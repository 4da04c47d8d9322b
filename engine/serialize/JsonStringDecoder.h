#pragma once
// Decodes the body of a JSON string strictly (escapes, surrogate pairs, UTF-8, no raw control
// characters). Long strings full of escapes (an ink state stored as one string) are decoded
// thirty-two bytes at a time where the processor allows it, with no branch per escape.
namespace Engine::JsonStringDecoder {

// `p` is just past the opening quote. On success `p` is past the closing quote and `w` past the
// last decoded byte. `w` may be `p` itself (decoding in place): the output never grows longer than
// the input consumed, and no byte is written before it has been read. Bytes between `w` and `p`
// may be overwritten.
bool Decode(const char*& p, const char* end, char*& w);
// The same without the processor-specific path: what other processors run (and tests compare).
bool DecodePortable(const char*& p, const char* end, char*& w);

}  // namespace Engine::JsonStringDecoder
