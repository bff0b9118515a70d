#pragma once
#include "ScriptedPrompts.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <cstdint>
#include <functional>
#include <random>
#include <vector>

class MainWindow;
class QWidget;

// Random operator input over the whole main window, reproducible from its seed: clicks,
// double clicks, drags, wheel turns, keys and typed text over the window, the tables,
// the toolbar, the edit boxes and the picture buttons. Questions are answered at random
// through the scripted prompts (file dialogs sometimes get a file of the program folder),
// and any window that opens modally (help, preview) is closed again at once, as an
// operator would.
//
// The batch stays small: before each event, a row count or copy count above what keeps a
// label run short is written back smaller.
class WindowMonkey : public QObject {
public:
    WindowMonkey(MainWindow& window, ScriptedPrompts& prompts, QString folder, uint32_t seed);
    ~WindowMonkey() override;

    // Sends events one after the other; check runs after every checkEvery events and at
    // the end, and a false answer stops the run. Returns the number of events sent.
    int64_t Run(int64_t events, int64_t checkEvery, const std::function<bool()>& check);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    int Pick(int count) { return std::uniform_int_distribution<int>(0, count - 1)(random_); }
    bool Chance(int percent) { return Pick(100) < percent; }

    void OneEvent();
    void ScriptNextAnswers();
    void KeepBatchSmall();
    QWidget* PickTarget();
    QPoint PickPoint(QWidget* widget);
    void Click(QWidget* widget);
    void DoubleClick(QWidget* widget);
    void Drag(QWidget* widget);
    void Wheel(QWidget* widget);
    void PressKey();
    void TypeText();
    void ClickToolbar();

    MainWindow& window_;
    ScriptedPrompts& prompts_;
    QString folder_;
    std::mt19937 random_;
    std::vector<QPointer<QWidget>> modalsToClose_;
};
