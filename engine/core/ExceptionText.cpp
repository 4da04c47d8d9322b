/*
 * Flattens an exception and its nested causes into one text by rethrowing each inner one and
 * recursing on it.
 */
#include "engine/core/ExceptionText.h"

namespace Engine {

std::string ExceptionText(const std::exception& e) {
    std::string text = e.what();
    try {
        // Does nothing when e nests nothing, which ends the recursion; three levels give "a ---> b
        // ---> c".
        std::rethrow_if_nested(e);
    } catch (const std::exception& inner) {
        text += " ---> " + ExceptionText(inner);
    } catch (...) {
        text += " ---> unknown exception";
    }
    return text;
}

std::string ExceptionText(const std::exception_ptr& error) {
    if (!error) return "no exception";
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        return ExceptionText(e);
    } catch (...) {
        return "unknown exception";
    }
}

}  // namespace Engine
