/*
 * Checks that ErrorMessage gives "Out of memory" for both failed-allocation exceptions and passes
 * every other exception's own message through unchanged.
 */
#include "base/Exceptions.h"

#include <gtest/gtest.h>

#include <new>
#include <stdexcept>

TEST(ErrorMessage, NamesAFailedAllocationAndKeepsEveryOtherMessage) {
    EXPECT_EQ(ErrorMessage(std::bad_alloc()), "Out of memory");
    EXPECT_EQ(ErrorMessage(std::bad_array_new_length()), "Out of memory");
    EXPECT_EQ(ErrorMessage(EReadError()), "Stream read error");
    EXPECT_EQ(ErrorMessage(EFOpenError("C:\\dbx.dll")), "Cannot open file C:\\dbx.dll");
    EXPECT_EQ(ErrorMessage(std::length_error("vector::reserve")), "vector::reserve");
}
