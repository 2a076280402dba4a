#include "ui/WrittenReports.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <algorithm>

#include "text/TextFile.h"
#include "ui/Dialogs.h"

namespace {

const QString kQuestionTitle = QStringLiteral("Сохранение данных");
// A longer set (an export of many blocks) is named by its first files.
constexpr qsizetype kNamedFiles = 3;

}  // namespace

namespace reportfiles {

bool replaceSilently(const FileState& file, bool reportHasQsos) {
    if (!file.holdsBytes || file.confirmed)
        return true;
    return file.ownWrite && (reportHasQsos || !file.ownHadQsos);
}

}  // namespace reportfiles

QString WrittenReports::fileKey(const QString& path) {
    return textfile::fileKey(path);
}

WrittenReports::Fingerprint WrittenReports::fingerprintOf(const QString& path) {
    const QFileInfo info(path);
    if (!info.isFile())
        return {};
    // A file put in place anew (every writer renames a finished temporary file) changes its
    // change time even when the size and the modification time come out the same.
    return {info.size(), info.lastModified(), info.fileTime(QFileDevice::FileMetadataChangeTime)};
}

reportfiles::FileState WrittenReports::stateOf(const QString& command, const QString& path) const {
    reportfiles::FileState state;
    const Fingerprint now = fingerprintOf(path);
    state.holdsBytes = now.size > 0;
    const QString key = fileKey(path);
    const auto written = m_written.constFind(key);
    if (written != m_written.constEnd() && written->command == command &&
        written->fingerprint == now) {
        state.ownWrite = true;
        state.ownHadQsos = written->hadQsos;
    }
    const auto chosen = m_chosen.constFind(command);
    state.confirmed =
        chosen != m_chosen.constEnd() && chosen->key == key && chosen->fingerprint == now;
    return state;
}

bool WrittenReports::mayWrite(Dialogs& dialogs, QWidget* parent, const QString& command,
                              const QStringList& paths, bool reportHasQsos) {
    QStringList asked;
    for (const QString& path : paths)
        if (!reportfiles::replaceSilently(stateOf(command, path), reportHasQsos))
            asked << path;
    if (asked.isEmpty())
        return true;
    return dialogs.message(parent, question(asked), kQuestionTitle, Dialogs::Buttons::YesNo) ==
           Dialogs::Answer::Yes;
}

void WrittenReports::written(const QString& command, const QStringList& paths, bool reportHasQsos,
                             Source source) {
    for (const QString& path : paths) {
        const QString key = fileKey(path);
        m_written.insert(key, {command, fingerprintOf(path), reportHasQsos, source});
        // The choice was for the file the dialog saw; this one is the command's own now.
        const auto chosen = m_chosen.find(command);
        if (chosen != m_chosen.end() && chosen->key == key)
            m_chosen.erase(chosen);
    }
}

void WrittenReports::contestLogCleared() {
    m_written.removeIf(
        [](const auto& entry) { return entry.value().source == Source::ContestLog; });
}

void WrittenReports::chosenInSaveDialog(const QString& command, const QString& path) {
    m_chosen.remove(command);
    // The dialog asks only about a file that is there; a file that comes later is not agreed to.
    const Fingerprint now = path.isEmpty() ? Fingerprint{} : fingerprintOf(path);
    if (now.size > 0)
        m_chosen.insert(command, {fileKey(path), now});
}

QString WrittenReports::question(const QStringList& paths) {
    QStringList names;
    for (const QString& path : paths.first(std::min(paths.size(), kNamedFiles)))
        names << QDir::toNativeSeparators(path);
    if (paths.size() == 1)
        return QStringLiteral("Заменить файл %1 ?").arg(names.first());
    QString text = QStringLiteral("Заменить файлы %1").arg(names.join(QStringLiteral(", ")));
    if (paths.size() > kNamedFiles)
        text += QStringLiteral(" и ещё файлов: %1").arg(paths.size() - kNamedFiles);
    return text + QStringLiteral(" ?");
}
