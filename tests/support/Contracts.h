#pragma once

// Checks that a statement breaks a contract that the code checks in debug
// builds. Where contracts are not checked (NDEBUG) the statement, whose
// behaviour is then undefined, is not run and the test is skipped.

#include <gtest/gtest.h>

#ifdef NDEBUG
#define EXPECT_CONTRACT_BREACH(statement) \
    GTEST_SKIP() << "contracts are checked in debug builds only"
#else
// A program with an application object runs threads: the child starts afresh.
#define EXPECT_CONTRACT_BREACH(statement)               \
    do {                                                \
        GTEST_FLAG_SET(death_test_style, "threadsafe"); \
        EXPECT_DEATH(statement, "Assertion");           \
    } while (false)
#endif
