/*
 * Checks the text made from an exception: its own message, then those of the exceptions nested in
 * it, joined by arrows, with fixed texts for a null pointer or a type that carries no message.
 */
#include "engine/core/ExceptionText.h"

#include <gtest/gtest.h>

#include "engine/core/Errors.h"

namespace {

std::exception_ptr Nested() {
    try {
        try {
            throw Engine::KeyNotFoundError("no entry 'a'");
        } catch (...) {
            // Called inside the handler, this stores the exception being handled as the inner one
            // of the new error.
            std::throw_with_nested(Engine::InvalidOperationError("load failed"));
        }
    } catch (...) {
        return std::current_exception();
    }
}

TEST(ExceptionText, NamesTheMessageThenEveryInnerOne) {
    struct Case {
        std::exception_ptr error;
        const char* text;
    };
    const Case cases[] = {
        {std::make_exception_ptr(Engine::IOError("disk full")), "disk full"},
        {Nested(), "load failed ---> no entry 'a'"},
        {std::make_exception_ptr(42), "unknown exception"},
        {nullptr, "no exception"},
    };
    for (const Case& c : cases) EXPECT_EQ(Engine::ExceptionText(c.error), c.text);
}

TEST(ExceptionText, ANonStandardInnerExceptionEndsTheChain) {
    try {
        try {
            // An int has no message and cannot hold a nested exception.
            throw 7;
        } catch (...) {
            std::throw_with_nested(Engine::IOError("read failed"));
        }
    } catch (const std::exception& e) {
        EXPECT_EQ(Engine::ExceptionText(e), "read failed ---> unknown exception");
    }
}

}  // namespace
