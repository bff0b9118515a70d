/*
 * Checks that CommandDispatcher runs only the command bound to the position it is given. Unbound,
 * out-of-range and emptied positions return false. A running command may replace its own binding.
 */
#include "window/CommandDispatcher.h"

#include <gtest/gtest.h>
#include <vector>

namespace {

TEST(CommandDispatcher, RunsTheCommandOfThePositionOnly)
{
    CommandDispatcher dispatcher;
    std::vector<int> ran;
    dispatcher.Bind(kToolbarSave, [&] { ran.push_back(kToolbarSave); });
    dispatcher.Bind(kToolbarHelp, [&] { ran.push_back(kToolbarHelp); });

    EXPECT_TRUE(dispatcher.Dispatch(kToolbarHelp));
    EXPECT_TRUE(dispatcher.Dispatch(kToolbarSave));
    // The order in ran follows the Dispatch calls, not the Bind calls, so each call reached only
    // its own position's command.
    EXPECT_EQ(ran, (std::vector<int>{kToolbarHelp, kToolbarSave}));
}

TEST(CommandDispatcher, PositionsWithoutCommandDoNothing)
{
    CommandDispatcher dispatcher;
    dispatcher.Bind(kToolbarOpen, [] {});
    for (int position : {0, 5, 9, 12, 14, int(kToolbarPrint), -1, kToolbarItemCount, 1000})
        EXPECT_FALSE(dispatcher.Dispatch(position)) << position;
    // Binding an empty function works as unbinding: Dispatch then reports false instead of calling
    // it.
    dispatcher.Bind(kToolbarOpen, {});
    EXPECT_FALSE(dispatcher.Dispatch(kToolbarOpen));
}

TEST(CommandDispatcher, ACommandMayRebindItsOwnPosition)
{
    CommandDispatcher dispatcher;
    int second = 0;
    // The first Dispatch runs the outer lambda, which replaces itself, and the second runs the
    // replacement, so second ends at 1; Dispatch must cope with the binding being replaced while
    // it runs.
    dispatcher.Bind(kToolbarData, [&] { dispatcher.Bind(kToolbarData, [&] { ++second; }); });
    EXPECT_TRUE(dispatcher.Dispatch(kToolbarData));
    EXPECT_TRUE(dispatcher.Dispatch(kToolbarData));
    EXPECT_EQ(second, 1);
}

} // namespace
