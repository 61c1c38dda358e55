#pragma once

#include <QFile>
#include <QString>
#include <chrono>
#include <fcntl.h>
#include <future>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

/// A named pipe that nobody writes to: opening it for reading in the ordinary way waits for a
/// writer for ever.
inline bool makeNamedPipe(const QString &path)
{
    return ::mkfifo(QFile::encodeName(path).constData(), 0600) == 0;
}

/// The result of `read`, run on a thread of its own. A read that is still waiting after 20
/// seconds fails the test, and is then let go by opening the pipe for writing, so that the
/// test ends either way.
template <typename Read> auto readWithoutWaiting(const QString &pipe, Read read) -> decltype(read())
{
    auto result = std::async(std::launch::async, read);
    if (result.wait_for(std::chrono::seconds(20)) != std::future_status::ready) {
        ADD_FAILURE() << "the read waited for a writer on " << pipe.toStdString();
        const int fd = ::open(QFile::encodeName(pipe).constData(), O_WRONLY | O_NONBLOCK);
        if (fd >= 0)
            ::close(fd);
    }
    return result.get();
}

/// For a read that must run on the test's own thread (a window's): unless the guard is gone
/// within 20 seconds, the test fails and the pipe is opened for writing, so that a read waiting
/// for a writer ends and the test ends either way.
class PipeWatch
{
public:
    explicit PipeWatch(const QString &pipe)
        : watcher_([pipe, done = done_.get_future()] {
              if (done.wait_for(std::chrono::seconds(20)) == std::future_status::ready)
                  return;
              ADD_FAILURE() << "the read waited for a writer on " << pipe.toStdString();
              const int fd = ::open(QFile::encodeName(pipe).constData(), O_WRONLY | O_NONBLOCK);
              if (fd >= 0)
                  ::close(fd);
          })
    {
    }
    ~PipeWatch()
    {
        done_.set_value();
        watcher_.join();
    }
    PipeWatch(const PipeWatch &) = delete;
    PipeWatch &operator=(const PipeWatch &) = delete;

private:
    std::promise<void> done_;
    std::thread watcher_;
};
