// The message of the error that an action raises, for tests of error texts.
#pragma once

#include <gtest/gtest.h>

#include <string>

// The message of the exception of type E that action raises. Raising nothing is a test failure;
// an exception of another type passes through to the test.
template <class E, class Action> std::string RaisedMessage(Action&& action) {
    try {
        action();
    } catch (const E& error) {
        return error.what();
    }
    ADD_FAILURE() << "no error raised";
    return "(no error)";
}
