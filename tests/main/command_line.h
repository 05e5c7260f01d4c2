#pragma once

// `torotare-table` run as a user under the tests' locale runs it, for the
// window's tests that compare a tool with the command line.

#include <QByteArray>
#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

namespace torotare::window::testing {

struct TCommandLineRun {
  QByteArray Out;
  QString Error;
  int Status = -1; // -1: it did not finish in time
  QProcess::ExitStatus Exit = QProcess::CrashExit;
};

inline TCommandLineRun RunCommandLine(const QStringList& arguments, int timeoutMs = 300000) {
  QProcess process;
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  environment.insert("LC_ALL", TOROTARE_TEST_LOCALE);
  environment.remove("LANGUAGE");
  process.setProcessEnvironment(environment);
  process.start(TOROTARE_TABLE_PROGRAM, arguments);
  if (!process.waitForFinished(timeoutMs))
    return {};
  return {process.readAllStandardOutput(), QString::fromUtf8(process.readAllStandardError()), process.exitCode(),
          process.exitStatus()};
}

} // namespace torotare::window::testing
