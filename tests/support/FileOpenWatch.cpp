/*
 * Collects the names of files opened in one folder by reading inotify open events. The constructor
 * sets the watch, and each opened() call drains the events queued since the last call into a list
 * kept across calls.
 */
#include "FileOpenWatch.h"

#include <sys/inotify.h>
#include <unistd.h>

#include <QFile>

FileOpenWatch::FileOpenWatch(const QString& folder) {
    // Nonblocking, so read() in opened() returns -1 once the queue is empty instead of waiting.
    m_fd = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    if (m_fd >= 0 && inotify_add_watch(m_fd, QFile::encodeName(folder).constData(), IN_OPEN) < 0) {
        close(m_fd);
        m_fd = -1;
    }
}

FileOpenWatch::~FileOpenWatch() {
    if (m_fd >= 0)
        close(m_fd);
}

QStringList FileOpenWatch::opened() {
    alignas(inotify_event) char buffer[8192];
    for (;;) {
        const ssize_t got = m_fd >= 0 ? read(m_fd, buffer, sizeof buffer) : -1;
        if (got <= 0)
            break;
        for (ssize_t at = 0; at < got;) {
            const auto* event = reinterpret_cast<const inotify_event*>(buffer + at);
            // Events of the folder itself (listing it) carry no name.
            if (event->len > 0 && !(event->mask & IN_ISDIR)) {
                const QString name = QFile::decodeName(event->name);
                if (!m_opened.contains(name))
                    m_opened << name;
            }
            // Each event takes its header plus `len` name bytes, which may include padding.
            at += ssize_t(sizeof(inotify_event) + event->len);
        }
    }
    return m_opened;
}
