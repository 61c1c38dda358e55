#pragma once

#include <QApplication>
#include <QElapsedTimer>
#include <functional>

/// The run button says "Stoppa" as soon as a run starts, so the second click of a double click
/// on "Kör kurvlek" would stop the run it has just started. A stop that comes within the
/// desktop's double-click interval of the start is taken for that second click. This is an
/// input rule in wall time: the run's logical clock has nothing to do with it.
class StartClickGuard
{
public:
    StartClickGuard() { wall_.start(); }
    StartClickGuard(const StartClickGuard &) = delete;
    StartClickGuard &operator=(const StartClickGuard &) = delete;

    /// Wall time in milliseconds and the double-click interval; tests give their own.
    std::function<qint64()> now = [this] { return wall_.elapsed(); };
    std::function<int()> interval = [] { return QApplication::doubleClickInterval(); };

    void started() { startedAt_ = now(); }
    /// A click now would be the second half of the click that started the run.
    bool tooSoon() const { return now() - startedAt_ < interval(); }

private:
    QElapsedTimer wall_;
    qint64 startedAt_ = 0;
};
