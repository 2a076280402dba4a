#pragma once

#include <QString>

// Makes SQLite's file layer kill this process (SIGKILL) at the first write to the file at
// `path`, as kill -9 or a power cut stops a program between two writes that belong together.
// Only files that SQLite opens after the call are watched. For child processes.
void killAtFirstWriteTo(const QString& path);
