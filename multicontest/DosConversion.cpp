/*
 * Converts a Windows text file to DOS text in place. dosText decodes cp1251, normalizes line ends
 * to CR LF and encodes cp866. convertToDos refuses a database file of this program, reads the
 * whole file, and writes the result through QSaveFile so the original is replaced only after a
 * complete write. perewod asks for the file and shows any error text in a message box.
 */
#include "DosConversion.h"

#include <QDir>
#include <QFile>
#include <QSaveFile>

#include "db/Database.h"
#include "text/TextFile.h"
#include "ui/Dialogs.h"

namespace quenta {

QByteArray dosText(const QByteArray& windowsText) {
    // CR and LF are the same bytes in both code pages, so the lines are cut on the decoded text.
    const QString text = textfile::decode(windowsText, textfile::Codepage::Cp1251);
    QString out;
    // Extra room is reserved for the LFs that lone CRs and an unterminated last line add.
    out.reserve(text.size() + text.size() / 16 + 2);
    bool lineOpen = false;
    for (qsizetype i = 0; i < text.size(); ++i) {
        // A lone LF is copied as it is and stays inside its line.
        if (text[i] != u'\r') {
            out += text[i];
            lineOpen = true;
            continue;
        }
        // A CR followed by LF is consumed as a single line end.
        if (i + 1 < text.size() && text[i + 1] == u'\n')
            ++i;
        out += QStringLiteral("\r\n");
        lineOpen = false;
    }
    // Empty input stays empty, because lineOpen is never set.
    if (lineOpen)
        out += QStringLiteral("\r\n");
    return textfile::encode(out, textfile::Codepage::Cp866);
}

QString convertToDos(const QString& path) {
    // The refusal comes before the file is opened, so a database file is never read or written
    // here.
    if (const QString held = db::heldFileError(path); !held.isEmpty())
        return held;
    const QString shown = QDir::toNativeSeparators(path);
    QFile in(path);
    if (!in.open(QIODevice::ReadOnly))
        return shown + QStringLiteral(": ") + in.errorString();
    const QByteArray bytes = in.readAll();
    // A read error after a successful open is reported the same way as an open error.
    if (in.error() != QFileDevice::NoError)
        return shown + QStringLiteral(": ") + in.errorString();
    in.close();

    const QByteArray converted = dosText(bytes);
    // QSaveFile writes a new file of its own beside the chosen one and renames it over it.
    QSaveFile out(path);
    if (!out.open(QIODevice::WriteOnly))
        return shown + QStringLiteral(": ") + out.errorString();
    // On a short write the temporary file is dropped and the original file is left as it was.
    if (out.write(converted) != converted.size()) {
        const QString reason = out.errorString();
        out.cancelWriting();
        out.commit();  // discards the temporary file
        return shown + QStringLiteral(": ") + reason;
    }
    QString reason;
    // A failed final commit returns the reason commitWhole gives.
    if (!textfile::commitWhole(out, &reason))
        return shown + QStringLiteral(": ") + reason;
    return {};
}

void perewod(Dialogs& dialogs, QWidget* parent, const QString& startDir) {
    const QString path = dialogs.openFile(parent, QStringLiteral("Открыть"), startDir,
                                          QStringLiteral("Text_Files (*.txt)"));
    // An empty path means the dialog was cancelled, so nothing is converted or reported.
    if (path.isEmpty())
        return;
    if (const QString error = convertToDos(path); !error.isEmpty())
        dialogs.message(parent, error, QStringLiteral("Ошибка !!!"));
}

}  // namespace quenta
