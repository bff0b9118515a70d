// Random operator input over the whole window: the program never crashes (the sanitizers
// stop the run at the first fault) and both tables stay whole. Seeds that once found a
// fault stay in the list.
#include "WindowMonkey.h"
#include "GridInvariants.h"
#include "ScriptedPrompts.h"
#include "WindowFixture.h"

#include "window/CommandController.h"

#include <QElapsedTimer>
#include <QTabWidget>
#include <cstdio>
#include <cstdlib>

namespace {

class WindowMonkeyTest : public WindowFixture {
protected:
    // Runs the monkey over a fresh window; returns the events sent.
    int64_t RunMonkey(uint32_t seed, int64_t events, int64_t checkEvery)
    {
        home.write(QStringLiteral("code.txt"), "1");
        OpenShown();
        window->SetPrompts(prompts);
        window->commands().SetShellOpener(shell);
        WindowMonkey monkey(*window, prompts, home.path(), seed);
        const int64_t sent = monkey.Run(events, checkEvery, [this] {
            ExpectConsistent(session.dataTable());
            ExpectConsistent(session.layoutTable());
            if (qEnvironmentVariableIsSet("VENNORY_MONKEY_VERBOSE"))
                std::printf("monkey: data %d rows, sheet %d x %d, labels %d, page %d\n",
                            session.dataTable().GetRowCount(), session.layoutTable().GetRowCount(),
                            session.layoutTable().GetColumnCount(), int(session.labelImages().size()),
                            window->controls().pages->currentIndex());
            return !HasFailure();
        });
        window.reset();
        return sent;
    }

    ScriptedPrompts prompts;
    RecordingShellOpener shell;
};

} // namespace

#ifndef VENNORY_MONKEY_LONG_RUN

class WindowMonkeySeeds : public WindowMonkeyTest, public testing::WithParamInterface<uint32_t> {};

TEST_P(WindowMonkeySeeds, SurvivesAndKeepsTheTablesWhole)
{
    const int64_t sent = RunMonkey(GetParam(), 1500, 100);
    EXPECT_EQ(sent, 1500) << "seed " << GetParam();
}

// Plain seeds; a seed that ever finds a fault joins them as a regression case.
INSTANTIATE_TEST_SUITE_P(Seeds, WindowMonkeySeeds, testing::Values(1u, 2u, 3u));

#else

int64_t FromEnvironment(const char* name, int64_t fallback)
{
    const QByteArray value = qgetenv(name);
    bool ok = false;
    const qint64 number = value.toLongLong(&ok);
    return ok ? number : fallback;
}

// The long run, outside the test suite: VENNORY_MONKEY_SEED (1) and VENNORY_MONKEY_EVENTS
// (a million) choose it.
TEST_F(WindowMonkeyTest, LongRun)
{
    const auto seed = uint32_t(FromEnvironment("VENNORY_MONKEY_SEED", 1));
    const int64_t events = FromEnvironment("VENNORY_MONKEY_EVENTS", 1000000);
    QElapsedTimer clock;
    clock.start();
    const int64_t sent = RunMonkey(seed, events, 10000);
    std::printf("monkey: seed %u, %lld of %lld events, %.1f s, %s\n", seed, (long long)sent, (long long)events,
                double(clock.elapsed()) / 1000.0, HasFailure() ? "FAILED" : "ok");
    EXPECT_EQ(sent, events);
}

#endif
