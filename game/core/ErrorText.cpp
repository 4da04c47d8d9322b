/*
 * Joins the messages of a chain of nested exceptions, outermost first; the pointer overload
 * rethrows to reach the object and passes it to the other.
 */
#include "game/core/ErrorText.h"

namespace Kalvo::Utils {

std::string ErrorText(const std::exception& e) {
    std::string text = e.what();
    try {
        // Does nothing when no exception is nested, which ends the recursion.
        std::rethrow_if_nested(e);
    } catch (const std::exception& inner) {
        text += " ---> " + ErrorText(inner);
    } catch (...) {
        text += " ---> unknown exception";
    }
    return text;
}

std::string ErrorText(const std::exception_ptr& e) {
    if (!e) return {};
    try {
        std::rethrow_exception(e);
    } catch (const std::exception& x) {
        return ErrorText(x);
    } catch (...) {
        return "unknown exception";
    }
}

}  // namespace Kalvo::Utils
