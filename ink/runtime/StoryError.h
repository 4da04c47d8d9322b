#pragma once
// The three kinds of failure the runtime reports: ink author errors, bad input, host misuse.
#include <stdexcept>
#include <string>

namespace Ink {

// Any failure the runtime reports by exception.
class Error : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// An error in the ink story itself, found while running it (the reference runtime's StoryException).
class StoryError : public Error {
public:
    using Error::Error;
};

// Compiled story or saved state that cannot be read: malformed JSON, unknown version, bad structure.
class FormatError : public Error {
public:
    using Error::Error;
};

// A call the host should not make: choice index out of range, unknown variable or function.
class UsageError : public Error {
public:
    using Error::Error;
};

}  // namespace Ink
