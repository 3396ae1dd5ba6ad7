#pragma once

// Death tests fork a child to watch it stop; where there is no fork (the tests built for node), gtest
// has none. There a test that needs one skips rather than passing unchecked, and a release build runs
// the statement as gtest's own EXPECT_DEBUG_DEATH does, so what it logs is still checked.
#include <gtest/gtest.h>

#if !GTEST_HAS_DEATH_TEST
#define EXPECT_DEATH(statement, regex)                                                                       \
    switch (0)                                                                                               \
    case 0:                                                                                                  \
    default:                                                                                                 \
        if (false) {                                                                                         \
            statement;                                                                                       \
            static_cast<void>(regex);                                                                        \
        } else                                                                                               \
            GTEST_SKIP() << "no death tests without fork"
#ifdef NDEBUG
#define EXPECT_DEBUG_DEATH(statement, regex)                                                                 \
    switch (0)                                                                                               \
    case 0:                                                                                                  \
    default:                                                                                                 \
        if (true) {                                                                                          \
            statement;                                                                                       \
        } else                                                                                               \
            ::testing::Message()
#else
#define EXPECT_DEBUG_DEATH(statement, regex) EXPECT_DEATH(statement, regex)
#endif
#endif
