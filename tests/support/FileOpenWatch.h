#pragma once

#include <QString>
#include <QStringList>

// Records the files of one folder that are opened, by any process, while it lives (Linux
// inotify). Lets a test see that a dialog or view lists a folder without opening its files.
class FileOpenWatch {
public:
    explicit FileOpenWatch(const QString& folder);
    ~FileOpenWatch();
    FileOpenWatch(const FileOpenWatch&) = delete;
    FileOpenWatch& operator=(const FileOpenWatch&) = delete;

    bool ok() const { return m_fd >= 0; }
    // The names of the files opened since the watch began, each once, in order.
    QStringList opened();

private:
    int m_fd = -1;
    QStringList m_opened;
};
