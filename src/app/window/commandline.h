#pragma once

#include <QString>
#include <QStringList>
#include <optional>

class QCommandLineParser;

/// The window's command line: `kurvlek [FIL.kvl | FIL.kvbana | FIL.kvkurs]`, with --help and --version in
/// Swedish.
namespace commandline {

/// The program's version, as the build gives it.
QString version();

/// Sets up the parser: the description, --help, --version and the optional file.
void describe(QCommandLineParser &parser);

/// --help and --version are answered on the terminal before any window is made, so that they
/// work where no display is (a terminal over the network, the man page's making). The exit code
/// when they were asked for, else nothing.
std::optional<int> answerWithoutWindow(int argc, char **argv);

struct Start
{
    QString file;  ///< the program, track or course file to open once on view; empty for none
    QString error; ///< what is wrong with the arguments; empty when nothing is
};

/// Reads the arguments the application object leaves (Qt's own, such as -platform, are gone).
Start read(const QStringList &arguments);

} // namespace commandline
