#pragma once

#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <memory>

// Runs this test program again as a separate process that runs one test only: a test that does
// a child's work when childValue() gives its variables and is skipped otherwise. Other
// processes stand for other programs, and for a program killed in the middle of its work.
// With `unprivileged`, a child of a root test run runs as "nobody", for whom the folder's
// access rights hold.
std::unique_ptr<QProcess> startChild(const QString& testName, const QProcessEnvironment& variables,
                                     bool unprivileged = false);

// A variable handed to the child; empty in an ordinary test run.
QString childValue(const char* name);

// Reads the child's output until a line of it is `line`, waiting up to `timeoutMs` for each
// piece of output; false when the child ends or falls silent first. The lines the test program
// writes by itself come first.
bool waitForLine(QProcess& child, const QByteArray& line, int timeoutMs = 60000);
