#pragma once
// The failure kinds every layer raises: bad data and author errors get these, with fixed texts.
#include <stdexcept>
#include <string>

namespace Engine {

// Base of all of the system's own failures.
struct Error : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// A scene or data set-up fault: a missing object, asset or registry slot.
struct InvalidProgramError : Error {
    using Error::Error;
};

// A caller passed a value the operation does not accept.
struct ArgumentError : Error {
    using Error::Error;
};

// The operation is not allowed in the object's current state.
struct InvalidOperationError : Error {
    using Error::Error;
};

// A setup context or feature of a kind the receiver does not handle.
struct NotImplementedError : Error {
    using Error::Error;
};

// An asynchronous operation ended because its cancellation token was cancelled.
struct OperationCanceledError : Error {
    OperationCanceledError() : Error("The operation was canceled.") {}
    using Error::Error;
};

// A lookup by key or index found nothing.
struct KeyNotFoundError : Error {
    using Error::Error;
};

// Reading or writing a file failed.
struct IOError : Error {
    using Error::Error;
};

}  // namespace Engine
